/*
 * Ties a source id to its attachment row `phi` and reads life and offsets through that row.
 */
#include "actors/HangerEffectData.h"

#include "actors/PlayerHangerItem.h"
#include "script/views/PlayerHangerConfig.h"

HangerEffectData::HangerEffectData(const std::optional<std::string>& sid) { setSrcId(sid); }

void HangerEffectData::setSrcId(const std::optional<std::string>& sid) {
    // The same id is skipped once its row is found; an id whose row was missing is looked up again
    // on the next call.
    if (sid == _srcId && (phi || !sid)) return;
    _srcId = sid;
    phi = sid && !sid->empty() ? PlayerHangerConfig::instance()->getHangerItem(sid) : nullptr;
}

float HangerEffectData::leftTime() { return PlayerHangerItem::leftTimeOf(phi); }
engine::Vector3 HangerEffectData::pos() { return PlayerHangerItem::genderPosOf(phi, 1); }
engine::Quaternion HangerEffectData::rot() { return PlayerHangerItem::genderRotOf(phi, 1); }
engine::Vector3 HangerEffectData::sca() { return PlayerHangerItem::genderScaOf(phi, 1); }
