#pragma once
// The start-up scene graph. Placeholder until the scene work lands: the boot step's call is
// recorded (the first scene already holds the objects the framework finds by name).
#include <cstdint>

class BuildSceneUtil {
public:
    static void buildScene();
    /// Calls of buildScene so far.
    static int32_t& buildCount();
};
