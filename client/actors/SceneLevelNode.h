#pragma once
// Actors that are only a model or an effect placed by configuration or the scripts: a level
// node of a world map, with hung effects. Like the scene effect and the hexagon cell, it
// loads its model only while its show point is near the visible screen area.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/HungEffectList.h"
#include "actors/ThingPlayer.h"

class SceneLevelNodeData;

class SceneLevelNode : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;

    /// The hanger item's folder + "/" + the record's source id + ".ab", else `folder` +
    /// source id + ".ab"; empty without a source id.
    static std::string bodyUrlIn(ThingData* data, const std::string& folder);
    /// Whether the actor's show point projects within `margin` pixels of the screen; while the
    /// scene camera is off, the stored view state.
    static bool onScreen(ThingPlayer& actor, float margin);

    std::string getLuaTableStr() override { return "SceneLevelNode"; }
    /// Placed at the given height: never dropped onto the ground.
    void setPosPoint(float px, float py, float pz, bool toLand) override;
    std::string getBodyUrl() override;
    void onDelayInitBody(float dt) override;
    void clearRes() override;
    void frameScript(float deltaTime) override;
    bool isInView() override { return onScreen(*this, 75); }


    /// The record as a level node record; null for another record.
    std::shared_ptr<SceneLevelNodeData> levelData() const;
    /// The view test answered now (and stored).
    bool viewState() { return isInView(); }

    /// The hung effects (add, has, showHide, remove: the scripts' addHangerEffect,
    /// hasHangerEffect, showHideEffect, removeEffect).
    HungEffectList hangerEffList;
};
