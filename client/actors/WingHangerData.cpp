/*
 * Answers for a wing item from two tables: the wing row gives the model name, and that name finds
 * the attachment row held in phi. Offsets and effects go through static helpers that take phi
 * itself, and the hang point ignores career.
 */
#include "actors/WingHangerData.h"

#include "actors/PlayerHangerItem.h"
#include "script/CommonConfig.h"
#include "script/LuaConfigUtil.h"
#include "script/views/PlayerHangerConfig.h"

WingHangerData::WingHangerData(int32_t itemId, int32_t g) : gender(g), _itemId(itemId) {
    // getModelFile reads _itemId, which the initializer list has already set when this runs.
    phi = PlayerHangerConfig::instance()->getHangerItem(getModelFile());
}

std::optional<std::string> WingHangerData::getModelFile() {
    return LuaConfigUtil::getConfigStringOpt(configStr, _itemId);
}

std::optional<std::string> WingHangerData::getNormalHangPoint(int32_t) {
    return CommonConfig::getCommonString("wing_bone");
}

std::optional<std::vector<std::string>> WingHangerData::exEffectList() { return PlayerHangerItem::effectsOf(phi); }

engine::Vector3 WingHangerData::localscale() { return PlayerHangerItem::genderScaOf(phi, gender); }
engine::Vector3 WingHangerData::localposion() { return PlayerHangerItem::genderPosOf(phi, gender); }
engine::Quaternion WingHangerData::localrotion() { return PlayerHangerItem::genderRotOf(phi, gender); }
