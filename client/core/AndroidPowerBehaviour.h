#pragma once
// The battery overlay: capacity and voltage, the current read once a second of game time,
// the power and the play time a full charge allows. Draws nothing where the battery
// reader is unavailable.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GUI.h"

class AndroidPowerBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(AndroidPowerBehaviour)
public:
    /// The last current read, mA.
    float e = 0;
    /// The game time of that reading, seconds.
    float t = 0;

    void update() override;
    void onGUI() override;

private:
    std::optional<engine::GuiStyle> _gs;
};
