/*
 * Holds the assets of a lightmap bundle and sorts them on demand. collect only stores the list;
 * the first getter runs build, which splits it into textures by name, a description text and a
 * skybox material. lightingMapInfoData goes one step further and parses the text, keeping the
 * result only when it is valid.
 */
#include "resources/LightMapLoadParam.h"

#include "engine/AssetBundle.h"
#include "engine/Material.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"
#include "engine/Debug.h"
#include "scene/lighting/LightingMapInfoData.h"

LightMapLoadParam::LightMapLoadParam() = default;
LightMapLoadParam::~LightMapLoadParam() = default;

void LightMapLoadParam::collect(const std::vector<std::shared_ptr<engine::Object>>& assets) {
    _objects = std::make_unique<std::vector<std::shared_ptr<engine::Object>>>(assets);
}

void LightMapLoadParam::build() {
    if (_bInit) return;
    // Set on entry, so the sorting runs once and later getters reuse its result even when nothing
    // was found.
    _bInit = true;
    // Without a collected list the assets are loaded from the bundle here, and the caller waits
    // for them.
    if (!_objects && _ab) _objects = std::make_unique<std::vector<std::shared_ptr<engine::Object>>>(_ab->loadAllAssets());
    // Both containers are made before the list is tested, so a bundle without assets gives an
    // empty name list and map, not null ones.
    _textureNameList = std::make_unique<std::vector<std::string>>();
    _lightmapDataDic = std::make_unique<std::map<std::string, std::shared_ptr<engine::Texture>>>();
    if (!_objects) return;
    for (const auto& a : *_objects) {
        if (auto t = std::dynamic_pointer_cast<engine::Texture>(a)) {
            // The first texture of a name wins and the name is listed once: a, b, a gives the list
            // a, b. For texts and materials the last one wins.
            if (_lightmapDataDic->emplace(t->name(), t).second) _textureNameList->push_back(t->name());
        } else if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(a)) {
            _configStr = text->text();
        } else if (auto m = std::dynamic_pointer_cast<engine::Material>(a)) {
            _skybox = m;
        }
    }
}

const std::vector<std::shared_ptr<engine::Object>>* LightMapLoadParam::objects() {
    build();
    return _objects.get();
}
const std::vector<std::string>* LightMapLoadParam::lightmapDataNameList() {
    build();
    return _textureNameList.get();
}
const std::map<std::string, std::shared_ptr<engine::Texture>>* LightMapLoadParam::lightmapDataDic() {
    build();
    return _lightmapDataDic.get();
}
const std::optional<std::string>& LightMapLoadParam::configStr() {
    build();
    return _configStr;
}
const std::shared_ptr<engine::Material>& LightMapLoadParam::skybox() {
    build();
    return _skybox;
}

LightingMapInfoData* LightMapLoadParam::lightingMapInfoData() {
    if (_lightingMapInfoData) return _lightingMapInfoData.get();
    build();
    auto parsed = std::make_unique<LightingMapInfoData>(_configStr.value_or(std::string()));
    if (parsed->error()) {
        // A damaged description is not kept: the next ask reads it again and fails again.
        engine::Debug::logError("lightmap description: " + *parsed->error());
        return nullptr;
    }
    _lightingMapInfoData = std::move(parsed);
    return _lightingMapInfoData.get();
}

void LightMapLoadParam::Destroy(bool removeAll) {
    if (_textureNameList && _lightmapDataDic) {
        for (const auto& n : *_textureNameList) {
            auto it = _lightmapDataDic->find(n);
            if (it == _lightmapDataDic->end()) continue;
            it->second->destroy();
            _lightmapDataDic->erase(it);
        }
    }
    _textureNameList.reset();
    _lightmapDataDic.reset();
    _objects.reset();
    if (_ab) _ab->unload(true);
    _ab.reset();
    if (_lightingMapInfoData) _lightingMapInfoData->dispose();
    _lightingMapInfoData.reset();
    _configStr.reset();
    LoadParam::Destroy(removeAll);
}
