#pragma once
// Stands for the engine's timeline: a playable with named tracks.
#include <string>
#include <vector>

#include "PlayableAsset.h"

namespace engine {

class TimelineAsset : public PlayableAsset {
    ENGINE_ASSET(TimelineAsset)
public:
    /// Track names in order.
    std::vector<std::string> tracks;
};

}  // namespace engine
