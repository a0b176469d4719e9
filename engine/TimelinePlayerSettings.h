#pragma once
// Recorded settings of the engine's timeline player component on an object.
#include "Behaviour.h"

namespace engine {

class TimelinePlayerSettings : public Behaviour {
    ENGINE_COMPONENT(TimelinePlayerSettings)
};

}  // namespace engine
