#pragma once
// The first scene the client starts on: the render pipeline, the scene's own "Main Camera",
// and the boot object, whose boot step builds the start-up scene graph first thing.
#include <memory>

#include "engine/SceneObject.h"

class FirstScene {
public:
    /// Builds the scene and the start-up graph; returns the boot object (named "GameRoot"),
    /// without components.
    static std::shared_ptr<engine::SceneObject> build();
};
