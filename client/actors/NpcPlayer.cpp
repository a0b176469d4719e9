/*
 * Keeps an actor's task marker, facing and night light in line with its state. Marker and light
 * are applied again after each delayed body set-up, because both depend on the model being there.
 * The light index last applied is remembered to skip repeated work.
 */
#include "actors/NpcPlayer.h"

#include "actors/PlayerEffect.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "scene/lighting/LightingMapManager.h"

void NpcPlayer::onDelayInitBody(float dt) {
    AnimalPlayer::onDelayInitBody(dt);
    if (isDisposed()) return;
    checkTaskEffect();
    checkDaytimeOrLight();
}

void NpcPlayer::setDirection(float v) {
    if (!acceptDir(v, "direction")) return;
    v = normDir(v);
    _currDir = v;
    if (_data) _data->_dir = v;
    // Direction 0 gives a yaw of 90, 90 gives 0 and 180 gives -90.
    if (engine::alive(_avatar)) _avatar->transform().setLocalRotation(engine::Quaternion::euler(0, 90 - v, 0));
    faceToCam();
}

void NpcPlayer::clearRes() {
    AnimalPlayer::clearRes();
    // -1 matches neither light index, so the next model gets its light set afresh.
    _lightType = -1;
}

void NpcPlayer::setTaskEffect(int32_t v) {
    _taskEffect = v;
    checkTaskEffect();
}

void NpcPlayer::checkTaskEffect() {
    if (_taskEffect == 1) addHangerEffect(PlayerEffect::NPC_TASK_HEAD_EFFECT, kTaskMarker);
    else removeEffect(PlayerEffect::NPC_TASK_HEAD_EFFECT, std::string());
}

void NpcPlayer::checkDaytimeOrLight() {
    if (!engine::alive(_avatar)) return;
    const int32_t idx = IsUI() ? 1 : LightingMapManager::getInstance()->lightMapIdx;
    if (idx == _lightType) return;
    _lightType = idx;
    // Another index is remembered but leaves the light as it was.
    if (idx != 1 && idx != 2) return;
    if (auto* t = _avatar->transform().find("Dummy001")) t->sceneObject()->setActive(idx == 2);
}
