/*
 * Works out what a guide target request needs to know about itself: its timing, the target's size
 * and the target's position. Times are compared on the real-time clock, with startFindTime as the
 * zero point. The target is locked afresh on each access, so after the object is destroyed the
 * getters return null or 0.
 */
#include "ui/guide/GameFindObjInfo.h"

#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace {
float now() { return engine::Time::realtimeSinceStartup(); }

const engine::RectTransform* rectOf(const std::shared_ptr<engine::SceneObject>& obj) {
    return obj ? dynamic_cast<const engine::RectTransform*>(&obj->transform()) : nullptr;
}
}  // namespace

// With startFindTime 10 and delayTime 2 this is true at 11.5 and false from 12 on.
bool GameFindObjInfo::isDelayFind() const { return delayTime > 0 && now() - startFindTime < delayTime; }

// The limit starts after the delay: start 10, delay 2 and limit 3 end at 15.
bool GameFindObjInfo::isFindOver() const { return maxFindTime <= 0 || now() - startFindTime >= maxFindTime + delayTime; }

engine::Transform* GameFindObjInfo::targetTf() const {
    auto t = _targetTf.lock();
    return t ? &t->transform() : nullptr;
}

void GameFindObjInfo::setTargetTf(engine::Transform* tf) {
    if (tf && tf->sceneObject()) _targetTf = tf->sceneObject()->shared_from_this();
    else _targetTf.reset();
}

float GameFindObjInfo::width() const {
    const auto* r = rectOf(target());
    return r ? r->sizeDelta().x : 0.0f;
}

float GameFindObjInfo::height() const {
    const auto* r = rectOf(target());
    return r ? r->sizeDelta().y : 0.0f;
}

engine::Vector3 GameFindObjInfo::inverseTransformPoint(const engine::Transform* obj) const {
    auto t = target();
    if (!t) return {0, 0, 0};
    engine::Vector3 p = t->transform().position();
    // Window requests store a winName even when it is empty, so its absence means a scene or
    // container target.
    if (!winName) {
        if (sceneId < 1) return p;
        auto main = GlobalVar::mainCamera();
        auto ui = GlobalVar::uiCamera();
        if (main && ui) p = ui->screenToWorldPoint(main->worldToScreenPoint(p));
    }
    return obj ? obj->inverseTransformPoint(p) : p;
}

void GameFindObjInfo::clean() {
    delayTime = 0;
    startFindTime = 0;
    winName.reset();
    path.clear();
    ignoreBone.reset();
    parent.reset();
    _targetTf.reset();
    rootName.reset();
    sceneId = 0;
    fightId = -1;
}
