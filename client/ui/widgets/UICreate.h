#pragma once
// The factory of every widget; only the empty object maker is here so far.
#include <memory>

#include "engine/SceneObject.h"

class UICreate {
public:
    /// An empty object named "gameObject" under the parent, on the parent's layer, with
    /// position 0, identity rotation and unit scale.
    static std::shared_ptr<engine::SceneObject> createGameObject(engine::SceneObject* parent);
};
