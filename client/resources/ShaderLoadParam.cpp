/*
 * Looks up assets of the loaded bundle by name, with one cache map for each of four kinds. Those
 * getters first check that a bundle is present, then go through keptOr, which consults the map and
 * runs the kind's own lookup on a miss. Animator controllers and volume profiles bypass the maps
 * and ask the bundle on each request. After Destroy the bundle and the maps are gone and the
 * getters return null.
 */
#include "resources/ShaderLoadParam.h"

#include "engine/AnimatorController.h"
#include "engine/AssetBundle.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/VolumeProfile.h"

ShaderLoadParam::ShaderLoadParam()
    : shaders(std::make_unique<std::map<std::string, std::shared_ptr<engine::Shader>>>()),
      mats(std::make_unique<std::map<std::string, std::shared_ptr<engine::Material>>>()),
      textures(std::make_unique<std::map<std::string, std::shared_ptr<engine::Texture2D>>>()),
      objs(std::make_unique<std::map<std::string, std::shared_ptr<engine::Object>>>()) {}

ShaderLoadParam::~ShaderLoadParam() = default;

// `find` runs only on a miss. A null result is not stored, so a name that fails once is looked up
// again on the next request.
template <class T, class Find>
static std::shared_ptr<T> keptOr(std::map<std::string, std::shared_ptr<T>>* kept, const std::string& name, Find find) {
    if (!kept) return nullptr;
    auto it = kept->find(name);
    if (it != kept->end()) return it->second;
    auto found = find();
    if (found) (*kept)[name] = found;
    return found;
}

std::shared_ptr<engine::Shader> ShaderLoadParam::getShader(const std::string& name) {
    if (!_ab) return nullptr;
    return keptOr(shaders.get(), name, [&]() -> std::shared_ptr<engine::Shader> {
        if (auto s = _ab->loadAsset<engine::Shader>(name)) return s;
        // The typed load gave nothing, so the assets are scanned by their own names. The first
        // match ends the scan: if it is not a shader, the cast makes the result null.
        for (const auto& a : _ab->loadAllAssets())
            if (a && a->name() == name) return std::dynamic_pointer_cast<engine::Shader>(a);
        return nullptr;
    });
}

std::shared_ptr<engine::Material> ShaderLoadParam::getMaterial(const std::string& name) {
    if (!_ab) return nullptr;
    return keptOr(mats.get(), name, [&] { return _ab->loadAsset<engine::Material>(name); });
}

std::shared_ptr<engine::Texture2D> ShaderLoadParam::getTexture(const std::string& name) {
    if (!_ab) return nullptr;
    return keptOr(textures.get(), name, [&]() -> std::shared_ptr<engine::Texture2D> {
        auto o = _ab->loadAsset(name, &engine::Texture2D::staticType());
        // An asset that fails the exact type check becomes null and so never enters the map.
        return engine::Texture2D::staticType().isExactly(o.get()) ? std::dynamic_pointer_cast<engine::Texture2D>(o)
                                                                  : nullptr;
    });
}

std::shared_ptr<engine::Object> ShaderLoadParam::getObject(const std::string& name) {
    if (!_ab) return nullptr;
    return keptOr(objs.get(), name, [&] { return _ab->loadAsset(name); });
}

std::shared_ptr<engine::AnimatorController> ShaderLoadParam::getAnimatorController(const std::string& name) {
    return _ab ? _ab->loadAsset<engine::AnimatorController>(name) : nullptr;
}

std::shared_ptr<engine::VolumeProfile> ShaderLoadParam::getPostProfile(const std::string& name) {
    return _ab ? _ab->loadAsset<engine::VolumeProfile>(name) : nullptr;
}

void ShaderLoadParam::Destroy(bool removeAll) {
    LoadParam::Destroy(removeAll);
    // The base call goes straight to LoadParam, so the bundle is unloaded here, while _ab still
    // holds it.
    if (_ab) _ab->unload(true);
    _ab.reset();
    shaders.reset();
    mats.reset();
    textures.reset();
    objs.reset();
}
