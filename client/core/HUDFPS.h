#pragma once
// The frame-rate counter: measures frames per second over 2 s windows, draws them while
// the FPS switch is on, and applies frame-rate targets asked for with "FPS_UPDATE".
#include <any>
#include <cstdint>

#include "engine/Behaviour.h"

class HUDFPS : public engine::Behaviour {
    ENGINE_COMPONENT(HUDFPS)
public:
    float fpsMeasuringDelta = 2.0f;
    float timePassed = 0;
    int32_t m_FrameCount = 0;
    float m_FPS = 0;
    /// The target the counter believes is set; taken from the engine on the first frame.
    int32_t _curTargetFps = 30;
    int32_t _normalFps = -1;

    void start() override;
    void update() override;
    void onGUI() override;
    void onDestroy() override;
    void onFpsUpdate(const std::any& o);

private:
    bool listening_ = false;
};
