#include "VolumeProfile.h"

#include <algorithm>

namespace engine {

bool VolumeProfile::has(const std::string& component) const {
    return std::find(components.begin(), components.end(), component) != components.end();
}

}  // namespace engine
