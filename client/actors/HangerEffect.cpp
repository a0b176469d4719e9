#include "actors/HangerEffect.h"

#include "actors/HangerEffectData.h"
#include "engine/Time.h"

HangerEffect::HangerEffect(engine::SceneObject* owner, engine::SceneObject* avatar) : owner_(owner), avatar_(avatar) {}

void HangerEffect::setData(const std::shared_ptr<HangerEffectData>& data) {
    calls.push_back("data");
    _data = data;
    _bDispose = false;
    _generateTime = engine::Time::realtimeSinceStartup();
    init();
}

void HangerEffect::resetGenerateTime() {
    calls.push_back("resetGenerateTime");
    _generateTime = engine::Time::realtimeSinceStartup();
}

void HangerEffect::setEnable(bool value) { calls.push_back(value ? "setEnable(true)" : "setEnable(false)"); }
void HangerEffect::init() { calls.push_back("init"); }
void HangerEffect::clearLoad() { calls.push_back("clearLoad"); }

void HangerEffect::dispose() {
    calls.push_back("dispose");
    disposed_ = true;
    owner_ = nullptr;
    avatar_ = nullptr;
}

bool HangerEffect::checkDispose() {
    if (_bDispose || !_data) return true;
    const float life = _data->leftTime();
    if (life <= 0) return false;
    return life <= engine::Time::realtimeSinceStartup() - _generateTime;
}
