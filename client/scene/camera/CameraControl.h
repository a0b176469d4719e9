#pragma once
// The camera controller; the camera work builds it. Calls from the scenes are recorded.
#include <cstdint>
#include <utility>
#include <vector>

class CameraControl {
public:
    static CameraControl* Instance();
    /// Puts the camera at the scene's defaults.
    void updateToDefault(int32_t sceneId, bool bForce);
    bool camState = true;
    std::vector<std::pair<int32_t, bool>> defaults;
};
