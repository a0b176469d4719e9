#pragma once
// Stands for the render pipeline's post-processing volume: a profile applied with a weight
// while the component is enabled.
#include <memory>

#include "Behaviour.h"
#include "VolumeProfile.h"

namespace engine {

class Volume : public Behaviour {
    ENGINE_COMPONENT(Volume)
public:
    bool isGlobal = true;
    float weight = 1;
    std::shared_ptr<VolumeProfile> profile;
};

}  // namespace engine
