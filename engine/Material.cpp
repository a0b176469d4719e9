/*
 * Looks up material values in four maps, one for each kind, so the same name can hold a float and
 * a colour at once. A missing name gives a zero value or a null texture.
 */
#include "Material.h"

namespace engine {

float Material::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

std::shared_ptr<Texture> Material::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::hasProperty(const std::string& name) const {
    // Searches the vectors as well as the other three kinds.
    return floats_.count(name) || colors_.count(name) || textures_.count(name) || vectors_.count(name);
}

Vector4 Material::getVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
}

// The maps are copied, so setting a value on the clone leaves the original alone, but the shader
// and textures stay shared. A new member has to be added here by hand.
std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->setName(name());
    m->enableInstancing = enableInstancing;
    m->renderQueue = renderQueue;
    m->floats_ = floats_;
    m->colors_ = colors_;
    m->textures_ = textures_;
    m->vectors_ = vectors_;
    return m;
}

}  // namespace engine
