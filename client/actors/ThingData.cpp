/*
 * Supplies the record's answers that depend on the interface state, the engine's rotations or the
 * opened scenes.
 */
#include "actors/ThingData.h"

#include "actors/PlayerData.h"
#include "engine/Quaternion.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"

bool ThingData::isShowName() const { return _isShowName && PlayerData::uiShowState() == 1; }

void ThingData::setLookAt(float lx, float ly, float lz) {
    // Only the direction matters, so the difference can stay in logic units.
    engine::Vector3 d{lx - px, ly - py, lz - pz};
    engine::Vector3 e = engine::Quaternion::lookRotation(d).eulerAngles();
    rotX = e.x;
    rotY = e.y;
    rotZ = e.z;
}

std::shared_ptr<SceneBaseCreater> ThingData::sceneCreater() const {
    return Scene3DManager::instance()->getSceneCreater(_sceneId, _fightRecordId);
}
