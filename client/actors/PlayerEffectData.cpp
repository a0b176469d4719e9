/*
 * Keeps effect records and recycles them through one idle list. createVo hands out a record with
 * its id set, setSrcId looks up the matching row, and returnVo wipes the record; the offset and
 * life reads go through that row and accept a missing one.
 */
#include "actors/PlayerEffectData.h"

#include <algorithm>

#include "actors/PlayerHangerItem.h"
#include "engine/Singletons.h"
#include "script/views/PlayerHangerConfig.h"

namespace {
struct EffectDataPool {
    std::vector<PlayerEffectData::Ptr> idle;
};
}  // namespace

std::vector<PlayerEffectData::Ptr>& PlayerEffectData::idleList() {
    return engine::Singletons::get<EffectDataPool>().idle;
}

PlayerEffectData::Ptr PlayerEffectData::createVo(const std::optional<std::string>& sid) {
    auto& idle = idleList();
    if (idle.empty()) return std::make_shared<PlayerEffectData>(sid);
    Ptr vo = std::move(idle.back());
    idle.pop_back();
    vo->setSrcId(sid);
    return vo;
}

void PlayerEffectData::returnVo(const Ptr& vo) {
    if (!vo) return;
    // Wiped before the pool tests, so a record is blank even when it is not kept, and the next
    // setSrcId sees a changed id.
    vo->_srcId.reset();
    vo->phi.reset();
    vo->isUI = false;
    vo->type = 0;
    auto& idle = idleList();
    if (static_cast<int32_t>(idle.size()) >= maxIdleNum) return;
    if (std::find(idle.begin(), idle.end(), vo) != idle.end()) return;
    idle.push_back(vo);
}

void PlayerEffectData::setSrcId(const std::optional<std::string>& sid) {
    if (sid == _srcId) return;
    _srcId = sid;
    phi = sid && !sid->empty() ? PlayerHangerConfig::instance()->getHangerItem(sid) : nullptr;
}

float PlayerEffectData::leftTime() { return PlayerHangerItem::leftTimeOf(phi); }
// Gender 1 picks the plain columns, not the female ones.
engine::Vector3 PlayerEffectData::pos() { return PlayerHangerItem::genderPosOf(phi, 1); }
engine::Quaternion PlayerEffectData::rot() { return PlayerHangerItem::genderRotOf(phi, 1); }
engine::Vector3 PlayerEffectData::sca() { return PlayerHangerItem::genderScaOf(phi, 1); }
