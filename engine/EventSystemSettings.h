#pragma once
// Recorded settings of the engine's event system on an object and its input module.
#include "Component.h"

namespace engine {

class EventSystemSettings : public Component {
    ENGINE_COMPONENT(EventSystemSettings)
public:
    bool sendNavigationEvents = true;
    int pixelDragThreshold = 10;
    bool standaloneInputModule = false;
};

}  // namespace engine
