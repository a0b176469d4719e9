#pragma once
// Marks an object whose renderers (and everything below it) keep their own shaders when
// effect code swaps shaders over a hierarchy.
#include "engine/Component.h"

class NeverChangeShader : public engine::Component {
    ENGINE_COMPONENT(NeverChangeShader)
};
