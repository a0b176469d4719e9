/*
 * Keeps actors in groups, one ThingMap for each pair of scene id and fight id, and carries out
 * script and scene commands on them. The functions that make an actor give it its record and file
 * it in a group; look-ups and commands then reach it by scene, fight and actor id. On the look-up
 * path a scene below 1 or a fight below 0 is replaced by the current one from Scene3DManager.
 * Beside the groups, the class keeps a list of hidden ids under the same keys, and the camera
 * effects by cid.
 */
#include "actors/ThingUtil.h"

#include <algorithm>
#include <type_traits>
#include <cmath>

#include "actors/AnData.h"
#include "actors/AnKind.h"
#include "actors/CamEffectItem.h"
#include "actors/ConstructionPlayer.h"
#include "actors/HexagonMapGrid.h"
#include "actors/HexagonMapGridData.h"
#include "actors/MoveCompleteCallBackAction.h"
#include "actors/AnimalPlayer.h"
#include "actors/NpcPlayer.h"
#include "battle/EffectManager.h"
#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "actors/RolePlayer.h"
#include "actors/SceneEffect.h"
#include "actors/SceneEffectData.h"
#include "actors/SceneLevelNode.h"
#include "actors/SceneLevelNodeData.h"
#include "actors/StructureData.h"
#include "actors/ThingMap.h"
#include "actors/ThingPlayer.h"
#include "actors/TimeSpaceRaceData.h"
#include "actors/TimeSpaceRacePlayer.h"
#include "actors/UserPlayer.h"
#include "actors/UsData.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "luabind/Contained.h"
#include "luabind/LuaState.h"
#include "scene/Scene3DManager.h"
#include "scene/camera/CameraControl.h"
#include "script/BodilyConfigData.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "script/views/SceneConfigData.h"

namespace {

// Has a single bit set, 1 << 9, and is the mask given to the picking ray in onMouseDown.
constexpr int kPickMask = 512;
// Added to a role id to get the id of a second actor that is shown and hidden along with the role:
// role 42 leads to actor 10000000042. The sum does not fit in 32 bits, so these ids must stay
// int64_t.
constexpr int64_t kSpiritOffset = 10'000'000'000LL;

// Null while the script manager or its state does not exist, which callers check before any script
// call. The state belongs to the manager; use the pointer at once and do not keep it.
luabind::LuaState* luaState() {
    auto* lm = LuaManager::getInstance();
    return lm && lm->lua ? lm->lua.get() : nullptr;
}

// The cast gives null when the table is missing or of another type, so the caller sees the same
// null as for a missing record.
std::shared_ptr<BodilyConfigStruct> bodily(const std::string& srcCid) {
    auto cfg = std::dynamic_pointer_cast<BodilyConfigData>(ConfigManager::getInstance()->getConfig("bodily"));
    return cfg ? cfg->getConfig(srcCid) : nullptr;
}

}  // namespace

ThingUtil* ThingUtil::instance() { return &engine::Singletons::get<ThingUtil>(); }

// Builds the key shared by thingMapDic and hideDic; scene 3 and fight 70 give "3_70". The
// separator matters: without it scene 1 with fight 23 and scene 12 with fight 3 would both be
// "123". Ids are used as given, so defaults must be filled in beforehand.
std::string ThingUtil::key(int32_t sceneId, int64_t fightId) {
    return std::to_string(sceneId) + "_" + std::to_string(fightId);
}

// Changes the arguments in place, each on its own: (5, -1) becomes scene 5 with the current fight,
// and (0, 7) the current scene with fight 7. The limits differ on purpose of the ranges: scene 0
// means current, while fight 0 is a real id and is kept.
void ThingUtil::defaultIds(int32_t& sceneId, int64_t& fightId) {
    auto* sm = Scene3DManager::instance();
    if (sceneId < 1) sceneId = sm->curShowSceneId();
    if (fightId < 0) fightId = sm->curFightRecordId();
}

// Takes the ids literally and never creates a group, so it suits ids that come from a record
// already filed.
std::shared_ptr<ThingMap> ThingUtil::group(int32_t sceneId, int64_t fightId) const {
    auto it = thingMapDic.find(key(sceneId, fightId));
    return it == thingMapDic.end() ? nullptr : it->second;
}

// Fills in the defaults on its own copies, so the caller's ids stay as they were. A caller that
// also needs the real ids, for example to build a hideDic key, has to call defaultIds itself.
std::shared_ptr<ThingMap> ThingUtil::getThingMap(int32_t sceneId, int64_t fightId) const {
    defaultIds(sceneId, fightId);
    return group(sceneId, fightId);
}

// Null stands for both a missing group and a missing actor; callers do not tell the two apart.
std::shared_ptr<ThingPlayer> ThingUtil::find(int32_t sceneId, int64_t fightId, int64_t id) const {
    auto g = getThingMap(sceneId, fightId);
    return g ? g->get(id) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Registration

void ThingUtil::add(int32_t sceneId, int64_t fightId, const std::shared_ptr<ThingPlayer>& actor) {
    // An actor without a record cannot be filed, and a disposed one is not taken back into a
    // group. Both are passed over silently.
    if (!actor || !actor->data() || actor->isDisposed()) return;
    // The record has to carry the ids of the group it is filed in, because removeThing later finds
    // the group from the record. If they differed, that removal would look in another group and
    // this one would keep its entry.
    actor->data()->setSceneId(sceneId);
    actor->data()->setFightRecordId(fightId);
    // The index operator creates an empty slot the first time a key is used, which is why the
    // pointer is checked and filled before the actor goes in.
    auto& g = thingMapDic[key(sceneId, fightId)];
    if (!g) g = std::make_shared<ThingMap>();
    g->add(actor);
}

// Files the actor under the ids its record already holds, without filling in defaults, so the
// record must carry its real scene and fight before this call.
void ThingUtil::add(const std::shared_ptr<ThingPlayer>& actor) {
    if (!actor || !actor->data() || actor->isDisposed()) return;
    auto& g = thingMapDic[key(actor->data()->sceneId(), actor->data()->fightRecordId())];
    if (!g) g = std::make_shared<ThingMap>();
    g->add(actor);
}

// The last step of making an actor. The record is attached first because add refuses an actor
// without one. The defaults are then worked out on local copies, and add writes them back, so a
// record that came with scene 0 and fight -1 ends up with the current ids. The data must not be
// null; callers check that.
void ThingUtil::registerMade(const std::shared_ptr<ThingPlayer>& actor, const std::shared_ptr<ThingData>& data) {
    actor->setData(data);
    int32_t sceneId = data->sceneId();
    int64_t fightId = data->fightRecordId();
    defaultIds(sceneId, fightId);
    add(sceneId, fightId, actor);
}

// Only creates the actor; the caller still has to attach the record through registerMade. When an
// AnimalPlayer is asked for, a record of kind PLAYER gets a UserPlayer instead. Null data gives
// null.
template <class T>
std::shared_ptr<T> ThingUtil::addFighter(const std::shared_ptr<AnData>& data,
                                         const std::shared_ptr<engine::SceneObject>& parent) {
    if (!data) return nullptr;
    // Compiled only for AnimalPlayer, since a UserPlayer pointer can be returned as that type. For
    // NpcPlayer the kind of the record is not looked at.
    if constexpr (std::is_same_v<T, AnimalPlayer>) {
        if (data->kind() == AnKind::PLAYER) return ThingPlayer::create<UserPlayer>(parent);
    }
    return ThingPlayer::create<T>(parent);
}

std::shared_ptr<AnimalPlayer> ThingUtil::addAnimal(const std::shared_ptr<AnData>& data, bool show) {
    auto p = addFighter<AnimalPlayer>(data, nullptr);
    if (!p) return nullptr;
    registerMade(p, data);
    // Set after registration, so that the actor already has its record and its group when it is
    // shown or hidden.
    p->setActive(show);
    return p;
}

std::shared_ptr<AnimalPlayer> ThingUtil::addAnimal(const std::shared_ptr<AnData>& data,
                                                   const std::shared_ptr<engine::SceneObject>& parent, bool gray) {
    auto p = addFighter<AnimalPlayer>(data, parent);
    if (!p) return nullptr;
    // Set before registerMade, so the gray state is already in place when setData runs.
    p->setGray(gray);
    registerMade(p, data);
    return p;
}

std::shared_ptr<AnimalPlayer> ThingUtil::addAnimalAndMoveFun(const std::shared_ptr<AnData>& data,
                                                             const std::shared_ptr<luabind::LuaValueRef>& table,
                                                             const std::shared_ptr<luabind::LuaValueRef>& fn) {
    auto p = addFighter<AnimalPlayer>(data, nullptr);
    if (!p) return nullptr;
    // The callback is attached before the record, so it is present when setData runs. Without a
    // function no action is set at all, which is how the plain add functions reuse the callback
    // path.
    if (fn) p->setActionVo(std::make_shared<MoveCompleteCallBackAction>(table, fn, false));
    registerMade(p, data);
    return p;
}

std::shared_ptr<NpcPlayer> ThingUtil::addNpc(const std::shared_ptr<AnData>& data) {
    auto p = addFighter<NpcPlayer>(data, nullptr);
    if (p) registerMade(p, data);
    return p;
}

// Changes the kind in the caller's own record, and the change stays there after the call. Null
// data passes through and comes back as null from addNpc.
std::shared_ptr<NpcPlayer> ThingUtil::addTownAI(const std::shared_ptr<AnData>& data) {
    if (data) data->setKind(AnKind::NPC);
    return addNpc(data);
}

void ThingUtil::addSceneEffect(int32_t sceneId, int64_t fightId, const std::string& effId, int32_t x, int32_t y,
                               int32_t z, int64_t roleId) {
    // The ids go straight to EffectManager and not through getThingMap, so the defaults have to be
    // filled in here.
    defaultIds(sceneId, fightId);
    EffectManager::getInstance()->playActionEffect(sceneId, fightId, effId, x, y, z, nullptr, roleId, 0, -1, -1, -1,
                                                   nullptr, 0, 0, 0, nullptr, -1, -1);
}

std::shared_ptr<HexagonMapGrid> ThingUtil::addHexagonMapGrid(const std::shared_ptr<HexagonMapGridData>& data) {
    if (!data) return nullptr;
    auto p = ThingPlayer::create<HexagonMapGrid>();
    registerMade(p, data);
    return p;
}

std::shared_ptr<ConstructionPlayer> ThingUtil::addConstruction(const std::shared_ptr<StructureData>& data, bool gray) {
    if (!data) return nullptr;
    auto p = ThingPlayer::create<ConstructionPlayer>();
    // Here the record is attached ahead of setGray, the other way round from addAnimal.
    // registerMade attaches the same record again, so setData of this class must accept being
    // called twice with one record.
    p->setData(data);
    p->setGray(gray);
    registerMade(p, data);
    return p;
}

std::shared_ptr<SceneEffect> ThingUtil::addSceneEffect(const std::shared_ptr<SceneEffectData>& data, bool bShow) {
    if (!data) return nullptr;
    auto p = ThingPlayer::create<SceneEffect>();
    registerMade(p, data);
    p->setActive(bShow);
    return p;
}

std::shared_ptr<SceneLevelNode> ThingUtil::addSceneLevelNode(const std::shared_ptr<SceneLevelNodeData>& data) {
    if (!data) return nullptr;
    auto p = ThingPlayer::create<SceneLevelNode>();
    registerMade(p, data);
    return p;
}

std::shared_ptr<UserPlayer> ThingUtil::addUser(const std::shared_ptr<UsData>& data) {
    return addUserAndMoveFun(data, nullptr, nullptr);
}

std::shared_ptr<RolePlayer> ThingUtil::addRole(const std::shared_ptr<RoleData>& data) {
    return addRoleAndMoveFun(data, nullptr, nullptr);
}

// Shared by the user and role functions. The actor class is fixed by T, so unlike addFighter it
// does not look at the record's kind.
template <class T>
std::shared_ptr<T> ThingUtil::addWithMoveFun(const std::shared_ptr<ThingData>& data,
                                            const std::shared_ptr<luabind::LuaValueRef>& table,
                                            const std::shared_ptr<luabind::LuaValueRef>& fn) {
    if (!data) return nullptr;
    auto p = ThingPlayer::create<T>();
    if (fn) p->setActionVo(std::make_shared<MoveCompleteCallBackAction>(table, fn, false));
    registerMade(p, data);
    return p;
}

std::shared_ptr<UserPlayer> ThingUtil::addUserAndMoveFun(const std::shared_ptr<UsData>& data,
                                                         const std::shared_ptr<luabind::LuaValueRef>& table,
                                                         const std::shared_ptr<luabind::LuaValueRef>& fn) {
    return addWithMoveFun<UserPlayer>(data, table, fn);
}

std::shared_ptr<RolePlayer> ThingUtil::addRoleAndMoveFun(const std::shared_ptr<RoleData>& data,
                                                         const std::shared_ptr<luabind::LuaValueRef>& table,
                                                         const std::shared_ptr<luabind::LuaValueRef>& fn) {
    return addWithMoveFun<RolePlayer>(data, table, fn);
}

std::shared_ptr<TimeSpaceRacePlayer> ThingUtil::addTimeSpaceRacePlayer(const std::shared_ptr<TimeSpaceRaceData>& data) {
    if (!data) return nullptr;
    auto p = ThingPlayer::create<TimeSpaceRacePlayer>();
    registerMade(p, data);
    return p;
}

// ---------------------------------------------------------------------------------------
// Look-ups

std::optional<std::vector<int64_t>> ThingUtil::getSceneThingIds(int32_t sceneId, int64_t fightId) const {
    auto g = getThingMap(sceneId, fightId);
    // No value means there is no such group; a group without actors gives an empty list. What is
    // returned is a copy, so the caller may add or remove actors while walking through it.
    if (!g) return std::nullopt;
    return g->thingIds;
}

std::optional<std::unordered_map<int64_t, std::shared_ptr<ThingPlayer>>> ThingUtil::getAllSceneThings(
    int32_t sceneId, int64_t fightId) const {
    auto g = getThingMap(sceneId, fightId);
    if (!g) return std::nullopt;
    // The copy shares ownership of the actors, so they stay in memory while it is held, even if
    // they leave the group.
    return g->thingDic;
}

std::shared_ptr<ThingPlayer> ThingUtil::getThingById(int32_t sceneId, int64_t fightId, int64_t id) const {
    return find(sceneId, fightId, id);
}

bool ThingUtil::hasThingById(int32_t sceneId, int64_t fightId, int64_t id) const {
    return find(sceneId, fightId, id) != nullptr;
}

std::shared_ptr<ThingPlayer> ThingUtil::getThingByObjId(int32_t sceneId, int64_t fightId, int64_t objId) const {
    auto g = getThingMap(sceneId, fightId);
    return g ? g->getThingByObjId(objId) : nullptr;
}

int32_t ThingUtil::getSurviveNum(int32_t sceneId, int64_t fightId, int32_t side) const {
    auto g = getThingMap(sceneId, fightId);
    // A missing group counts as 0, the same answer as a side with no survivors.
    return g ? g->getSurviveNum(side) : 0;
}

int64_t ThingUtil::getSurviveHp(int32_t sceneId, int64_t fightId, int32_t side) const {
    auto g = getThingMap(sceneId, fightId);
    return g ? g->getSurviveHp(side) : 0;
}

int32_t ThingUtil::getFrontOrBackFormationPos(int32_t sceneId, int64_t fightId, int32_t side, bool back) const {
    auto g = getThingMap(sceneId, fightId);
    return g ? g->getFrontOrBackFormationPos(side, back) : 0;
}

float ThingUtil::getThingDir(int32_t sceneId, int64_t fightId, int64_t id) const {
    auto p = find(sceneId, fightId, id);
    return p ? p->direction() : 0.0f;
}

// The angle in the ground plane from the actor to the point, counted from the x axis towards z,
// between -180 and 180. With the actor at (0, 0), the point (1, 1) gives 45, (0, -1) gives -90,
// and (2, 1) gives 26 from 26.57. A missing actor gives 0, as does a point at the actor's own
// position.
int32_t ThingUtil::getThingFaceAngle(int32_t sceneId, int64_t fightId, int64_t id, float x, float z) const {
    auto p = find(sceneId, fightId, id);
    if (!p) return 0;
    const auto c = p->currentPoint();
    // Whole degrees toward zero; a position that is no number gives 0.
    return engine::safe::toIntClamped<int32_t>(std::atan2(z - c.z, x - c.x) * 180.0 / M_PI);
}

float ThingUtil::getThingObjId(int32_t sceneId, int64_t fightId, int64_t id) const {
    auto p = find(sceneId, fightId, id);
    return p && p->data() ? static_cast<float>(p->data()->objId) : 0.0f;
}

// Both the actor and its record must be of the animal types; if either cast fails the answer is 0.
float ThingUtil::getThingBaseSkillId(int32_t sceneId, int64_t fightId, int64_t id) const {
    auto p = findAnimal(sceneId, fightId, id);
    auto d = p ? std::dynamic_pointer_cast<AnData>(p->data()) : nullptr;
    return d ? static_cast<float>(d->baseSkillId()) : 0.0f;
}

// Tells whether hidePlayer listed the id, not whether the actor is active: hideScenePlayer
// deactivates actors without listing them. The defaults are filled in here because hideDic is read
// directly.
bool ThingUtil::isHidingItem(int32_t sceneId, int64_t fightId, int64_t id) const {
    defaultIds(sceneId, fightId);
    auto it = hideDic.find(key(sceneId, fightId));
    return it != hideDic.end() && std::find(it->second.begin(), it->second.end(), id) != it->second.end();
}

// Center and size are used together or replaced together, so a bad number in one also drops the
// other. A missing record gives the default silently, while a record with a NaN or infinite
// component is logged as well.
ThingUtil::BodilyBox ThingUtil::getBodilyBox(const std::string& srcCid) {
    const BodilyBox fallback{BodilyConfigStruct::DEFAULT_CENTER, BodilyConfigStruct::DEFAULT_SIZE};
    auto b = bodily(srcCid);
    if (!b) return fallback;
    const BodilyBox box{b->center(), b->size()};
    const auto finite = [](const engine::Vector3& v) {
        return engine::safe::finite(v.x) && engine::safe::finite(v.y) && engine::safe::finite(v.z);
    };
    if (finite(box.center) && finite(box.size)) return box;
    LogManager::LogError("bodily record of \"" + srcCid + "\" is not finite; the default picking box is used", false);
    return fallback;
}

// Size and center both come through getBodilyBox, so they agree on whether the default box
// applies.
engine::Vector3 ThingUtil::getBodilySize(const std::string& srcCid) { return getBodilyBox(srcCid).size; }

engine::Vector3 ThingUtil::getBodilyCenter(const std::string& srcCid) { return getBodilyBox(srcCid).center; }

// ---------------------------------------------------------------------------------------
// Commands on one actor

void ThingUtil::setThingPos(int32_t sceneId, int64_t fightId, int64_t id, float x, float y, float z, bool toLand) {
    if (auto p = find(sceneId, fightId, id)) p->setPosPoint(x, y, z, toLand);
}

void ThingUtil::setThingDir(int32_t sceneId, int64_t fightId, int64_t id, float dir) {
    if (auto p = find(sceneId, fightId, id)) p->setDirection(dir);
}

void ThingUtil::resetTargetDir(int32_t sceneId, int64_t fightId, const std::string& id, float dir) {
    // The id arrives as text here; text that does not parse as an id leaves everything unchanged.
    auto v = ThingMap::parseId(id);
    if (!v) return;
    setThingDir(sceneId, fightId, *v, dir);
}

// Turns the actor towards the point and returns the angle it was given, in whole degrees because
// it comes from getThingFaceAngle. An actor at (0, 0) and a point at (0, 5) give 90. A returned 0
// can also mean that the actor was not found.
float ThingUtil::setThingFaceToTarget(int32_t sceneId, int64_t fightId, int64_t id, float x, float z) {
    auto p = find(sceneId, fightId, id);
    if (!p) return 0;
    const auto angle = static_cast<float>(getThingFaceAngle(sceneId, fightId, id, x, z));
    p->setDirection(angle);
    return angle;
}

void ThingUtil::setGrayById(int32_t sceneId, int64_t fightId, int64_t id, bool gray) {
    if (auto p = find(sceneId, fightId, id)) p->setGray(gray);
}

void ThingUtil::setThingSelectState(int32_t sceneId, int64_t fightId, int64_t id, bool flag) {
    if (auto p = find(sceneId, fightId, id)) p->setSelected(flag);
}

// Also null when the id belongs to an actor of a class that is not derived from AnimalPlayer, so
// the commands built on it pass over such actors silently.
std::shared_ptr<AnimalPlayer> ThingUtil::findAnimal(int32_t sceneId, int64_t fightId, int64_t id) const {
    return std::dynamic_pointer_cast<AnimalPlayer>(find(sceneId, fightId, id));
}

bool ThingUtil::setAnimalMoveTo(int32_t sceneId, int64_t fightId, int64_t id, float x, float y, float z) {
    auto p = findAnimal(sceneId, fightId, id);
    return p && p->moveTo(x, y, z, nullptr);
}

bool ThingUtil::setAnimalMoveTo(int32_t sceneId, int64_t fightId, int64_t id, float x, float y, float z,
                                const std::shared_ptr<luabind::LuaValueRef>& table,
                                const std::shared_ptr<luabind::LuaValueRef>& fn, bool single) {
    auto p = findAnimal(sceneId, fightId, id);
    // The callback object is made only when the actor exists, since the right side is not
    // evaluated otherwise.
    return p && p->moveTo(x, y, z, std::make_shared<MoveCompleteCallBackAction>(table, fn, single));
}

void ThingUtil::setAnimalAction(int32_t sceneId, int64_t fightId, int64_t id,
                                const std::shared_ptr<luabind::LuaValueRef>& table,
                                const std::shared_ptr<luabind::LuaValueRef>& fn, bool single) {
    // Both parts are needed. An incomplete pair leaves the actor's present action in place and
    // does not clear it.
    if (!table || !fn) return;
    if (auto p = findAnimal(sceneId, fightId, id))
        p->setActionVo(std::make_shared<MoveCompleteCallBackAction>(table, fn, single));
}

void ThingUtil::setAnimalStopMove(int32_t sceneId, int64_t fightId, int64_t id, bool now) {
    if (auto p = findAnimal(sceneId, fightId, id)) p->stopMove(now);
}

void ThingUtil::updateAniHealthChange(int32_t sceneId, int64_t fightId, int64_t id, int32_t hurtType, int64_t change,
                                      int64_t health) {
    if (auto p = findAnimal(sceneId, fightId, id)) p->updateHealthChange(hurtType, change, health);
}

void ThingUtil::updateAniHealth(int32_t sceneId, int64_t fightId, int64_t id, int64_t health) {
    if (auto p = findAnimal(sceneId, fightId, id)) p->updateHealth(health);
}

void ThingUtil::showAniInjury(int32_t sceneId, int64_t fightId, int64_t id) {
    if (auto p = findAnimal(sceneId, fightId, id)) p->showInjuryAction();
}

void ThingUtil::removeThing(const std::shared_ptr<ThingPlayer>& actor) {
    if (!actor) return;
    // Without a record there are no ids to find a group by, so the actor is disposed directly.
    if (!actor->data()) {
        actor->dispose();
        return;
    }
    // Uses the record's ids as they are, which add stored when it filed the actor. If that group
    // does not exist, the actor is still disposed.
    if (auto g = group(actor->data()->sceneId(), actor->data()->fightRecordId())) g->remove(actor);
    else actor->dispose();
}

void ThingUtil::removeThing(int32_t sceneId, int64_t fightId, int64_t id) {
    if (auto g = getThingMap(sceneId, fightId)) g->remove(id);
}

// Passes the visibility of a player on to two related actors: the one with pet_id and the one at
// roleId plus kSpiritOffset. Other kinds of actor are left alone, and a related actor that is not
// in the group is skipped.
void ThingUtil::showHidePetAndSpirit(const std::shared_ptr<ThingPlayer>& p, int32_t sceneId, int64_t fightId,
                                     bool show) {
    auto d = p->data();
    if (!d || (d->kind() != AnKind::PLAYER && d->kind() != AnKind::USER)) return;
    // The kind alone is not enough, because pet_id and roleId are read from UsData.
    auto us = std::dynamic_pointer_cast<UsData>(d);
    if (!us) return;
    for (int64_t id : {us->pet_id, us->roleId + kSpiritOffset})
        if (auto other = find(sceneId, fightId, id)) other->setActive(show);
}

void ThingUtil::hidePlayer(int32_t sceneId, int64_t fightId, int64_t id) {
    // Filled in before anything else, because the hideDic key below is built from these ids
    // directly.
    defaultIds(sceneId, fightId);
    auto p = find(sceneId, fightId, id);
    if (!p) return;
    p->setActive(false);
    showHidePetAndSpirit(p, sceneId, fightId, false);
    auto& list = hideDic[key(sceneId, fightId)];
    // Hiding an actor twice lists it once. The related actors hidden above are not listed, so
    // isHidingItem does not report them on account of this call.
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

void ThingUtil::showPlayer(int32_t sceneId, int64_t fightId, int64_t id) {
    defaultIds(sceneId, fightId);
    // The id leaves the list before the actor is looked up, so an entry is cleared even when its
    // actor has since been removed.
    if (auto it = hideDic.find(key(sceneId, fightId)); it != hideDic.end())
        it->second.erase(std::remove(it->second.begin(), it->second.end(), id), it->second.end());
    auto p = find(sceneId, fightId, id);
    if (!p) return;
    p->setActive(true);
    showHidePetAndSpirit(p, sceneId, fightId, true);
}

// ---------------------------------------------------------------------------------------
// Commands on a whole group

void ThingUtil::hideScenePlayer(int32_t sceneId, int64_t fightId) {
    auto g = getThingMap(sceneId, fightId);
    if (!g) return;
    // A separate list, so the loops do not depend on the group staying unchanged while the actors
    // are being worked on.
    const auto all = g->getAllThingList();
    for (auto& p : all) {
        auto an = std::dynamic_pointer_cast<AnData>(p->data());
        // Only actors whose record has a fight id above 0 are put back at their original position
        // with action 0; with fight id 0 they are hidden where they stand.
        if (an && an->fightRecordId() > 0) {
            const auto o = an->orginPos();
            p->setPosPoint(o.x, o.y, o.z, false);
            p->setAction(0, "", -1, false, 0, "", false);
        }
    }
    // Done in a second pass, so every position and action is reset before the first actor is
    // switched off.
    for (auto& p : all) p->setActive(false);
}

bool ThingUtil::showScenePlayer(int32_t sceneId, int64_t fightId) {
    auto g = getThingMap(sceneId, fightId);
    if (!g) return false;
    // Shows the whole group without consulting or changing hideDic, and leaves positions as
    // hideScenePlayer set them.
    const auto all = g->getAllThingList();
    for (auto& p : all) {
        p->setActive(true);
        p->refreshHeadPos();
    }
    // False for a group without actors, as for a missing group.
    return !all.empty();
}

void ThingUtil::updateFaceTitle(int32_t sceneId, int64_t fightId) {
    if (auto g = getThingMap(sceneId, fightId)) g->eachValue([](const auto& p) { p->faceToCam(); }, -1);
}

void ThingUtil::updateHeadBoard(int32_t sceneId, int64_t fightId) {
    if (auto g = getThingMap(sceneId, fightId)) g->eachValue([](const auto& p) { p->refreshHeadPos(); }, -1);
}

void ThingUtil::updateNameState(int32_t sceneId, int64_t fightId) {
    auto g = instance()->getThingMap(sceneId, fightId);
    if (!g) return;
    // Only state 1 shows the names; any other value makes each actor run its hideName script
    // function.
    const bool show = PlayerData::uiShowState() == 1;
    g->eachValue([show](const auto& p) { p->callLuaFun(show ? "loadBodyComplete" : "hideName"); }, -1);
}

void ThingUtil::checkThingShadowState() {
    // Both ids are out of range on purpose of the defaults: 0 and -1 select the current scene and
    // fight.
    auto g = instance()->getThingMap(0, -1);
    if (g) g->eachValue([](const auto& p) { p->checkShowShadow(false); }, -1);
}

void ThingUtil::removeAll(int32_t sceneId, int64_t fightId, int32_t removeType) {
    if (auto g = getThingMap(sceneId, fightId)) g->disposeAllThing(removeType);
}

void ThingUtil::removeAll(int32_t removeType) { removeAll(0, -1, removeType); }

void ThingUtil::removeThingsByFormationType(int32_t sceneId, int64_t fightId, int32_t side) {
    if (auto g = getThingMap(sceneId, fightId)) g->disposeThingsByFormationType(side);
}

// ---------------------------------------------------------------------------------------
// Picking, scene and script operations

std::shared_ptr<ThingPlayer> ThingUtil::onMouseDown(const engine::Vector3& screenPos,
                                                    std::optional<std::string>& clickedName) {
    // Cleared first, so each early return below leaves no name from an earlier click.
    clickedName.reset();
    auto* cc = CameraControl::existing();
    // Stops picking only when a camera control exists and its camState is false; with none,
    // picking goes on.
    if (cc && !cc->camState()) return nullptr;
    auto g = getThingMap(0, -1);
    auto cam = GlobalVar::mainCamera();
    if (!g || !engine::alive(cam)) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(cam->screenPointToRay(screenPos), hit, 100, kPickMask)) return nullptr;
    auto* obj = hit.sceneObject();
    if (!obj) return nullptr;
    // The name is reported even when it leads to no actor. An object named "1001" is looked up as
    // actor 1001, while one named "door" gives a null actor with clickedName "door".
    clickedName = obj->name();
    auto id = ThingMap::parseId(obj->name());
    return id ? g->get(*id) : nullptr;
}

void ThingUtil::setScenceShowHide(bool flag) {
    if (auto c = ContainerUtil::getContainer("Thing", true); engine::alive(c)) c->setActive(flag);
    if (auto* cc = CameraControl::Instance()) cc->setCameraEnable(flag);
}

void ThingUtil::initSceneConfigObject(int32_t sceneId) {
    if (sceneId < 1) sceneId = Scene3DManager::instance()->curShowSceneId();
    SceneConfigData::getConfigDataBySceneId(sceneId);
}

void ThingUtil::initSceneSound(int32_t sceneId) {
    if (sceneId < 1) sceneId = Scene3DManager::instance()->curShowSceneId();
    auto cfg = SceneConfigData::getConfigDataBySceneId(sceneId);
    // The conditional yields a temporary, and binding it to a const reference keeps it alive until
    // the function ends.
    const auto& music = cfg ? cfg->music() : std::optional<std::string>();
    // A missing config, missing music and an empty name all lead to the stop call. std::any keeps
    // the exact type, so the int32_t in that call matters to whoever unpacks it.
    if (music && !music->empty()) MsgUtil::callFunc("Audio_Play_Id", std::any(*music));
    else MsgUtil::callFunc("Audio_Stop_Dispose_PlayerId", std::any(int32_t(1)));
}

// Asks the script for a target id, which comes back as text. The answer is 0 when there is no
// script state, the function is not defined, the call fails or the text is not an id; only the
// last case is logged here.
int64_t ThingUtil::findTarget(bool autoFlag) {
    auto* st = luaState();
    if (!st || !st->getFunction("c_findTarget")) return 0;
    std::string answer;
    if (!luabind::contained("c_findTarget", [&] { answer = st->callGlobal<std::string>("c_findTarget", autoFlag); }))
        return 0;
    auto id = ThingMap::parseId(answer);
    if (!id) {
        LogManager::LogError("c_findTarget answered no target id: \"" + answer + "\"", false);
        return 0;
    }
    return *id;
}

bool ThingUtil::isTargetSuit(int32_t sceneId, int64_t fightId, int64_t targetId, bool autoFlag) {
    // The script receives the ids as arguments, so it must be given the real ones and not 0 or -1.
    defaultIds(sceneId, fightId);
    auto* st = luaState();
    if (!st || !st->getFunction("c_isTargetSuit")) return false;
    // Starts as false and is set only by a finished call, so a failed one needs no separate check.
    // The fight and target ids are passed as decimal text.
    bool suit = false;
    luabind::contained("c_isTargetSuit", [&] {
        suit = st->callGlobal<bool>("c_isTargetSuit", sceneId, std::to_string(fightId), std::to_string(targetId),
                                    autoFlag);
    });
    return suit;
}

void ThingUtil::addCamEffect(const std::shared_ptr<CamEffectItem>& item) {
    if (!item) return;
    auto it = camEffectDic.find(item->cid);
    // One effect is kept per cid, and the one being replaced is disposed. Adding the same item
    // again must not dispose it, since it stays in use.
    if (it != camEffectDic.end() && it->second && it->second != item) it->second->dispose();
    camEffectDic[item->cid] = item;
}

void ThingUtil::removeCamEffect(int32_t cid) {
    auto it = camEffectDic.find(cid);
    if (it == camEffectDic.end()) return;
    // Holds the item past the erase, which could otherwise drop the last reference. With the entry
    // gone before dispose runs, a nested removeCamEffect for the same cid finds nothing.
    auto item = it->second;
    camEffectDic.erase(it);
    if (item) item->dispose();
}
