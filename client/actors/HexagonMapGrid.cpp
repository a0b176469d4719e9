/*
 * Gives a map cell its model url, lays the loaded model flat and ties its loading to the screen
 * area.
 */
#include "actors/HexagonMapGrid.h"

#include "actors/SceneLevelNode.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

std::string HexagonMapGrid::getBodyUrl() { return SceneLevelNode::bodyUrlIn(_data.get(), "/model/hexagonmap/"); }

void HexagonMapGrid::onDelayInitBody(float dt) {
    ThingPlayer::onDelayInitBody(dt);
    // The base call may dispose the actor or leave it without a model, so both are tested before
    // the transform is touched.
    if (isDisposed() || !engine::alive(_avatar)) return;
    auto& t = _avatar->transform();
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation(engine::Quaternion::euler(90, 0, 0));
    t.setLocalScale({1, 1, 1});
}

bool HexagonMapGrid::isInView() { return SceneLevelNode::onScreen(*this, 150); }
