#pragma once
// Stands for the engine's requests for sprite atlases that are not loaded.
#include <functional>
#include <string>

#include "Signal.h"

namespace engine {

class SpriteAtlasManager {
public:
    using AtlasCallback = std::function<void(const std::string&)>;
    /// Raised with the atlas name and the callback that would take the atlas.
    static Signal<const std::string&, const AtlasCallback&>& atlasRequested();
};

}  // namespace engine
