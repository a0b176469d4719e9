#include "script/LuaUtil.h"

#include "update/SceneData.h"

std::any LuaUtil::getSceneDataExtendVal(const std::string& key) {
    auto& ext = SceneData::get().extend;
    if (!ext) return std::any();
    auto it = ext->find(key);
    return it == ext->end() ? std::any() : it->second;
}

void LuaUtil::setSceneDataExtendVal(const std::string& key, std::any value) {
    auto& ext = SceneData::get().extend;
    if (!ext) ext = std::make_unique<std::map<std::string, std::any>>();
    (*ext)[key] = std::move(value);
}
