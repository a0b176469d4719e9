/*
 * Works out what a player record shows: worn items, model name and file, wing, mount, cloak and
 * scale. Setters store an id and, through setItem, a matching item in the equipment or outfit map;
 * item() later reads both maps with the outfit first. A transformation id overrides the body model
 * and hides mount, cloak and wing, while the weapon still shows. Wing, mount and cloak items are
 * built on first read and kept in their own fields.
 */
#include "actors/UsData.h"

#include "actors/AnUtil.h"
#include "actors/PlayerHangerItem.h"
#include "actors/RoleDefine.h"
#include "actors/WingHangerData.h"
#include "actors/ZhanQiHanger.h"
#include "engine/SafeMath.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "script/CommonConfig.h"
#include "script/LuaConfigUtil.h"
#include "script/views/PlayerHangerConfig.h"

// Keeps the stored id and the map entry of the part in step. Id 0 means nothing worn, so the entry
// is removed and item() can fall through: clearing the outfit cloth brings the equipped cloth
// back.
void UsData::setItem(int32_t& id, Items& items, int32_t part, int32_t v) {
    id = v;
    if (v == 0) items.erase(part);
    else items[part] = std::make_shared<FashionVO>(v);
}

std::shared_ptr<FashionVO> UsData::item(int32_t part) const {
    auto f = fashionList.find(part);
    // A null outfit entry counts as absent, so it cannot hide the equipped item.
    if (f != fashionList.end() && f->second) return f->second;
    auto e = equipList.find(part);
    return e != equipList.end() ? e->second : nullptr;
}

MpData::Equ UsData::weaponVo() { return item(RoleDefine::PART_WEAPON); }

std::shared_ptr<FashionVO> UsData::clothVo() {
    if (isSwimming()) return std::make_shared<FashionVO>(CommonConfig::getSwimCloth(career));
    return item(RoleDefine::PART_CLOTH);
}

// Order of precedence: transformation, cloth, artifact, gender default. A cloth that exists but
// has no model id yields an empty string; it does not fall on to the artifact. srcCid follows the
// same order for the file name, so a change to one belongs in the other too.
std::string UsData::modelSrc() {
    if (bianxingJid && !bianxingJid->empty()) return *bianxingJid;
    if (auto c = clothVo()) return c->getModelId().value_or(std::string());
    if (artifact_model_src && !artifact_model_src->empty()) return *artifact_model_src;
    return AnUtil::getDefaultModelId(gender);
}

std::string UsData::srcCid() {
    if (bianxingJid && !bianxingJid->empty()) return *bianxingJid;
    if (auto c = clothVo()) return c->getModelFile().value_or(std::string());
    if (artifact_model_id && !artifact_model_id->empty()) return *artifact_model_id;
    return AnUtil::getDefaultCId(gender);
}

MpData::Equ UsData::mountsData() {
    if (isTransformed()) return nullptr;
    return built(_mountsData, _mount_id, std::to_string(_mount_id), 0);
}

MpData::Equ UsData::cloakData() {
    if (isTransformed()) return nullptr;
    return built(_cloakData, _cloakId, std::to_string(_cloakId), 0);
}

MpData::Equ UsData::wingData() {
    if (isTransformed()) return nullptr;
    // Built once and then reused with the gender known at that moment; a later gender change does
    // not reach a wing already built.
    if (!_wingData && _wing_id != 0) {
        _wingData = std::make_shared<WingHangerData>(_wing_id, gender);
        _wingData->setPutOnType(WING);
    }
    return _wingData;
}

void UsData::setArtifact_id(int32_t v) {
    if (v == _artifact_id) return;
    _artifact_id = v;
    // Ids below 1 mean no artifact. Both strings must go together, since modelSrc and srcCid each
    // test their own one.
    if (v < 1) {
        artifact_model_id.reset();
        artifact_model_src.reset();
        return;
    }
    artifact_model_id = LuaConfigUtil::getConfigStringOpt("artifact", v, "jid");
    artifact_model_src = LuaConfigUtil::getConfigStringOpt("artifact", v, "modelSrc");
}

int32_t UsData::volume() { return CommonConfig::getPlayerVolume(); }

std::optional<std::string> UsData::deadSound() {
    return gender == RoleDefine::FEMALE ? "player_dead_female" : "player_dead_male";
}

engine::Vector3 UsData::scale() {
    if (!IsUI) {
        if (auto item = PlayerHangerConfig::instance()->getHangerItem(srcCid())) {
            // A zero vector stands for a row without a scale; applying it would shrink the model
            // to nothing, so the default of 1 is used instead.
            engine::Vector3 s = item->getGenderSca(gender);
            if (!(s == engine::Vector3{})) return s;
        }
    }
    return {1, 1, 1};
}

void UsData::setRideMount() {
    curState->setState(4, true);
    curState->setState(2, true);
}

void UsData::setRoleShowData(const ProtoShowRole& show) {
    roleId = show.id;
    setNickname(show.name);
    gender = show.sex;
    career = show.career;
    setLvl(show.level);
    vipLv = show.vip;
    // The shown force can exceed int32, so it is held at the limit instead of wrapping to a
    // negative number.
    force = engine::safe::toIntClamped<int32_t>(static_cast<double>(show.force));
    area = show.area;
    agentCode = show.agent_code;
    serverFlag = show.server_flag;
    serverName = show.server_name;
    serverPrev = show.server_prev;
    league_id = show.league_id;
    league_pos = show.league_position;
    league_name = show.league_name;
}
