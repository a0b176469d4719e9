#pragma once
// The camera controller; the camera work builds it. Calls from the scenes are recorded.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Vector.h"

class CameraControl {
public:
    static CameraControl* Instance();
    /// The controller when one has been made, else null.
    static CameraControl* existing();
    /// Puts the camera at the scene's defaults.
    void updateToDefault(int32_t sceneId, bool bForce);
    /// The point the camera looks at.
    engine::Vector3 getCurLookAtPos() const { return curLookAtPos; }
    bool camState = true;
    engine::Vector3 curLookAtPos{0, 0, 0};
    std::vector<std::pair<int32_t, bool>> defaults;
};
