#pragma once
// An effect placed in a scene: kept at its given height and loaded only while its scene
// instance is the shown one and its show point is near the visible screen area.
#include <string>

#include "actors/ThingPlayer.h"

class SceneEffect : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;

    void setPosPoint(float px, float py, float pz, bool toLand) override;
    std::string getBodyUrl() override;
    bool isInView() override;
};
