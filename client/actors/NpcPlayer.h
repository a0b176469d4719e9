#pragma once
// The actor of non-player characters and town figures: a fighting actor with a task marker
// state and a night light ("Dummy001" of its model, shown only at night).
#include <cstdint>

#include "actors/AnimalPlayer.h"

class NpcPlayer : public AnimalPlayer {
public:
    /// The hung task marker.
    static constexpr const char* kTaskMarker = "structure_fans";

    using AnimalPlayer::AnimalPlayer;

    // ---- overrides, in slot order
    void onDelayInitBody(float dt) override;
    float direction() const override { return _currDir; }
    void setDirection(float v) override;
    void clearRes() override;

    int32_t taskEffect() const { return _taskEffect; }
    /// Stores the task marker state and brings the marker in line with it.
    void setTaskEffect(int32_t v);
    /// Shows the night light by the lighting index (1 day, 2 night; always day in an interface view).
    void checkDaytimeOrLight();
    void playSelectedSound() {}

    int32_t _taskEffect = -1;
    int32_t _lightType = -1;

protected:
    void checkTaskEffect();
};
