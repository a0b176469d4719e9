#pragma once
// Stands for the engine's playable asset base kind: something a director can play.
#include "Asset.h"

namespace engine {

class PlayableAsset : public Asset {
    ENGINE_ASSET(PlayableAsset)
public:
    /// Seconds.
    double duration = 0;
};

}  // namespace engine
