/*
 * Dresses an actor with weapons, a mount and put-on items, and keeps them in step with its action
 * state. A loaded body leads to checkHangers(), which starts the loads and then forces setState().
 * Each kind of item reports back through its own callback, which places it and checks whether the
 * whole actor is complete. updateMountState() decides whether the model sits on the mount's bone
 * or under the actor root. Loads may call back at once, so members are stored before init() and
 * disposal is tested after calls that can run callbacks.
 */
#include "actors/MountPlayer.h"

#include <exception>

#include "actors/AnConst.h"
#include "actors/AnimatorControl.h"
#include "actors/FashionVO.h"
#include "actors/JingLingAddData.h"
#include "actors/Mount.h"
#include "actors/ThingUtil.h"
#include "actors/Weapon.h"
#include "actors/Wing.h"
#include "actors/ZhanQiHanger.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "script/LuaConfigUtil.h"

namespace {

constexpr int32_t kSwimBit = 3;
constexpr int32_t kRideBit = 4;
constexpr int32_t kFightBit = 0;
constexpr int32_t kSpoor = MpData::SPOOR;

/// The bone of that name below `root`; null when missing.
engine::SceneObject* bone(const std::shared_ptr<engine::SceneObject>& root, const std::string& name) {
    if (!engine::alive(root) || name.empty()) return nullptr;
    return ContainerUtil::findBoneTransform(root.get(), name).get();
}

template <class T>
T at(const std::vector<T>& list, size_t i, const T& fallback) {
    // Lets configuration lists be shorter than the list of bones.
    return i < list.size() ? list[i] : fallback;
}

}  // namespace

bool MountPlayer::swimming() const {
    auto d = mpData();
    return d && d->curState->getState(kSwimBit);
}

int32_t MountPlayer::career() const {
    auto d = mpData();
    return d ? d->career : 0;
}

// Types without a case give null, and initPutOn() then just removes what was worn.
std::shared_ptr<IPlayerEqu> MountPlayer::putOnData(int32_t pt) {
    auto d = mpData();
    if (!d) return nullptr;
    switch (pt) {
        case MpData::WING: return d->wingData();
        case MpData::FAIRY: return d->fairyData();
        case MpData::FAQI: return d->faqiData();
        case MpData::SPOOR: return d->spoorData();
        case MpData::FASHIN_HEAD: return d->fashionHeadData();
        case MpData::LONGMAI: return d->longmaiData();
        case MpData::CLOAK: return d->cloakData();
        default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Ride state

int32_t MountPlayer::getRideState() {
    auto d = mpData();
    if (!d) return 0;
    if (d->curState->getState(kSwimBit)) return 3;
    if (d->comountConfigId != 0) return 4;
    if (!d->curState->getState(kRideBit)) return 0;
    // The ride bit may stay set while the actor jumps, fights or acts; answering 0 makes
    // updateMountState() hide the mount meanwhile.
    if (ac()->isDoingAction(AnConst::STATE_JUMP) || d->curState->getState(kFightBit) || GlobalVar::v().isActing)
        return 0;
    return d->transId == 0 ? 2 : 0;
}

// Brings the model in line with the action state. _modelState holds its own copy of the value, so
// a later change in the caller's state object can still be noticed by the comparison.
void MountPlayer::setState(const std::shared_ptr<ActionState>& curState, bool force) {
    if (!curState || !engine::alive(_avatar) || !stateCanChange) return;
    if (_modelState->value == curState->value && !force) return;
    const bool wasSwim = _modelState->getState(kSwimBit);
    // Stored before loadBody(), which can reach checkHangers() and come back here with force set.
    // The nested call then sees no swim change and does not load the body again.
    _modelState->value = curState->value;
    const bool swim = _modelState->getState(kSwimBit);
    if (swim != wasSwim) {
        loadBody();
        if (isDisposed()) return;
    } else if (!swim) {
        updateMountState();
    }
    if (swim) {
        // While swimming getRideState() is 3, so this hides the mount and puts the model back
        // under the root. The hung effects then go back to the pool.
        updateMountState();
        PlayerEffect::returnEff(hangerEffList);
    }
    play(_curAction, false, _playTime);
    hangersFollowModel();
    hangWeapons();
}

// Seats the model on the mount or takes it off, by the ride state. It can be repeated freely, as
// the seat flag is worked out anew on each run.
void MountPlayer::updateMountState() {
    if (!engine::alive(_avatar) || !engine::alive(_root)) return;
    isHangerMount = false;
    auto d = mpData();
    if (getRideState() == 2 && d) {
        if (!mount || mount->id != d->mount_id()) {
            // isHangerMount was cleared above, so disposeMount() would no longer lift the model
            // off the old mount. It has to be moved back to the root here first.
            resetModelPlace();
            initMount();  // its load ends in this update again
            return;
        }
        auto equ = d->mountsData();
        auto* z = dynamic_cast<ZhanQiHanger*>(equ.get());
        mount->setEnable(true);
        // The bone is found once the mount's model is there. Until then, or without a configured
        // bone, the model is not hung and isHangerMount stays false.
        if (auto* b = bone(mount->gameObject(), equ ? equ->getNormalHangPoint(career()).value_or("") : "")) {
            isHangerMount = true;
            _avatar->transform().setParent(&b->transform(), false);
            auto head = headContainer();
            if (_data && _data->isShowName() && engine::alive(head)) {
                auto& ht = head->transform();
                // -100 means the normal name position is not known yet. It is taken once, so
                // repeated runs do not add up: with 2 and an offset of 0.5 the name goes to 2.5
                // each time.
                if (norNamePos == -100) norNamePos = ht.localPosition().x;
                rideNamePos = norNamePos + (z ? z->getNameOffset() : 0.0f);
                auto p = ht.localPosition();
                ht.setLocalPosition({rideNamePos, p.y, p.z});
            }
        }
        if (z) {
            auto& t = _avatar->transform();
            t.setLocalPosition(z->localposion());
            t.setLocalRotation(z->localrotion());
            t.setLocalScale(z->localscale());
        }
    } else {
        if (mount) mount->setEnable(false);
        resetModelPlace();
        auto head = headContainer();
        if (norNamePos != -100 && engine::alive(head)) {
            auto& ht = head->transform();
            auto p = ht.localPosition();
            ht.setLocalPosition({norNamePos, p.y, p.z});
        }
    }
    // Runs after the item's rotation was applied. A model hung on a bone keeps that rotation,
    // since setDirection() then turns the mount alone; one that is not hung is turned to the
    // direction.
    if (_data) setDirection(_data->dir());
    hangersFollowModel();
    play(_curAction, true, _playTime);
}

void MountPlayer::resetModelPlace() {
    if (!engine::alive(_avatar) || !engine::alive(_root)) return;
    _avatar->transform().setParent(&_root->transform(), false);
    initAvatarPos();
}

void MountPlayer::setDirection(float v) {
    if (!acceptDir(v, "direction")) return;
    v = normDir(v);
    _currDir = v;
    if (_data) _data->_dir = v;
    // Direction 0 becomes a turn of 90 degrees about y, and direction 90 a turn of 0.
    const auto turn = engine::Quaternion::euler(0, 90 - v, 0);
    if (getRideState() == 2 && isMountLoaded() && engine::alive(mount->gameObject())) {
        mount->gameObject()->transform().setLocalRotation(turn);
        // A hung model already turns with the mount as its child; turning it too would count the
        // direction twice.
        if (!isHangerMount && engine::alive(_avatar)) _avatar->transform().setLocalRotation(turn);
    } else if (engine::alive(_avatar)) {
        _avatar->transform().setLocalRotation(turn);
    }
    faceToCam();
}

// ---------------------------------------------------------------------------------------
// Model

bool MountPlayer::loadBody() {
    if (isDisposed()) return false;
    if (ThingPlayer::loadBody()) return true;
    // When the base answers false, the hangers are put on right here instead of in
    // onDelayInitBody().
    if (!isDisposed()) checkHangers();
    return false;
}

void MountPlayer::loadBodyComplete(const std::shared_ptr<N3dLoadParam>& res, const std::any& param) {
    // The old model goes before the base call takes the new one, so two bodies do not stand under
    // the actor.
    if (engine::alive(_avatar)) {
        engine::SceneObject::destroy(_avatar.get());
        _avatar.reset();
    }
    AnimalPlayer::loadBodyComplete(res, param);
}

void MountPlayer::onDelayInitBody(float dt) {
    AnimalPlayer::onDelayInitBody(dt);
    if (isDisposed() || !engine::alive(_avatar)) return;
    checkHangers();
}

// Puts on all that belongs to the body and ends by forcing the current state onto it. With
// getBuffBianXing() set nothing is touched, the state included.
void MountPlayer::checkHangers() {
    auto d = mpData();
    if (!d || d->getBuffBianXing()) return;
    if (d->curState->getState(kSwimBit)) {
        auto j = std::make_shared<JingLingAddData>();
        j->ownerId = d->roleId;
        MsgUtil::callFunc("REMOVE_FOLLOW_JINGLING", std::any(j));
    } else {
        initWeapons();
        initMount();
        // An item may finish loading inside its init, and its callback may dispose the actor, so
        // the loop tests for that on each pass.
        for (int32_t pt = 1; pt <= MpData::PUT_ON_NUM && !isDisposed(); ++pt) initPutOn(pt);
        if (isDisposed()) return;
        if (d->jinglingId() != 0) {
            auto j = std::make_shared<JingLingAddData>();
            j->ownerId = d->roleId;
            j->px = d->px;
            j->py = d->py;
            j->pz = d->pz;
            j->sharpId = d->jinglingId();
            MsgUtil::callFunc("ADD_FOLLOW_JINGLING", std::any(j));
        }
    }
    if (isDisposed()) return;
    hangersFollowModel();
    // Forced, because a newly loaded body needs the state applied even when its value did not
    // change.
    setState(d->curState, true);
}

void MountPlayer::hangersFollowModel() {
    for (auto& e : hangerEffList)
        if (e) e->updateState();
}

// ---------------------------------------------------------------------------------------
// Weapons

void MountPlayer::initWeapons() {
    disposeWeapons();
    auto d = mpData();
    if (!d || !engine::alive(_avatar) || getRideState() == 3) return;
    auto equ = d->weaponVo();
    if (!equ) return;
    const int32_t c = d->career;
    std::vector<std::string> normal;
    std::vector<engine::Vector3> norPos, fightPos, norSca, fightSca;
    std::vector<engine::Quaternion> norRot, fightRot;
    if (auto* f = dynamic_cast<FashionVO*>(equ.get())) {
        normal = f->getNormalHangPoints(c);
        norPos = f->getNormalPos(c);
        fightPos = f->getFightPos(c);
        norRot = f->getNormalRot(c);
        fightRot = f->getFightRot(c);
        norSca = f->getNormalSca(c);
        fightSca = f->getFightSca(c);
    } else {
        normal.push_back(equ->getNormalHangPoint(c).value_or(""));
    }
    weapons = std::make_shared<std::vector<std::shared_ptr<Weapon>>>();
    const engine::Vector3 zero{0, 0, 0}, one{1, 1, 1};
    const auto none = engine::Quaternion::identity();
    // Weak, because the player holds the weapons and they hold the callback; a strong pointer
    // would let the player keep itself alive.
    std::weak_ptr<ThingPlayer> self = weak_from_this();
    auto list = weapons;
    for (size_t i = 0; i < normal.size(); ++i) {
        auto w = std::make_shared<Weapon>(equ, _avatar, _animationControl);
        w->normalBone = normal[i];
        // With two bones and one position, weapon 1 falls back to a zero offset; missing rotations
        // and scales fall back to identity and 1.
        w->offsetNorPos = at(norPos, i, zero);
        w->offsetFightPos = at(fightPos, i, zero);
        w->offsetNorRot = at(norRot, i, none);
        w->offsetFightRot = at(fightRot, i, none);
        w->offsetNorSca = at(norSca, i, one);
        w->offsetFightSca = at(fightSca, i, one);
        w->index = static_cast<int32_t>(i);
        w->initCallback = [self](int32_t t) {
            if (auto p = std::static_pointer_cast<MountPlayer>(self.lock())) p->onWeaponLoaded(t);
        };
        list->push_back(w);
        w->init();
        if (isDisposed() || weapons != list) return;  // a callback replaced the list
    }
}

// Runs for each loaded weapon and rehangs the whole list; those still loading are skipped. An
// exception is logged and drops all weapons, so it does not reach the loader.
void MountPlayer::onWeaponLoaded(int32_t) {
    if (isDisposed() || !engine::alive(_avatar)) return;
    try {
        hangWeapons();
        checkLoadBodyComplete();
    } catch (const std::exception& e) {
        LogManager::LogError(std::string("MountPlayer weapons: ") + e.what(), false);
        disposeWeapons();
    }
}

void MountPlayer::hangWeapons() {
    if (!weapons || !engine::alive(_avatar)) return;
    auto d = mpData();
    // Fighting changes the type handed to updateConfigTrans(); the bone is normalBone in both
    // cases.
    const int32_t type = d && d->curState->getState(kFightBit) ? 2 : 1;
    auto list = weapons;
    for (auto& w : *list) {
        if (!w || !w->isLoaded() || !engine::alive(w->gameObject())) continue;
        // Without the bone the weapon keeps its present parent but still gets its offsets.
        if (auto* b = bone(_avatar, w->normalBone)) w->gameObject()->transform().setParent(&b->transform(), false);
        w->updateConfigTrans(type);
    }
}

void MountPlayer::setWeaponState(bool val) {
    if (!weapons) return;
    for (auto& w : *weapons)
        if (w) w->setEnable(val);
}

void MountPlayer::disposeWeapons() {
    if (!weapons) return;
    // The member is emptied before the weapons are disposed, so code called from there finds no
    // half-released list. initWeapons() also notices the change and stops.
    auto list = std::move(weapons);
    weapons.reset();
    for (auto& w : *list)
        if (w) w->dispose();
}

// ---------------------------------------------------------------------------------------
// Mount

void MountPlayer::initMount() {
    disposeMount();
    auto d = mpData();
    if (!d || !engine::alive(_avatar) || !engine::alive(_root) || !_animationControl) return;
    auto equ = d->mountsData();
    if (!equ) return;
    auto m = std::make_shared<Mount>(equ, _root, _animationControl, 1);
    // The id must be set before init(). updateMountState() compares it, and a mismatch during the
    // load callback would start yet another mount.
    m->id = d->mount_id();
    m->_ownerPlayer = weak_from_this();
    m->playerType = d->kind();
    std::weak_ptr<ThingPlayer> self = weak_from_this();
    m->initCallback = [self](int32_t t) {
        if (auto p = std::static_pointer_cast<MountPlayer>(self.lock())) p->onMountLoaded(t);
    };
    // Stored before init() for the same reason: a callback from inside init() must find this
    // mount.
    mount = m;
    m->init();
}

void MountPlayer::onMountLoaded(int32_t) {
    if (isDisposed()) return;
    updateMountState();
    checkLoadBodyComplete();
}

void MountPlayer::disposeMount() {
    if (!mount) return;
    // The model may be a child of the mount's bone, so it returns to the root before the mount is
    // released.
    if (isHangerMount) {
        resetModelPlace();
        isHangerMount = false;
    }
    auto m = std::move(mount);
    mount.reset();
    m->dispose();
}

bool MountPlayer::isMountLoaded() { return mount && mount->isLoaded(); }

void MountPlayer::checkDaytimeOrLight() {
    if (mount) mount->checkDaytimeOrLight();
}

// ---------------------------------------------------------------------------------------
// Put-ons

void MountPlayer::initPutOn(int32_t pt) {
    // The old item goes even when no new one can follow, so changed data or swimming clears the
    // slot.
    disposePutOn(pt);
    auto data = putOnData(pt);
    if (!engine::alive(_avatar) || swimming() || !data || !engine::alive(_root) || !_animationControl) return;
    auto w = std::make_shared<Wing>(data, _root, _animationControl);
    // Entered in the map before init(), as onPutOnLoaded() looks the item up there by type.
    putOnDic[pt] = w;
    w->playerType = _data ? _data->kind() : 0;
    w->ptype = pt;
    std::weak_ptr<ThingPlayer> self = weak_from_this();
    w->initCallback = [self](int32_t t) {
        if (auto p = std::static_pointer_cast<MountPlayer>(self.lock())) p->onPutOnLoaded(t);
    };
    w->init();
}

void MountPlayer::onPutOnLoaded(int32_t pt) {
    if (isDisposed() || !engine::alive(_root) || !engine::alive(_avatar)) return;
    auto it = putOnDic.find(pt);
    auto data = putOnData(pt);
    if (it == putOnDic.end() || !it->second || !data || !engine::alive(it->second->gameObject())) return;
    auto& w = it->second;
    const std::string hang = data->getNormalHangPoint(career()).value_or("");
    engine::SceneObject* parent = nullptr;
    // An empty name or "base" hangs the item on the actor root, so it does not follow the bones;
    // other names are looked up in the model.
    if (hang.empty() || hang == "base") parent = _root.get();
    else parent = bone(_avatar, hang);
    if (!parent) return;
    w->gameObject()->transform().setParent(&parent->transform(), false);
    w->updateConfigTrans();
    checkLoadBodyComplete();
    // checkSpoorShow() searches the map again instead of using w, which may be gone if the
    // completion check dropped the item.
    if (pt == kSpoor && !isDisposed()) checkSpoorShow();
}

void MountPlayer::disposePutOn(int32_t pt) {
    auto it = putOnDic.find(pt);
    if (it == putOnDic.end()) return;
    auto w = std::move(it->second);
    // Erased before the release, so a call coming back during dispose() does not find the item.
    putOnDic.erase(it);
    if (w) w->dispose();
}

// ---------------------------------------------------------------------------------------
// Footprints, tick, death and release

void MountPlayer::checkSpoorShow() {
    auto it = putOnDic.find(kSpoor);
    if (it == putOnDic.end() || !it->second) return;
    const bool moving = _curAction == AnConst::WALK || ac()->isDoingAction(AnConst::STATE_JUMP) ||
                        ac()->isDoingAction(AnConst::STATE_MOVE);
    it->second->setEnable(!moving);
}

void MountPlayer::forceUpdate(int32_t action, bool forced, int32_t count, int32_t endAction, bool reset, int32_t hash,
                              float time, bool stop) {
    AnimalPlayer::forceUpdate(action, forced, count, endAction, reset, hash, time, stop);
    if (!isDisposed()) checkSpoorShow();
}

void MountPlayer::frameScript(float deltaTime) {
    AnimalPlayer::frameScript(deltaTime);
    if (isDisposed()) return;
    auto d = mpData();
    if (!d || putOnDic.find(kSpoor) == putOnDic.end()) return;
    // Footprints are left while moving on the ground; a jump stops them even if a move action runs
    // too.
    if (!(ac()->isDoingAction(AnConst::STATE_MOVE) || ac()->isDoingAction(AnConst::STATE_JOY_MOVE)) ||
        ac()->isDoingAction(AnConst::STATE_JUMP))
        return;
    const float t = engine::Time::realtimeSinceStartup();
    // The table holds milliseconds: 300 gives 0.3 seconds between footprints.
    const float interval = static_cast<float>(LuaConfigUtil::getConfigInt("const", "spoor_interval", "value")) / 1000.0f;
    if (t - lastSpoorTime <= interval) return;
    // The time is taken even when the effect is hidden below, so hiding does not lead to a new
    // check on each frame.
    lastSpoorTime = t;
    if (!ThingUtil::instance()->isHidingItem(d->sceneId(), d->fightRecordId(), d->roleId))
        callLuaFun("playActionEffect", std::to_string(d->spoorId()));
}

// Can be called repeatedly, as each part returns when it has nothing to release.
void MountPlayer::disposeHangers() {
    disposeMount();
    disposeWeapons();
    for (int32_t pt = 1; pt <= MpData::PUT_ON_NUM; ++pt) disposePutOn(pt);
}

void MountPlayer::PlayDeadEffect(bool showRelive) {
    AnimalPlayer::PlayDeadEffect(showRelive);
    if (!isDisposed()) disposeHangers();
}

void MountPlayer::clearRes() {
    // Must come before the base call: taking the model off the mount needs the model and the root
    // still alive.
    disposeHangers();
    AnimalPlayer::clearRes();
}

void MountPlayer::dispose() {
    if (isDisposed()) return;
    // Holds a reference until the end, so the object outlives its own release even if the last
    // outside pointer is dropped on the way.
    auto keep = weak_from_this().lock();
    disposeHangers();
    AnimalPlayer::dispose();
}
