/*
 * Forwards to the signal kept in EngineState, so this class holds no state.
 */
#include "SpriteAtlasManager.h"

#include "EngineState.h"

namespace engine {

Signal<const std::string&, const SpriteAtlasManager::AtlasCallback&>& SpriteAtlasManager::atlasRequested() {
    return EngineState::get().atlasRequested;
}

}  // namespace engine
