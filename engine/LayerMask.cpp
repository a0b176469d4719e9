/*
 * Translates layer names to numbers and back through one fixed table whose index is the layer
 * number; getMask() turns names into bits by way of nameToLayer().
 */
#include "LayerMask.h"

#include <array>

namespace engine {

namespace {
// Slot 3 is an empty string and slots 15 to 31 are null; both mean unnamed.
const std::array<const char*, 32>& names() {
    static const std::array<const char*, 32> n = {
        "Default", "TransparentFX", "Ignore Raycast", "",       "Water",        "UI",          "SceneUI",
        "BlurLayer", "256",         "512",            "ShadowLayer", "UIModelEff", "UIModelPlayer",
        "DistortionMask", "FullEffMask"};
    return n;
}
}  // namespace

int LayerMask::nameToLayer(const std::string& name) {
    // Without this an empty name would match slot 3.
    if (name.empty()) return -1;
    for (size_t i = 0; i < names().size(); ++i)
        if (names()[i] && name == names()[i]) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= 32 || !names()[size_t(layer)]) return {};
    return names()[size_t(layer)];
}

int LayerMask::getMask(std::initializer_list<const char*> list) {
    int mask = 0;
    for (const char* n : list) {
        int l = nameToLayer(n ? n : "");
        // "Default" and "UI" give bits 0 and 5, so 1 + 32 = 33.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

}  // namespace engine
