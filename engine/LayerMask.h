#pragma once
// Stands for the engine's layer names (the project's layer settings): 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 6 "SceneUI", 7 "BlurLayer",
// 8 "256", 9 "512", 10 "ShadowLayer", 11 "UIModelEff", 12 "UIModelPlayer",
// 13 "DistortionMask", 14 "FullEffMask".
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    /// The layer number of a name; -1 for a name no layer has.
    static int nameToLayer(const std::string& name);
    /// The name of a layer number; empty for an unnamed one.
    static std::string layerToName(int layer);
    /// The mask of the named layers (unknown names add nothing).
    static int getMask(std::initializer_list<const char*> names);
};

}  // namespace engine
