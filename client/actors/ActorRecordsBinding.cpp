// The actor records for the scripts: the data records of every actor kind, the worn-item and
// effect records, the buff record, the action bit word and the part codes. Each record class
// is constructible without arguments; derived classes carry their bases' members. Maps keyed
// by part come back as fresh tables of part -> item.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <lua.hpp>

#include "actors/ActionControl.h"
#include "actors/ActionState.h"
#include "actors/ActorsBindings.h"
#include "actors/IntKeyMapStack.h"
#include "actors/AnData.h"
#include "actors/FashionVO.h"
#include "actors/HangerEffectData.h"
#include "actors/HeroData.h"
#include "actors/HeroFashionVo.h"
#include "actors/IPlayerEqu.h"
#include "actors/JingLingAddData.h"
#include "actors/MonsterData.h"
#include "actors/MpData.h"
#include "actors/PlayerEffectData.h"
#include "actors/RoleData.h"
#include "actors/RoleDefine.h"
#include "actors/ThingData.h"
#include "actors/ThingPlayer.h"
#include "actors/UsData.h"
#include "actors/WingHangerData.h"
#include "actors/ZhanQiHanger.h"
#include "battle/BuffVo.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"
#include "protocol/messages/shared/role_fight_structures.h"
#include "protocol/runtime/ProtoMessage.h"
#include "scene/SceneBaseCreater.h"

namespace {

/// The decoded message as its class; a Lua error naming the member for anything else.
template <class M>
const M& messageOf(const std::shared_ptr<ProtoMessage>& msg, const char* member) {
    // dynamic_cast of a null pointer yields null, so a nil message and a message of another class
    // both end up in the single check below.
    const M* m = dynamic_cast<const M*>(msg.get());
    // The text joins the member name, the expected class name and what came in. A nil message ends
    // in "got nil"; one whose className() is an empty string ends in "got a message", so the
    // sentence never stops after "got".
    if (!m)
        throw std::invalid_argument(std::string(member) + ": " + M::kClassName + " expected, got " +
                                    (msg ? (*msg->className() ? msg->className() : "a message") : "nil"));
    // The reference borrows from the object msg owns and adds no ownership. It is valid only while
    // some shared_ptr holds the message, which is why the callers here pass it straight on inside
    // the same call.
    return *m;
}

/// A worn-item record as its own class, so the scripts reach its own members.
std::any equ(const MpData::Equ& e) {
    // An empty any stands for an empty slot. Without this line a null record would fall through
    // every cast to the last return and come out as an any that has a value, namely a null
    // pointer.
    if (!e) return {};
    // std::any remembers the static type put into it, so the cast result is returned and not e.
    // Each cast shares ownership with e and copies no record. A class derived from one tested here
    // has to be tested before its base, or the base's cast matches first.
    if (auto z = std::dynamic_pointer_cast<ZhanQiHanger>(e)) return z;
    if (auto f = std::dynamic_pointer_cast<FashionVO>(e)) return f;
    if (auto w = std::dynamic_pointer_cast<WingHangerData>(e)) return w;
    if (auto h = std::dynamic_pointer_cast<HeroFashionVo>(e)) return h;
    // A record of none of the four classes leaves as the plain MpData::Equ. A new worn-item class
    // needs its own cast above before scripts can reach its extra members.
    return e;
}

// Binds the root of the actor records. AnData builds on it, then MpData, UsData and RoleData on
// one branch, HeroData and MonsterData on the other. Renaming or dropping a name here therefore
// touches scripts for all of those kinds.
void bindThingData(luabind::LuaState& st) {
    using C = ThingData;
    // Many values appear twice. The underscored name, such as _dir, is bound to the member itself,
    // while dir goes through dir() and setDir(). Whatever a setter does beyond storing the value
    // is skipped under the underscored name, so the two are not interchangeable. sceneCreater
    // gives out a raw pointer, so reading it does not keep the loader alive.
    luabind::ClassBinder<ThingData>(st, "ThingData")
        .constructor<>()
        .property("roleId", &C::roleId)
        .property("objId", &C::objId)
        .property("colorId", &C::colorId)
        .property("space_id", &C::space_id)
        .property("fight_state", &C::fight_state)
        .property("camp_id", &C::camp_id)
        .property("online_time", &C::online_time)
        .property("sub_id", &C::sub_id)
        .property("px", &C::px)
        .property("py", &C::py)
        .property("pz", &C::pz)
        .property("talkFaceTarget", &C::talkFaceTarget)
        .property("spd", &C::spd)
        .property("_cid", &C::_cid)
        .property("mustShow", &C::mustShow)
        .property("canDrag", &C::canDrag)
        .property("toLand", &C::toLand)
        .property("isSummoned", &C::isSummoned)
        // 0 or less takes the common dissolve time: -inf too.
        .propertyAs<luabind::FloatOrNegInf>("lysisCountTime", &C::lysisCountTime)
        .property("aniSpeed", &C::aniSpeed)
        .property("aniSpdRate", &C::aniSpdRate)
        .property("IsUI", &C::IsUI)
        .property("rotX", &C::rotX)
        .property("rotY", &C::rotY)
        .property("rotZ", &C::rotZ)
        .property("posOffsetX", &C::posOffsetX)
        .property("posOffsetY", &C::posOffsetY)
        .property("posOffsetZ", &C::posOffsetZ)
        .property("layer", &C::layer)
        .property("arriveStop", &C::arriveStop)
        .property("hasSetDir", &C::hasSetDir)
        .property("isUIHeadInfo", &C::isUIHeadInfo)
        .property("shenbingId", &C::shenbingId)
        .property("_isShowName", &C::_isShowName)
        .property("_isShowHpBar", &C::_isShowHpBar)
        .property("_isShowBuffIcon", &C::_isShowBuffIcon)
        .property("_dir", &C::_dir)
        .property("_canBeClick", &C::_canBeClick)
        .property("_kind", &C::_kind)
        .property("_nickname", &C::_nickname)
        .property("_sceneId", &C::_sceneId)
        .property("_fightRecordId", &C::_fightRecordId)
        .property("_showShadow", &C::_showShadow)
        .property("_bPlanarShadow", &C::_bPlanarShadow)
        .property("_bShadowCasting", &C::_bShadowCasting)
        .property("_bShadowSprite", &C::_bShadowSprite)
        .property("showShadow", &C::showShadow, &C::setShowShadow)
        .property("bPlanarShadow", &C::bPlanarShadow, &C::setBPlanarShadow)
        .property("bShadowCasting", &C::bShadowCasting, &C::setBShadowCasting)
        .property("bShadowSprite", &C::bShadowSprite, &C::setBShadowSprite)
        .property("dir", &C::dir, &C::setDir)
        .property("canBeClick", &C::canBeClick, &C::setCanBeClick)
        .property("isShowName", &C::isShowName, &C::setIsShowName)
        .property("buffIdListStr", &C::buffIdListStr)
        .property("formationType", &C::formationType, &C::setFormationType)
        .property("formationPos", &C::formationPos, &C::setFormationPos)
        .property("campPosId", &C::campPosId, &C::setCampPosId)
        .property("standType", &C::standType, &C::setStandType)
        .property("isShowHpBar", &C::isShowHpBar, &C::setIsShowHpBar)
        .property("isShowBuffIcon", &C::isShowBuffIcon, &C::setIsShowBuffIcon)
        .property("kind", &C::kind, &C::setKind)
        .property("uiWaitAct", &C::uiWaitAct)
        .property("canBeAttacked", &C::canBeAttacked)
        .property("nickname", &C::nickname, &C::setNickname)
        .property("srcCid", &C::srcCid)
        .property("modelSrc", &C::modelSrc)
        .property("defaultSrcCid", &C::defaultSrcCid)
        .property("defaultModelSrc", &C::defaultModelSrc)
        .property("hangerPosOffset", &C::hangerPosOffset)
        .property("pos", &C::pos)
        .property("scale", &C::scale)
        .property("rot", &C::rot)
        .property("isDead", &C::isDead)
        .property("volume", &C::volume)
        .property("nameColor", &C::nameColor)
        .property("deadSound", &C::deadSound)
        .property("canChangeDir", &C::canChangeDir)
        .property("floder", &C::floder)
        .property("cid", &C::cid, &C::setCid)
        .property("sceneId", &C::sceneId, &C::setSceneId)
        .property("fightRecordId", &C::fightRecordId, &C::setFightRecordId)
        // Held weakly: reads as gone once the scene registry drops the loader.
        .property("sceneCreater", [](const C& d) { return d.sceneCreater().get(); })
        .method("setLookAt", &C::setLookAt)
        .end();
}

// hp runs setHp, while _hp is the bare field: with maxHp at 100, setting hp to 150 moves both to
// 150, but storing 150 in _hp alone would leave maxHp at 100. removeOneBuff has two forms because
// a member pointer carries no default argument; the one-argument form lets C++ fill in num.
void bindAnData(luabind::LuaState& st) {
    using C = AnData;
    // addTemporaryBuffId takes two to five arguments, and the meaning of the second depends on the
    // count. (7, 3) and (7, 3, true) read it as the finish round and both become
    // addTemporaryBuffId(7, 1, 3, true, false). (7, 2, 3, true) reads it as the number of layers,
    // with 3 as the finish round. The short forms pass false for isDeadHanger, yet the buff's own
    // effect can still set that flag.
    luabind::ClassBinder<AnData, ThingData>(st, "AnData")
        .constructor<>()
        .property("isSetDead", &C::isSetDead)
        .property("bianxingJid", &C::bianxingJid)
        .property("kongjuState", &C::kongjuState)
        .property("unitType", &C::unitType)
        .property("maxHp", &C::maxHp)
        .property("hudun", &C::hudun)
        .property("maxHudun", &C::maxHudun)
        .property("attack", &C::attack)
        .property("defence", &C::defence)
        .property("hit", &C::hit)
        .property("dodge", &C::dodge)
        .property("crit", &C::crit)
        .property("toughness", &C::toughness)
        .property("critAdd", &C::critAdd)
        .property("damageBonus", &C::damageBonus)
        .property("damageReduction", &C::damageReduction)
        .property("pkValue", &C::pkValue)
        .property("charm", &C::charm)
        .property("killValue", &C::killValue)
        .property("fightCreateRotation", &C::fightCreateRotation)
        .property("fighting", &C::fighting)
        .property("_hp", &C::_hp)
        .property("_fashion_id", &C::_fashion_id)
        .property("_lvl", &C::_lvl)
        .property("_formationPos", &C::_formationPos)
        .property("_formationType", &C::_formationType)
        .property("_campPosId", &C::_campPosId)
        .property("_standType", &C::_standType)
        .property("_actSpd", &C::_actSpd)
        .property("_orginPos", &C::_orginPos)
        .property("_buffDataList", &C::_buffDataList)
        .property("specialBuffTypeList", &C::specialBuffTypeList)
        .property("attrType", &C::attrType)
        .property("lvl", &C::lvl, &C::setLvl)
        .property("sky_hit", &C::sky_hit)
        .property("repelled", &C::repelled)
        .property("hurt", &C::hurt)
        .property("isFightAct", &C::isFightAct)
        .property("actSpeed", &C::actSpeed)
        .property("fashion_id", &C::fashion_id, &C::setFashion_id)
        .property("baseSkillId", &C::baseSkillId)
        .property("hp", &C::hp, &C::setHp)
        .property("orginPos", &C::orginPos)
        .property("orginPosX", &C::orginPosX)
        .property("orginPosY", &C::orginPosY)
        .property("orginPosZ", &C::orginPosZ)
        .property("isAtOrginPos", &C::isAtOrginPos)
        .property("buffCount", &C::buffCount)
        .method("addTemporaryBuffId", [](C& d, int32_t id, int32_t finish) { return d.addTemporaryBuffId(id, 1, finish, true, false); })
        .method("addTemporaryBuffId", [](C& d, int32_t id, int32_t finish, bool show) { return d.addTemporaryBuffId(id, 1, finish, show, false); })
        .method("addTemporaryBuffId", [](C& d, int32_t id, int32_t num, int32_t finish, bool show) { return d.addTemporaryBuffId(id, num, finish, show, false); })
        .method("addTemporaryBuffId", &C::addTemporaryBuffId)
        .method("removeOneBuff", [](C& d, int32_t id) { return d.removeOneBuff(id); })
        .method("removeOneBuff", [](C& d, int32_t id, int32_t num) { return d.removeOneBuff(id, num); })
        .method("removeBuffData", &C::removeBuffData)
        .method("resetBuffDataList", &C::resetBuffDataList)
        .method("findBuffVo", &C::findBuffVo)
        .method("getBuffBianXing", &C::getBuffBianXing)
        .method("getBuffCanDo", &C::getBuffCanDo)
        .method("checkIsSpecialBuffType", &C::checkIsSpecialBuffType)
        .method("getBuffIdByIdx", &C::getBuffIdByIdx)
        .method("getBuffOverlayNumByIdx", &C::getBuffOverlayNumByIdx)
        .method("getBuffFinishRoundByIdx", &C::getBuffFinishRoundByIdx)
        .method("refreshShowPos", &C::refreshShowPos)
        .end();
}

// The worn items come in two sets. _wingData and its kin read and replace the stored pointer;
// wingData, weaponVo and the like call the record's accessor on a non-const record and have no
// setter. Both sets go through equ(), so that an item arrives as its own class. A new item
// property has to do the same, or scripts see just the base members.
void bindMpData(luabind::LuaState& st) {
    using C = MpData;
    luabind::ClassBinder<MpData, AnData>(st, "MpData")
        .constructor<>()
        .constant("WING", C::WING)
        .constant("FAIRY", C::FAIRY)
        .constant("FAQI", C::FAQI)
        .constant("SPOOR", C::SPOOR)
        .constant("FASHIN_HEAD", C::FASHIN_HEAD)
        .constant("LONGMAI", C::LONGMAI)
        .constant("CLOAK", C::CLOAK)
        .constant("PUT_ON_NUM", C::PUT_ON_NUM)
        .property("pet_id", &C::pet_id)
        .property("escort_id", &C::escort_id)
        .property("comountRoleId", &C::comountRoleId)
        .property("coplayerID", &C::coplayerID)
        .property("comountConfigId", &C::comountConfigId)
        .property("comountOwner", &C::comountOwner)
        .property("transId", &C::transId)
        .property("career", &C::career)
        .property("gender", &C::gender)
        // The record always has its state word: every setter of a ride id writes into it.
        .property(
            "curState", [](const C& d) { return d.curState; },
            [](C& d, std::shared_ptr<ActionState> s) {
                // The test runs before the assignment, so a refused nil leaves the old state
                // object in place. The text follows the form of Lua's own argument errors.
                if (!s) throw std::invalid_argument("bad argument to 'curState' (ActionState expected, got nil)");
                // The record takes a share in the script's state object and not a copy of it, so
                // later changes the script makes to that object show up here too.
                d.curState = std::move(s);
            })
        .property("_mount_id", &C::_mount_id)
        .property("_fairyId", &C::_fairyId)
        .property("_faqiId", &C::_faqiId)
        .property("_fashionHeadId", &C::_fashionHeadId)
        .property("_jinglingId", &C::_jinglingId)
        .property("_longmaiId", &C::_longmaiId)
        .property("_cloakId", &C::_cloakId)
        .property("_spoorId", &C::_spoorId)
        .property("_mountsData", [](const C& d) { return equ(d._mountsData); }, [](C& d, MpData::Equ v) { d._mountsData = std::move(v); })
        .property("_weaponData", [](const C& d) { return equ(d._weaponData); }, [](C& d, MpData::Equ v) { d._weaponData = std::move(v); })
        .property("_wingData", [](const C& d) { return equ(d._wingData); }, [](C& d, MpData::Equ v) { d._wingData = std::move(v); })
        .property("_fairyData", [](const C& d) { return equ(d._fairyData); }, [](C& d, MpData::Equ v) { d._fairyData = std::move(v); })
        .property("_faqiData", [](const C& d) { return equ(d._faqiData); }, [](C& d, MpData::Equ v) { d._faqiData = std::move(v); })
        .property("_spoorData", [](const C& d) { return equ(d._spoorData); }, [](C& d, MpData::Equ v) { d._spoorData = std::move(v); })
        .property("_fashionHeadData", [](const C& d) { return equ(d._fashionHeadData); }, [](C& d, MpData::Equ v) { d._fashionHeadData = std::move(v); })
        .property("_longmaiData", [](const C& d) { return equ(d._longmaiData); }, [](C& d, MpData::Equ v) { d._longmaiData = std::move(v); })
        .property("_cloakData", [](const C& d) { return equ(d._cloakData); }, [](C& d, MpData::Equ v) { d._cloakData = std::move(v); })
        .property("weaponVo", [](C& d) { return equ(d.weaponVo()); })
        .property("mountsData", [](C& d) { return equ(d.mountsData()); })
        .property("cloakData", [](C& d) { return equ(d.cloakData()); })
        .property("wingData", [](C& d) { return equ(d.wingData()); })
        .property("fairyId", &C::fairyId, &C::setFairyId)
        .property("fairyData", [](C& d) { return equ(d.fairyData()); })
        .property("faqiId", &C::faqiId, &C::setFaqiId)
        .property("faqiData", [](C& d) { return equ(d.faqiData()); })
        .property("spoorId", &C::spoorId, &C::setSpoorId)
        .property("spoorData", [](C& d) { return equ(d.spoorData()); })
        .property("fashionHeadId", &C::fashionHeadId, &C::setFashionHeadId)
        .property("fashionHeadData", [](C& d) { return equ(d.fashionHeadData()); })
        .property("jinglingId", &C::jinglingId, &C::setJinglingId)
        .property("longmaiId", &C::longmaiId, &C::setLongmaiId)
        .property("longmaiData", [](C& d) { return equ(d.longmaiData()); })
        .property("isInComount", &C::isInComount)
        .property("isComountOwner", &C::isComountOwner)
        .property("mount_id", &C::mount_id, &C::setMount_id)
        .property("cloakId", &C::cloakId, &C::setCloakId)
        .end();
}

// The lambdas for equipList and fashionList have a deduced return type, which is a plain value, so
// each read copies the container. Entries a script adds or removes stay in its own copy, and no
// setter is bound to write the list back. In a loop, read the list once beforehand.
void bindUsData(luabind::LuaState& st) {
    using C = UsData;
    luabind::ClassBinder<UsData, MpData>(st, "UsData")
        .constructor<>()
        .property("vipLv", &C::vipLv)
        .property("area", &C::area)
        .property("agentCode", &C::agentCode)
        .property("serverFlag", &C::serverFlag)
        .property("serverName", &C::serverName)
        .property("serverPrev", &C::serverPrev)
        .property("league_id", &C::league_id)
        .property("league_pos", &C::league_pos)
        .property("league_name", &C::league_name)
        .property("pk_state", &C::pk_state)
        .property("skillBuffIcon", &C::skillBuffIcon)
        .property("onLine", &C::onLine)
        .property("profession", &C::profession)
        .property("baseName", &C::baseName)
        .property("titleId", &C::titleId)
        .property("force", &C::force)
        .property("jumpValue", &C::jumpValue)
        .property("vipType", &C::vipType)
        .property("_wing_id", &C::_wing_id)
        .property("_weapon_id", &C::_weapon_id)
        .property("_clothes_id", &C::_clothes_id)
        .property("_fashion_weapon_id", &C::_fashion_weapon_id)
        .property("_fashion_clothes_id", &C::_fashion_clothes_id)
        .property("_artifact_id", &C::_artifact_id)
        .property("_gather_state", &C::_gather_state)
        .property("_ascription_state", &C::_ascription_state)
        .property("equipList", [](const C& d) { return d.equipList; })
        .property("fashionList", [](const C& d) { return d.fashionList; })
        .property("artifact_model_id", &C::artifact_model_id)
        .property("artifact_model_src", &C::artifact_model_src)
        .property("weapon_id", &C::weapon_id, &C::setWeapon_id)
        .property("clothes_id", &C::clothes_id, &C::setClothes_id)
        .property("fashion_weapon_id", &C::fashion_weapon_id, &C::setFashion_weapon_id)
        .property("fashion_clothes_id", &C::fashion_clothes_id, &C::setFashion_clothes_id)
        .property("clothVo", &C::clothVo)
        .property("wingId", &C::wingId, &C::setWingId)
        .property("artifact_id", &C::artifact_id, &C::setArtifact_id)
        .property("gather_state", &C::gather_state, &C::setGather_state)
        .property("ascription_state", &C::ascription_state, &C::setAscription_state)
        .property("hasMount", &C::hasMount)
        .property("hasWing", &C::hasWing)
        .method("setRideMount", &C::setRideMount)
        .method("setRoleShowData",
                [](C& d, const std::shared_ptr<ProtoMessage>& show) {
                    // The class check finishes before the record's setRoleShowData is entered, so
                    // a nil or wrong message raises the error with the record unchanged. show
                    // keeps the message alive for the length of the call.
                    d.setRoleShowData(messageOf<ProtoShowRole>(show, "setRoleShowData"));
                })
        .end();
}

// Adds only the experience value and the reader of the login message to what UsData brings. The
// message is checked by messageOf in the same way as in setRoleShowData.
void bindRoleData(luabind::LuaState& st) {
    using C = RoleData;
    luabind::ClassBinder<RoleData, UsData>(st, "RoleData")
        .constructor<>()
        .property("exp", &C::exp)
        .method("readFromServerLoginInfo",
                [](C& d, const std::shared_ptr<ProtoMessage>& msg) {
                    d.readFromServerLoginInfo(messageOf<Proto80101001>(msg, "readFromServerLoginInfo"));
                })
        .end();
}

// HeroData extends AnData directly, beside MpData and not below it. A hero therefore has buffs and
// combat values but no curState, mount_id or wingData, and needs its own career and gender here.
// Scripts that handle both kinds cannot count on the MpData names.
void bindHeroData(luabind::LuaState& st) {
    using C = HeroData;
    // The lambda converts flashColor() to engine::Color, so the binding sees that type and not the
    // accessor's own. fashionList is read as a copy and has no setter, as in UsData.
    luabind::ClassBinder<HeroData, AnData>(st, "HeroData")
        .constructor<>()
        .property("fashionList", [](const C& d) { return d.fashionList; })
        .method("resetDefaultSrc", &C::resetDefaultSrc)
        .property("camp", &C::camp, &C::setCamp)
        .property("career", &C::career)
        .property("star", &C::star, &C::setStar)
        .property("heroId", &C::heroId)
        .property("gender", &C::gender)
        .property("fashionVo", &C::fashionVo)
        .property("showFlash", &C::showFlash)
        .property("flashColor", [](C& d) { return engine::Color(d.flashColor()); })
        .property("flashWidth", &C::flashWidth)
        .end();
}

// A monster is bound on top of HeroData, so it also carries star, camp and the flash properties;
// only monsterType and isBoss are its own.
void bindMonsterData(luabind::LuaState& st) {
    using C = MonsterData;
    luabind::ClassBinder<MonsterData, HeroData>(st, "MonsterData")
        .constructor<>()
        .property("monsterType", &C::monsterType)
        .property("isBoss", &C::isBoss)
        .end();
}

// A standalone record with no actor base. Its px, py and pz merely share their names with those of
// ThingData, so it cannot stand in where an actor record is expected.
void bindJingLingAddData(luabind::LuaState& st) {
    using C = JingLingAddData;
    luabind::ClassBinder<JingLingAddData>(st, "JingLingAddData")
        .constructor<>()
        .property("ownerId", &C::ownerId)
        .property("sharpId", &C::sharpId)
        .property("px", &C::px)
        .property("py", &C::py)
        .property("pz", &C::pz)
        .property("selfId", &C::selfId)
        .end();
}

// Scripts meet this class in two places: as curState of an MpData and as the elements of
// ActionControl's states. A change to the names bound here shows in both.
void bindActionState(luabind::LuaState& st) {
    using C = ActionState;
    luabind::ClassBinder<ActionState>(st, "ActionState")
        .constructor<>()
        .property("value", &C::value)
        .property("endTime", &C::endTime)
        .method("getState", &C::getState)
        .method("setState", &C::setState)
        .method("reset", &C::reset)
        .end();
}

void bindActionControl(luabind::LuaState& st) {
    using C = ActionControl;
    // states is copied into a vector of shared pointers, so the list belongs to the script while
    // its elements are the control's live ActionState objects. Setting a value on an element
    // changes the control; replacing or removing an entry in the list does not. The second
    // constructor form takes the owning player and builds the control with make_shared, so it is
    // under shared ownership from the start.
    luabind::ClassBinder<ActionControl>(st, "ActionControl")
        .constructor<>()
        .constructorFunction([](std::shared_ptr<ThingPlayer> owner) { return std::make_shared<C>(owner); })
        .property("states", [](const C& c) { return std::vector<std::shared_ptr<ActionState>>(c.states.begin(), c.states.end()); })
        .method("setActionState", &C::setActionState)
        .method("disableActionState", &C::disableActionState)
        .method("isDoingAction", &C::isDoingAction)
        .method("getCanDoAction", &C::getCanDoAction)
        .method("clean", &C::clean)
        .end();
}

// No constructor is bound: scripts obtain a record through createBuffVo, the same call
// AnData::addTemporaryBuffId uses.
void bindBuffVo(luabind::LuaState& st) {
    using C = BuffVo;
    // getBuffVo accepts nil for the list and turns it into a null pointer; otherwise it passes the
    // address of the list inside the optional, which lives only until the lambda returns. sort
    // receives its list by value and works on that copy, so the order has to be taken from the
    // result.
    luabind::ClassBinder<BuffVo>(st, "BuffVo")
        .constant("maxIdleNum", C::maxIdleNum)
        .function("createBuffVo", &C::createBuffVo)
        .function("getBuffVo", [](std::optional<BuffVo::List> l, int32_t id) { return C::getBuffVo(l ? &*l : nullptr, id); })
        .function("sort", [](BuffVo::List l) { return C::sort(l); })
        .property("buffId", &C::buffId)
        .property("overlayNum", &C::overlayNum)
        .property("finishRound", &C::finishRound)
        .property("bShowHanger", &C::bShowHanger)
        .property("isSpecial", &C::isSpecial)
        .property("isDeadHanger", &C::isDeadHanger)
        .property("hangerId", &C::hangerId)
        .property("buffType", &C::buffType)
        .property("canMove", &C::canMove)
        .property("canAttack", &C::canAttack)
        .property("canShowHurt", &C::canShowHurt)
        .property("bStopPlayAct", &C::bStopPlayAct)
        .property("bPetrified", &C::bPetrified)
        .property("bianxingJid", &C::bianxingJid)
        .property("show_sort", &C::show_sort)
        .property("addAct", &C::addAct)
        .property("showBonesList", &C::showBonesList)
        .property("withoutSpecialList", &C::withoutSpecialList)
        .end();
}

// The common base of the four worn-item classes below. No constructor is bound, so scripts meet it
// through the derived classes or through a record that equ() passes on as the base. It has to be
// bound ahead of those four.
void bindIPlayerEqu(luabind::LuaState& st) {
    using C = IPlayerEqu;
    luabind::ClassBinder<IPlayerEqu>(st, "IPlayerEqu")
        .method("getFloder", &C::getFloder)
        .method("getModelFile", &C::getModelFile)
        .method("getModelId", &C::getModelId)
        .method("getNormalHangPoint", &C::getNormalHangPoint)
        .method("getFightHangPoint", &C::getFightHangPoint)
        .property("noAngry", &C::noAngry)
        .property("exEffectList", &C::exEffectList)
        .property("putOnType", &C::putOnType, &C::setPutOnType)
        .end();
}

// Placement comes in pairs, one for normal and one for fight. The singular getNormalHangPoint and
// getFightHangPoint come from IPlayerEqu, but the plural forms are bound only here, so a script
// can call them only on an item that equ() has handed out as a FashionVO.
void bindFashionVO(luabind::LuaState& st) {
    using C = FashionVO;
    luabind::ClassBinder<FashionVO, IPlayerEqu>(st, "FashionVO")
        .constructor<int32_t>()
        .property("fashionId", &C::fashionId)
        .method("getNormalHangPoints", &C::getNormalHangPoints)
        .method("getFightHangPoints", &C::getFightHangPoints)
        .method("getNormalPos", &C::getNormalPos)
        .method("getFightPos", &C::getFightPos)
        .method("getNormalRot", &C::getNormalRot)
        .method("getFightRot", &C::getFightRot)
        .method("getNormalSca", &C::getNormalSca)
        .method("getFightSca", &C::getFightSca)
        .end();
}

// The id is 64 bits wide here and 32 bits in FashionVO. 3000000000 fits this constructor but lies
// beyond 2147483647, the largest int32_t, so large ids cannot be moved from one class to the
// other.
void bindHeroFashionVo(luabind::LuaState& st) {
    using C = HeroFashionVo;
    luabind::ClassBinder<HeroFashionVo, IPlayerEqu>(st, "HeroFashionVo")
        .constructor<int64_t>()
        .property("fashionId", &C::fashionId)
        .end();
}

// The constructor needs both integers; no shorter form is bound. Scripts look members up by these
// exact strings, so localposion and localrotion keep their spelling, which ZhanQiHanger shares,
// unless every script using them changes too.
void bindWingHangerData(luabind::LuaState& st) {
    using C = WingHangerData;
    luabind::ClassBinder<WingHangerData, IPlayerEqu>(st, "WingHangerData")
        .constructor<int32_t, int32_t>()
        .property("itemId", &C::itemId)
        .property("gender", &C::gender)
        .property("localscale", &C::localscale)
        .property("localposion", &C::localposion)
        .property("localrotion", &C::localrotion)
        .end();
}

// Two constructor functions differ in the type of the first argument: (5, 1) is meant for the
// int32_t form and ("abc", 1) for the string form. Each forwards its own type to make_shared,
// which picks the matching C++ constructor. The second integer is required in both.
void bindZhanQiHanger(luabind::LuaState& st) {
    using C = ZhanQiHanger;
    luabind::ClassBinder<ZhanQiHanger, IPlayerEqu>(st, "ZhanQiHanger")
        .constructorFunction([](int32_t s, int32_t g) { return std::make_shared<ZhanQiHanger>(s, g); })
        .constructorFunction([](const std::string& s, int32_t g) { return std::make_shared<ZhanQiHanger>(s, g); })
        .property("shapeStr", &C::shapeStr)
        .property("gender", &C::gender)
        .property("actOffset", &C::actOffset)
        .method("getNameOffset", &C::getNameOffset)
        .property("hideShader", &C::hideShader)
        .property("isPermanent", &C::isPermanent)
        .method("checkStateAction", &C::checkStateAction)
        .property("localscale", &C::localscale)
        .property("localposion", &C::localposion)
        .property("localrotion", &C::localrotion)
        .end();
}

// No constructor is bound, unlike HangerEffectData: instances come from createVo, and returnVo is
// the matching call for handing one back.
void bindPlayerEffectData(luabind::LuaState& st) {
    using C = PlayerEffectData;
    luabind::ClassBinder<PlayerEffectData>(st, "PlayerEffectData")
        .constant("maxIdleNum", C::maxIdleNum)
        .function("createVo", &C::createVo)
        .function("returnVo", &C::returnVo)
        .property("srcId", &C::srcId, &C::setSrcId)
        .property("hasConfigData", &C::hasConfigData)
        .property("leftTime", &C::leftTime)
        .property("pos", &C::pos)
        .property("rot", &C::rot)
        .property("sca", &C::sca)
        .property("type", &C::type)
        .property("isUI", &C::isUI)
        .end();
}

// The constructor argument is an optional string, so nil reaches C++ as nullopt, which is distinct
// from an empty string. srcId can still be set afterwards through setSrcId.
void bindHangerEffectData(luabind::LuaState& st) {
    using C = HangerEffectData;
    luabind::ClassBinder<HangerEffectData>(st, "HangerEffectData")
        .constructor<std::optional<std::string>>()
        .property("srcId", &C::srcId, &C::setSrcId)
        .property("hasConfigData", &C::hasConfigData)
        .property("leftTime", &C::leftTime)
        .property("pos", &C::pos)
        .property("rot", &C::rot)
        .property("sca", &C::sca)
        .property("layer", &C::layer)
        .end();
}

// Binds constants only, with no constructor and no members. The values are taken from the C++
// class, so both sides share one definition and a changed value needs no edit here.
void bindRoleDefine(luabind::LuaState& st) {
    using C = RoleDefine;
    luabind::ClassBinder<RoleDefine>(st, "RoleDefine")
        .constant("PART_CLOTH", C::PART_CLOTH)
        .constant("PART_WEAPON", C::PART_WEAPON)
        .constant("MALE", C::MALE)
        .constant("FEMALE", C::FEMALE)
        .end();
}

// Each base is bound before the classes that name it: ThingData, AnData, MpData, UsData, RoleData,
// and likewise HeroData before MonsterData. Keep that when adding a class by placing its call
// below that of its base. A new bind function has no effect until it is called here.
void bindAll(luabind::LuaState& st) {
    bindThingData(st);
    bindAnData(st);
    bindMpData(st);
    bindUsData(st);
    bindRoleData(st);
    bindHeroData(st);
    bindMonsterData(st);
    bindJingLingAddData(st);
    bindActionState(st);
    bindActionControl(st);
    bindBuffVo(st);
    bindIPlayerEqu(st);
    bindFashionVO(st);
    bindHeroFashionVo(st);
    bindWingHangerData(st);
    bindZhanQiHanger(st);
    bindPlayerEffectData(st);
    bindHangerEffectData(st);
    bindRoleDefine(st);
}

}  // namespace

// Registers a single step under the name ActorRecords and binds no class itself. bindAll is handed
// over as a function and gets its LuaState when the step is run, so all the records are bound
// together and in the order given above.
void ActorRecordsBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"ActorRecords", {}, bindAll}); }
