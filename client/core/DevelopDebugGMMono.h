#pragma once
// The developer command component on the main camera's object, switched by
// GlobalVar::setBDevelopDebugGM. Commands arrive as JSON texts and are not carried out.
#include "engine/Behaviour.h"

class DevelopDebugGMMono : public engine::Behaviour {
    ENGINE_COMPONENT(DevelopDebugGMMono)
};
