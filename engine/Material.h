#pragma once
// Stands for the engine's material: a shader with named float, colour, vector and texture values.
#include <map>
#include <memory>
#include <string>

#include "Asset.h"
#include "Math.h"
#include "Shader.h"
#include "Texture.h"

namespace engine {

class Material : public Asset {
    ENGINE_ASSET(Material)
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> s) { shader_ = std::move(s); }
    /// A new material with the same shader, name and values (a renderer's own instance).
    std::shared_ptr<Material> clone() const;

    bool enableInstancing = false;
    /// -1: the shader's own queue.
    int renderQueue = -1;

    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const;
    void setColor(const std::string& name, const Color& c) { colors_[name] = c; }
    Color getColor(const std::string& name) const;
    void setVector(const std::string& name, const Vector4& v) { vectors_[name] = v; }
    /// Zero when the vector is not set.
    Vector4 getVector(const std::string& name) const;
    void setTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    /// A float, colour or texture of that name is set.
    bool hasProperty(const std::string& name) const;

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Vector4> vectors_;
};

}  // namespace engine
