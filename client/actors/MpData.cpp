/*
 * Decides which worn-item records an actor shows at the moment and builds some of them on demand.
 * Each getter tests the hiding states first and returns null without touching the stored record,
 * so the item reappears once the state ends. Weapon, mount, cloak and wing records are returned as
 * stored; the others go through built.
 */
#include "actors/MpData.h"

#include "actors/ZhanQiHanger.h"
#include "script/LuaConfigUtil.h"

// Writes through the reference into the caller's field, so later reads return the same object. The
// gender is taken at building time; a later change shows only after the id is set again.
MpData::Equ MpData::built(Equ& record, int32_t id, const std::string& shape, int32_t putOnType) {
    if (!record && id != 0) {
        record = std::make_shared<ZhanQiHanger>(shape, gender);
        record->setPutOnType(putOnType);
    }
    return record;
}

MpData::Equ MpData::weaponVo() { return isTransformed() || isSwimming() ? nullptr : _weaponData; }
MpData::Equ MpData::mountsData() {
    return isTransformed() || isInComount() || isSwimming() ? nullptr : _mountsData;
}
MpData::Equ MpData::cloakData() { return isTransformed() || isSwimming() ? nullptr : _cloakData; }
MpData::Equ MpData::wingData() { return isTransformed() || isSwimming() ? nullptr : _wingData; }

MpData::Equ MpData::fairyData() {
    if (isTransformed() || isSwimming()) return nullptr;
    return built(_fairyData, _fairyId, std::to_string(_fairyId), FAIRY);
}
MpData::Equ MpData::faqiData() {
    if (isTransformed() || isSwimming()) return nullptr;
    return built(_faqiData, _faqiId, std::to_string(_faqiId), FAQI);
}
// Transformation does not hide this item, only swimming does; longmaiData follows the same rule.
MpData::Equ MpData::spoorData() {
    if (isSwimming()) return nullptr;
    return built(_spoorData, _spoorId, std::to_string(_spoorId), SPOOR);
}
MpData::Equ MpData::fashionHeadData() {
    if (isTransformed() || isSwimming()) return nullptr;
    if (!_fashionHeadData && _fashionHeadId != 0) {
        std::string shape = LuaConfigUtil::getConfigString("fashion", _fashionHeadId, "playerHangerId");
        if (shape.empty()) shape = std::to_string(_fashionHeadId);
        built(_fashionHeadData, _fashionHeadId, shape, FASHIN_HEAD);
    }
    return _fashionHeadData;
}
MpData::Equ MpData::longmaiData() {
    if (isSwimming()) return nullptr;
    // Widened to 64 bits before adding, so a large id cannot overflow; id 5 gives the shape
    // "1100005".
    return built(_longmaiData, _longmaiId, std::to_string(int64_t{_longmaiId} + LONGMAI_SHAPE_BASE), LONGMAI);
}

void MpData::setMount_id(int32_t v) {
    setId(_mount_id, _mountsData, v);
    curState->setState(4, v != 0);
}

void MpData::setCloakId(int32_t v) {
    _cloakId = v == 0 ? 0 : LuaConfigUtil::getConfigInt("cloakInfo", v, "illusion");
    _cloakData.reset();
}
