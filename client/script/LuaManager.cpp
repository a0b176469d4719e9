#include "script/LuaManager.h"

#include "engine/Singletons.h"

LuaManager* LuaManager::getInstance() { return &engine::Singletons::get<LuaManager>(); }

void LuaManager::loadLuaScript() { loadRequested = true; }
void LuaManager::luaGC() { ++gcCount; }
void LuaManager::dispose() {
    disposed = true;
    isBind = false;
}
std::optional<bool> LuaManager::callGlobalBool(const std::string& /*name*/) { return std::nullopt; }
bool LuaManager::hasGlobalFunction(const std::string& /*name*/) const { return false; }
std::optional<bool> LuaManager::callGlobalBoolArg(const std::string& /*name*/, const std::any& /*arg*/) {
    return std::nullopt;
}
std::shared_ptr<luabind::LuaRef> LuaManager::getLuaFunction(const std::string& /*name*/) { return nullptr; }
