#pragma once
// The first scene the client starts on: the cameras and named roots the framework looks
// up by name, the render-pipeline settings, and the boot object for the start-up component.
#include <memory>

#include "engine/SceneObject.h"

class FirstScene {
public:
    /// Builds the scene and returns the boot object (named "GameRoot"), without components.
    static std::shared_ptr<engine::SceneObject> build();
};
