#pragma once
// The result of the shader bundle (code 15): shaders, materials, textures and other assets
// looked up by name on first request and kept. It never expires.
#include <map>
#include <memory>
#include <string>

#include "resources/AssetBundleLoadParam.h"

namespace engine {
class Shader;
class Material;
class Texture2D;
class AnimatorController;
class VolumeProfile;
}  // namespace engine

class ShaderLoadParam : public AssetBundleLoadParam {
public:
    ShaderLoadParam();
    ~ShaderLoadParam() override;
    bool checkRes() override { return _ab != nullptr; }
    bool checkDispose(bool /*checkNoUse*/, bool /*removeAll*/) override { return false; }
    void Destroy(bool removeAll) override;

    std::shared_ptr<engine::Shader> getShader(const std::string& name);
    std::shared_ptr<engine::Material> getMaterial(const std::string& name);
    std::shared_ptr<engine::Texture2D> getTexture(const std::string& name);
    std::shared_ptr<engine::Object> getObject(const std::string& name);
    std::shared_ptr<engine::AnimatorController> getAnimatorController(const std::string& name);
    std::shared_ptr<engine::VolumeProfile> getPostProfile(const std::string& name);

protected:
    bool loadsAssets() const override { return false; }
    void collect(const std::vector<std::shared_ptr<engine::Object>>& /*assets*/) override {}

private:
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Shader>>> shaders;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Material>>> mats;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Texture2D>>> textures;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Object>>> objs;
};
