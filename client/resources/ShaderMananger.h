#pragma once
// The client's shared shader bundle "/shader/shader", loaded once after the catalogue and
// never unloaded: shaders, materials and textures by name, and three shared materials
// (interface gray, interface model views, label outline) made once with GPU instancing.
#include <any>
#include <memory>
#include <string>
#include "engine/Delegate.h"

class LoadRequest;
class ShaderLoadParam;
namespace engine {
class Shader;
class Material;
class Texture2D;
}  // namespace engine

class ShaderMananger : public engine::LifetimeOwner {
public:
    static constexpr const char* guideMaskShaderStr = "GuideMask";
    static constexpr const char* uiGrayShaderStr = "UIGray";
    static constexpr const char* modelEffShaderStr = "Default No-Alpha";
    static constexpr const char* OutlineShaderStr = "OutlineEx2";

    static ShaderMananger* getInstance();
    /// Starts the bundle load unless the result is there.
    static void init();

    /// 0 not started, 1 loading, 2 loaded.
    int initState() const { return _initState; }
    std::shared_ptr<engine::Shader> getShader(const std::string& name);
    std::shared_ptr<engine::Material> getMaterial(const std::string& name);
    std::shared_ptr<engine::Texture2D> getTexture(const std::string& name);
    std::shared_ptr<engine::Material> uiGrayMat();
    std::shared_ptr<engine::Material> modelEffMat();
    std::shared_ptr<engine::Material> outlineMat();

    std::shared_ptr<ShaderLoadParam> slp;

private:
    void onLoaded(LoadRequest* req, const std::any& p);
    std::shared_ptr<engine::Material> shared(std::shared_ptr<engine::Material>& kept, const char* shader,
                                             bool platformWhileLoading);

    int _initState = 0;
    std::shared_ptr<engine::Material> _uiGrayMat, _modelEffMat, _outlineMat;
};
