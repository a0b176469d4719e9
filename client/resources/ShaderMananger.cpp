/*
 * Starts the load of the shader bundle and answers lookups from its result. init hands LoadManager
 * a callback, onLoaded stores the result in slp, and the getters forward to slp, returning null
 * while it is empty. The three shared materials are built on first use by one helper and then
 * kept.
 */
#include "resources/ShaderMananger.h"

#include <any>

#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Singletons.h"
#include "resources/LoadManager.h"
#include "resources/ShaderLoadParam.h"

ShaderMananger* ShaderMananger::getInstance() { return &engine::Singletons::get<ShaderMananger>(); }

void ShaderMananger::init() {
    auto* m = getInstance();
    if (m->slp) return;
    m->_initState = 1;
    LoadManager::getInstance()->LoadShader("/shader/shader.ab", DownCompleteDelegate::bind<&ShaderMananger::onLoaded>(m),
                                           std::any(), nullptr, nullptr, 300, 60, false, false);
}

void ShaderMananger::onLoaded(LoadRequest* req, const std::any& /*p*/) {
    _initState = 2;
    slp = std::dynamic_pointer_cast<ShaderLoadParam>(LoadManager::getInstance()->getResource(req, "Map"));
}

std::shared_ptr<engine::Shader> ShaderMananger::getShader(const std::string& name) {
    return slp ? slp->getShader(name) : nullptr;
}
std::shared_ptr<engine::Material> ShaderMananger::getMaterial(const std::string& name) {
    return slp ? slp->getMaterial(name) : nullptr;
}
std::shared_ptr<engine::Texture2D> ShaderMananger::getTexture(const std::string& name) {
    return slp ? slp->getTexture(name) : nullptr;
}

// `kept` is a reference to the caller's field, so the assignment below fills that field and later
// calls return the same material. A property changed on it shows for every user.
std::shared_ptr<engine::Material> ShaderMananger::shared(std::shared_ptr<engine::Material>& kept, const char* shader,
                                                         bool platformWhileLoading) {
    if (kept) return kept;
    std::shared_ptr<engine::Shader> s;
    if (slp) {
        s = slp->getShader(shader);
        // The platform lookup uses a prefixed name: "UIGray" missing from the bundle is searched
        // as "UI/UIGray".
        if (!s) s = engine::Shader::find(std::string("UI/") + shader);
    } else if (platformWhileLoading) {
        // Without the bundle only the outline material may take this path; a material made here
        // stays in use after the bundle arrives.
        s = engine::Shader::find(std::string("UI/") + shader);
    }
    // Nothing is stored when no shader is found, so the next call tries again.
    if (!s) return nullptr;
    kept = std::make_shared<engine::Material>(s);
    kept->enableInstancing = true;
    return kept;
}

std::shared_ptr<engine::Material> ShaderMananger::uiGrayMat() { return shared(_uiGrayMat, uiGrayShaderStr, false); }
std::shared_ptr<engine::Material> ShaderMananger::modelEffMat() { return shared(_modelEffMat, modelEffShaderStr, false); }
std::shared_ptr<engine::Material> ShaderMananger::outlineMat() { return shared(_outlineMat, OutlineShaderStr, true); }
