#pragma once
// The actor of one hexagon map cell: its model lies flat under the actor root and loads
// while the cell is within 150 pixels of the visible screen area.
#include <string>

#include "actors/ThingPlayer.h"

class HexagonMapGrid : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;

    std::string getBodyUrl() override;
    void onDelayInitBody(float dt) override;
    bool isInView() override;
};
