/*
 * Reads the common widget settings from a clip's saved fields once, at construction, and copies
 * them into a behaviour on request. A field's default is the fallback passed along with its key.
 */
#include "media/SimpleClip.h"

#include "media/SimpleBehaviour.h"

SimpleClip::SimpleClip(const engine::ClipFields& f)
    : anchorValue(f.integer("anchorValue", 4)),
      pivotValue(f.integer("pivotValue", 4)),
      siblingIndex(f.integer("siblingIndex", 0)),
      sign(f.text("sign", "")),
      bEvent(f.flag("bEvent", false)),
      eventType(f.integer("eventType", 0)),
      bClickScale(f.flag("bClickScale", false)),
      scale(vec3(f, "scale", {1, 1, 1})),
      location(vec3(f, "location", {0, 0, 0})),
      rotation(vec3(f, "rotation", {0, 0, 0})),
      dimensions(vec2(f, "dimensions", {0, 0})) {}

// Copies by value, so later changes to the behaviour leave the clip's settings alone. A new common
// field needs a line here as well as in the constructor.
void SimpleClip::copyTo(SimpleBehaviour& b) const {
    b.sign = sign;
    b.eventType = eventType;
    b.bEvent = bEvent;
    b.bClickScale = bClickScale;
    b.pivotValue = pivotValue;
    b.anchorValue = anchorValue;
    b.siblingIndex = siblingIndex;
    b.scale = scale;
    b.location = location;
    b.rotation = rotation;
    b.dimensions = dimensions;
}

engine::Vector3 SimpleClip::vec3(const engine::ClipFields& f, const std::string& k, const engine::Vector3& fallback) {
    // The fallback carries three numbers because the result is read at indices 0 to 2.
    const auto v = f.list(k, {fallback.x, fallback.y, fallback.z});
    return {v[0], v[1], v[2]};
}

engine::Vector2 SimpleClip::vec2(const engine::ClipFields& f, const std::string& k, const engine::Vector2& fallback) {
    const auto v = f.list(k, {fallback.x, fallback.y});
    return {v[0], v[1]};
}
