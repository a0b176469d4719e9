/*
 * Applies SceneLevelNode's shared path and screen tests to scene effects, with a shown-scene check
 * in front.
 */
#include "actors/SceneEffect.h"

#include "actors/SceneLevelNode.h"
#include "scene/Scene3DManager.h"
#include "scene/camera/CameraControl.h"

void SceneEffect::setPosPoint(float px, float py, float pz, bool) { ThingPlayer::setPosPoint(px, py, pz, false); }

std::string SceneEffect::getBodyUrl() { return SceneLevelNode::bodyUrlIn(_data.get(), "/effects/scsEffects/"); }

bool SceneEffect::isInView() {
    // While the camera state is off the last answer stands, even if the scene has changed.
    if (auto* cc = CameraControl::existing(); cc && !cc->camState()) return _viewState;
    if (!_data || !Scene3DManager::instance()->isCurShowScene(_data->sceneId(), _data->fightRecordId())) {
        _viewState = false;
        return false;
    }
    return SceneLevelNode::onScreen(*this, 75);
}
