#pragma once
// One target request of the guide finder: what to look for (a window child, a scene object
// or a child of a given object), its delay and time limit, and the target once found. The
// target and the start object are held weakly: a destroyed object reads as none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Vector.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class GameFindObjInfo {
public:
    /// Seconds after the request before the first look; 0 for none.
    float delayTime = 0;
    /// Real time since start-up at the request (its key).
    float startFindTime = 0;
    int32_t sceneId = 0;
    int64_t fightId = -1;
    /// "Thing", "Scene" or "scene" when a scene path began with such a root.
    std::optional<std::string> rootName;
    std::optional<std::string> winName;
    std::string path;
    std::optional<std::string> ignoreBone;
    std::weak_ptr<engine::SceneObject> parent;
    /// Search time limit in seconds after the delay; 0 or less means a single look.
    float maxFindTime = 0;

    /// A target is held.
    bool bGetTarget() const { return !_targetTf.expired(); }
    /// Still waiting out its delay.
    bool isDelayFind() const;
    /// Its time is over (or it looks only once).
    bool isFindOver() const;
    /// The target's transform, or null.
    engine::Transform* targetTf() const;
    void setTargetTf(engine::Transform* tf);
    void setTarget(const std::shared_ptr<engine::SceneObject>& target) { _targetTf = target; }
    /// The target's scene object, or null.
    std::shared_ptr<engine::SceneObject> target() const { return _targetTf.lock(); }
    /// The target's size delta when it has a rectangle transform, else 0.
    float width() const;
    float height() const;
    /// The target's position: a window target's world position, a scene target's through the
    /// main camera onto the screen and back through the interface camera, both then in `obj`'s
    /// local space when `obj` is given; a container target's world position as it is.
    engine::Vector3 inverseTransformPoint(const engine::Transform* obj) const;
    /// Back to a new record's values.
    void clean();

private:
    std::weak_ptr<engine::SceneObject> _targetTf;
};
