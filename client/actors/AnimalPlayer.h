#pragma once
// The fighting actor; movement, health and buffs arrive with the fighting-actor work. So
// far only the kind itself, over a fighting record (AnData), which the registry and the
// scene actor map count and sort by side.
#include <memory>

#include "actors/AnData.h"
#include "actors/ThingPlayer.h"

class AnimalPlayer : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;
    /// The fighting record; null for another record.
    std::shared_ptr<AnData> anData() const { return std::dynamic_pointer_cast<AnData>(_data); }
};
