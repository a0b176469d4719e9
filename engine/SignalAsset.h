#pragma once
// Stands for the timeline's signal asset: a named marker that receivers react to.
#include "Asset.h"

namespace engine {

class SignalAsset : public Asset {
    ENGINE_ASSET(SignalAsset)
};

}  // namespace engine
