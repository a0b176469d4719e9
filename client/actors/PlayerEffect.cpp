#include "actors/PlayerEffect.h"

#include "actors/PlayerEffectData.h"
#include "engine/Time.h"

std::vector<PlayerEffect::Ptr>& PlayerEffect::idleList() {
    static std::vector<Ptr> list;
    return list;
}

std::vector<std::string>& PlayerEffect::calls() {
    static std::vector<std::string> list;
    return list;
}

PlayerEffect::Ptr PlayerEffect::createPlayerEff(const std::shared_ptr<PlayerEffectData>& data,
                                                engine::Transform* owner, engine::Transform* avatar) {
    auto& idle = idleList();
    Ptr eff;
    if (!idle.empty()) {
        eff = idle.back();
        idle.pop_back();
    } else {
        eff = std::make_shared<PlayerEffect>();
    }
    eff->owner = owner;
    eff->avatar = avatar;
    eff->_data = data;
    eff->_generateTime = engine::Time::realtimeSinceStartup();
    calls().push_back("createPlayerEff");
    return eff;
}

void PlayerEffect::returnEff(const Ptr& eff) {
    if (!eff) return;
    eff->clean();
    if (idleList().size() < static_cast<size_t>(effMaxIdleNum)) idleList().push_back(eff);
}

void PlayerEffect::returnEff(std::vector<Ptr>& list) {
    size_t count = idleList().size();
    while (!list.empty()) {
        Ptr eff = list.back();
        list.pop_back();
        if (!eff) continue;
        eff->clean();
        if (count < static_cast<size_t>(effMaxIdleNum)) {
            idleList().push_back(eff);
            ++count;
        }
    }
}

bool PlayerEffect::checkDispose() {
    if (!_data) return false;
    const float left = _data->leftTime();
    return left > 0 && engine::Time::realtimeSinceStartup() - _generateTime >= left;
}

void PlayerEffect::setPosOffset(const engine::Vector3& v) {
    _posOffset = v;
    calls().push_back("setPosOffset");
}

void PlayerEffect::updateState() { calls().push_back("updateState"); }

void PlayerEffect::setEnable(bool v) {
    _enabled = v;
    calls().push_back(v ? "setEnable(true)" : "setEnable(false)");
}

void PlayerEffect::clean() {
    calls().push_back("clean");
    owner = avatar = nullptr;
    _data.reset();
    _generateTime = -1;
    _posOffset = {0, 0, 0};
    _enabled = true;
}
