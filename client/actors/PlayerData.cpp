#include "actors/PlayerData.h"

#include "engine/Singletons.h"

namespace {
struct PlayerDataState {
    int32_t uiShowState = 0;
};
}  // namespace

int32_t& PlayerData::uiShowState() { return engine::Singletons::get<PlayerDataState>().uiShowState; }
