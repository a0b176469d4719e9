#pragma once
// The fields every widget clip of a timeline carries (anchor and pivot presets, order, sign,
// click settings, placement and size), read from the clip's saved fields with their defaults,
// and handed to the clip's behaviour.
#include <string>

#include "engine/TimelineAsset.h"
#include "engine/Vector.h"

class SimpleBehaviour;

class SimpleClip {
public:
    explicit SimpleClip(const engine::ClipFields& f);

    int32_t anchorValue = 4;
    int32_t pivotValue = 4;
    int32_t siblingIndex = 0;
    std::string sign;
    bool bEvent = false;
    int32_t eventType = 0;
    bool bClickScale = false;
    engine::Vector3 scale{1, 1, 1};
    engine::Vector3 location{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};
    engine::Vector2 dimensions{0, 0};

    /// Copies the common fields into a behaviour.
    void copyTo(SimpleBehaviour& b) const;

    static engine::Vector3 vec3(const engine::ClipFields& f, const std::string& k, const engine::Vector3& fallback);
    static engine::Vector2 vec2(const engine::ClipFields& f, const std::string& k, const engine::Vector2& fallback);
};
