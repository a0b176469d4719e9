#pragma once
// The camera's touch handler: reads the touches once per frame, turns a two-finger pinch
// into a change of the orbit distance and a one-finger drag into pan and tilt within the
// shown scene's limits, then updates the orbit while it still moves. It is also the
// scripts' door to the orbit's settings.
#include <map>
#include <memory>
#include <vector>

#include "engine/Input.h"
#include "scene/camera/HoverController.h"

class CameraViewHandle {
public:
    static constexpr float ONE_ANGLE_INTERVAL_X = 5;
    static constexpr float ONE_ANGLE_INTERVAL_Y = 5;
    static constexpr float SLIDE_CHECK_DIS = 0;
    static constexpr int32_t CAMERA_TYPE_PERSPECTIVE = 0;
    static constexpr int32_t CAMERA_TYPE_ORTHOGRAPHIC = 1;
    static constexpr float SLIDE_CHECK_DIS_PC = 15;
    static constexpr float ONE_ANGLE_INTERVAL_X_PC = 8;
    static constexpr float ONE_ANGLE_INTERVAL_Y_PC = 8;
    static constexpr float NONE = -99999;

    /// Builds the orbit on the main camera's object, looking at the camera's parent.
    CameraViewHandle();

    HoverController& hc() { return *_hc; }

    void updateLimitAngle(float minTilt, float maxTilt, float minPan, float maxPan, float dragValue = 0);
    void updateLimitDistance(float min, float max);
    void updateDefault(float pan, float tilt, float distance, float minDistance, float maxDistance, bool force);
    void rotCamTo(float pan, float tilt, float distance, bool event, bool force);
    void rotCamTo(float pan, float tilt, float distance) { rotCamTo(pan, tilt, distance, true, true); }
    void rotCamTo(float pan, float tilt) { rotCamTo(pan, tilt, _hc->distance(), true, true); }
    /// The per-frame device update; true while the orbit moved.
    bool CameraUpdateTick() { return _deviceUpdate(); }
    bool _deviceUpdate();

    float resetAutoToBackTime = 0.5f;
    int32_t fovSlideRota = 30;
    int32_t moveFingerId = -1;
    bool isCheckRightRange = false;
    bool isCheckFovCollider = true;
    bool isCanHcUpdate = true;
    bool isCanTouchOper = false;
    bool isCanTiltOper = false;
    bool isCanFovOper = false;
    bool isCanChangeDis = false;

    std::vector<int32_t> touchValidCount;
    std::map<int32_t, engine::Touch> currTempTouch;
    std::map<int32_t, uint8_t> beginTouch;
    float oldDistance = -1;
    float oldFovDist = -1;
    bool isMove = false;
    engine::Vector2 oldAngle{};
    engine::Vector2 oldMove{};
    engine::Vector2 targetAngle{};
    engine::Vector2 oldUpMove{};

private:
    bool ChangeFielofViewDevice(float newDistance);
    bool _MoveCheck();
    void resetMove();
    bool counts(int32_t finger) const;
    bool touchOperated();

    std::unique_ptr<HoverController> _hc;
};
