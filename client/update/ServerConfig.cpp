#include "update/ServerConfig.h"

#include "engine/Singletons.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

ServerConfig::Values& ServerConfig::values() { return engine::Singletons::get<Values>(); }

void ServerConfig::resetServer() {
    auto& sd = SceneData::get();
    auto& prefix = UrlManager::FIX_HTTP();
    auto fix = [&](std::string& addr) {
        if (!addr.empty() && addr.rfind("http", 0) != 0) addr = prefix + addr;
    };
    fix(sd.cdn_server);
    fix(sd.center_server);
    prefix.clear();
    ++values().resetCount;
}

bool ServerConfig::bOpenBugly() {
    auto& id = values().buglyAppId;
    return id && !id->empty() && !PhpDefineData::bTishenServer();
}
