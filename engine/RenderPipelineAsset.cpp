/*
 * Looks up and changes the asset's named settings, and limits its render scale and shadow bias.
 * Names must be declared first: the setters refuse unknown ones rather than adding them, by a
 * false result for switches and numbers and by an exception for private fields.
 */
#include "RenderPipelineAsset.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

bool RenderPipelineAsset::setSetting(const std::string& name, bool value) {
    auto it = settings_.find(name);
    if (it == settings_.end()) return false;
    it->second = value;
    return true;
}

// An undeclared switch reads the same as one that is off; hasSetting() tells them apart.
bool RenderPipelineAsset::setting(const std::string& name) const {
    auto it = settings_.find(name);
    return it != settings_.end() && it->second;
}

bool RenderPipelineAsset::setNumber(const std::string& name, double value) {
    auto it = numbers_.find(name);
    if (it == numbers_.end()) return false;
    it->second = value;
    return true;
}

double RenderPipelineAsset::number(const std::string& name) const {
    auto it = numbers_.find(name);
    return it == numbers_.end() ? 0.0 : it->second;
}

// Out-of-range values are pulled to the nearest limit: 3 is stored as 2.
void RenderPipelineAsset::setRenderScale(float v) { renderScale_ = std::clamp(v, MIN_RENDER_SCALE, MAX_RENDER_SCALE); }

void RenderPipelineAsset::setShadowDepthBias(float v) { shadowDepthBias_ = std::clamp(v, 0.0f, MAX_SHADOW_BIAS); }

void RenderPipelineAsset::setPrivateField(const std::string& name, const FieldValue& v) {
    auto& field = privateFields_.at(name);
    // The variant index is the stored type, so a field keeps its declared type; int 2 enters a
    // float field as 2.0, but a float never enters an int field.
    if (field.index() == v.index()) {
        field = v;
    } else if (std::holds_alternative<float>(field) && std::holds_alternative<int>(v)) {
        field = static_cast<float>(std::get<int>(v));
    } else {
        throw std::invalid_argument("field " + name + " has another type");
    }
}

}  // namespace engine
