#pragma once
// Stands for the post-processing volume profile: named effect components and numeric settings.
#include <map>
#include <string>
#include <vector>

#include "Asset.h"

namespace engine {

class VolumeProfile : public Asset {
    ENGINE_ASSET(VolumeProfile)
public:
    /// Effect components in the profile ("Bloom", "Vignette", ...).
    std::vector<std::string> components;
    /// Settings by "Component.setting" name.
    std::map<std::string, double> settings;

    bool has(const std::string& component) const;
};

}  // namespace engine
