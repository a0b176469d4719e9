#include "platform/SDKInterface.h"

#include <nlohmann/json.hpp>

#include "core/LogManager.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"

namespace {
struct SdkState {
    std::weak_ptr<engine::SceneObject> object;
    std::vector<std::pair<std::string, std::string>> calls;
    std::vector<std::optional<std::string>> configs;
};
SdkState& st() { return engine::Singletons::get<SdkState>(); }
}  // namespace

std::vector<std::pair<std::string, std::string>>& SDKInterface::calls() { return st().calls; }

bool SDKInterface::exists() { return engine::alive(st().object); }

void SDKInterface::Create() {
    if (exists()) return;
    auto obj = engine::SceneObject::create("SDKInterface");
    obj->setDontDestroyOnLoad();
    obj->addComponent<SDKInterface>();
    st().object = obj;
}

void SDKInterface::CallSDKInterface(const std::string& methobName, const std::string& paramJsonStr) {
    LogManager::Log("CallSDKInterface", methobName);
    st().calls.emplace_back(methobName, paramJsonStr);
}

void SDKInterface::InitBugly() {}

void SDKInterface::operateWaitSdkMessages() {}

std::vector<std::optional<std::string>>& SDKInterface::parsedConfigs() { return st().configs; }

std::string SDKInterface::parseSkdConfigInfo(const std::optional<std::string>& text) {
    st().configs.push_back(text);
    if (!text) return std::string();
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::string();
    auto it = j.find("sign");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
