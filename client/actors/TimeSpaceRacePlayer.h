#pragma once
// The actor of a racer: a model-only actor whose model, folder and scale come from its
// record, loaded only near the visible screen area, with hung effects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/HungEffectList.h"
#include "actors/ThingPlayer.h"

class TimeSpaceRaceData;

class TimeSpaceRacePlayer : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;

    std::string getLuaTableStr() override { return "TimeSpaceRacePlayer"; }
    void dispose() override;
    void frameScript(float deltaTime) override;
    bool isInView() override;

    void clearEffectList() { hangerEffList.clear(); }

    /// The record as a racer record; null for another record.
    std::shared_ptr<TimeSpaceRaceData> raceData() const;
    bool viewState() { return isInView(); }

    /// The hung effects (add, has, showHide, remove: the scripts' addHangerEffect,
    /// hasHangerEffect, showHideEffect, removeEffect).
    HungEffectList hangerEffList;
};
