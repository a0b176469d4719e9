/*
 * Clears a racer's effects before the base actor's teardown and drops expired ones before the base
 * frame step.
 */
#include "actors/TimeSpaceRacePlayer.h"

#include "actors/SceneLevelNode.h"
#include "actors/TimeSpaceRaceData.h"

void TimeSpaceRacePlayer::dispose() {
    clearEffectList();
    ThingPlayer::dispose();
}

void TimeSpaceRacePlayer::frameScript(float deltaTime) {
    hangerEffList.dropExpired();
    ThingPlayer::frameScript(deltaTime);
}

bool TimeSpaceRacePlayer::isInView() { return SceneLevelNode::onScreen(*this, 75); }

std::shared_ptr<TimeSpaceRaceData> TimeSpaceRacePlayer::raceData() const {
    // Null when the bound record is missing or of another type.
    return std::dynamic_pointer_cast<TimeSpaceRaceData>(_data);
}
