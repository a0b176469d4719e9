#pragma once
// One effect placed in a scene, made from its effect id for the scene resource's effect
// list. No table fills it: its texts stay null and its numbers zero.
#include <optional>
#include <string>

#include "script/views/BaseSceneConfigData.h"

class EffectSceneConfigData : public BaseSceneConfigData {
public:
    explicit EffectSceneConfigData(std::string effectId) : effectId(std::move(effectId)) {}

    /// The id the record was made from.
    std::string effectId;
    std::optional<std::string> effectFile, effectName;
    /// Degrees.
    float rotX = 0, rotY = 0, rotZ = 0;
    float scaX = 0, scaY = 0, scaZ = 0;
};
