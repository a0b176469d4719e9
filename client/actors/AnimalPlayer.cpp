/*
 * Drives a fighter tick by tick and keeps its body, effects and bars in step with its data record.
 * frameScript is the main path: it starts a delayed walk, runs the death check and death timers,
 * drops finished effects, then lets one of rush, fly or walk move the actor, as the state flags of
 * the action control decide. Health changes only raise a flag that the next tick's death check
 * reads. Buff records live in the data, and checkBuffState folds them into body, animation and
 * shader. Callbacks may dispose the actor, so several steps check isDisposed before they go on.
 */
#include "actors/AnimalPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/AnConst.h"
#include "actors/AnKind.h"
#include "actors/AnimatorControl.h"
#include "actors/MonsterData.h"
#include "actors/PlayerEffectData.h"
#include "actors/PlayerHangerItem.h"
#include "actors/ThingShadowPanel.h"
#include "actors/ThingUtil.h"
#include "battle/EffectUitl.h"
#include "core/CommonUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "luabind/Contained.h"
#include "luabind/LuaState.h"
#include "luabind/LuaValueRef.h"
#include "scene/Scene3DManager.h"
#include "script/LuaConfigUtil.h"
#include "script/LuaManager.h"
#include "script/views/BuffConfigData.h"
#include "script/views/FightCampPosConfig.h"
#include "script/views/FightCampStandConfig.h"
#include "script/views/PlayerHangerConfig.h"

namespace {

using engine::Vector3;

constexpr int kGroundMask = 256;

// Real seconds, not the scaled tick time, so the length of a flight does not follow aniSpdRate.
float now() { return engine::Time::realtimeSinceStartup(); }

// Ignores height: from (0, 0, 0) to (3, 9, 4) the result is 5. Walking measures with this, so a
// slope does not change how far a step reaches.
float horizontal(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

float straight(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int constInt(const char* row) { return LuaConfigUtil::getConfigInt("const", row, "value"); }
/// A time of the "const" rows; one that is no number is damaged: logged, and read as unset (0).
float constFloat(const char* row) {
    const float v = LuaConfigUtil::getConfigFloat("const", row, "floatvalue");
    if (engine::safe::finite(v)) return v;
    LogManager::LogError(std::string("const ") + row + ": floatvalue is no number", false);
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Twin, table and arrive action

template <class... A>
void AnimalPlayer::callTwinArgs(const std::string& name, const A&... args) {
    const auto& twin = playerLuaTable();
    if (!twin || twin->isReleased()) return;
    auto keep = twin;  // the function may dispose the actor
    luabind::contained("AnimalPlayer " + name, [&] {
        // A twin without a function of this name is passed over without an error. The twin itself
        // goes in as the first argument, as in a Lua colon call.
        if (auto f = keep->getField(name); f && f->isFunction()) f->invoke<void>(keep, args...);
    });
}

// Built on first use, so callers need no null check. A disposed actor gets a control without an
// owner.
const std::shared_ptr<ActionControl>& AnimalPlayer::ac() {
    if (!_ac) _ac = std::make_shared<ActionControl>(isDisposed() ? nullptr : shared_from_this());
    return _ac;
}

// A new action replaces the old one and cleans it, but setting the same action again must not
// clean it. Null drops only a single-call action, so a repeating one survives a walk that was
// started without an action.
void AnimalPlayer::setActionVo(const std::shared_ptr<ArriveActionVo>& v) {
    if (v) {
        if (_actionVo && _actionVo != v) _actionVo->clean();
        _actionVo = v;
    } else if (_actionVo && _actionVo->bCallSingle()) {
        auto old = std::move(_actionVo);
        _actionVo.reset();
        old->clean();
    }
}

void AnimalPlayer::clearAction() {
    if (!_actionVo) return;
    // The member is emptied before clean runs, so code that clean calls back into finds no stored
    // action and cannot clean it twice.
    auto old = std::move(_actionVo);
    _actionVo.reset();
    old->clean();
}

void AnimalPlayer::arriveTarget() {
    if (!_actionVo) return;
    auto keep = weak_from_this().lock();  // a script callback may remove this actor
    // The local copy keeps the action alive while it runs, because the callback may start another
    // walk and so replace _actionVo.
    auto act = _actionVo;
    act->exce(this);
    if (act->bCallSingle()) {
        act->clean();
        // If the callback stored a new action, that one has to stay; only the action that has just
        // run is dropped.
        if (_actionVo == act) _actionVo.reset();
    }
}

// ---------------------------------------------------------------------------------------
// Tick

void AnimalPlayer::frameScript(float deltaTime) {
    if (isDisposed()) return;
    const float dt = deltaTime * (_data ? _data->aniSpdRate : 1.0f);
    // A walk that was refused while canMove was false starts here on the first tick that allows
    // it. The target is taken out of the member first, so anything walking stores there is kept.
    if (delayMoveTarget && canMove()) {
        auto d = std::move(delayMoveTarget);
        delayMoveTarget.reset();
        walking(std::make_shared<Path>(std::move(d->paths)), d->aav);
        d->aav.reset();
        if (isDisposed()) return;
    }
    // The check comes before the timers because it is what sets them, and they begin to count in
    // the same tick. deathTimers may remove the actor, hence the test after it.
    if (_bNeedCheckDead) deathCheck();
    deathTimers(dt);
    if (isDisposed()) return;
    checkBuffEffDispose();
    ThingPlayer::frameScript(dt);
    if (isDisposed()) return;
    // Rush goes before fly and fly before walk, and just one of them runs in a tick, so two
    // movements never fight over the position.
    if (ac()->isDoingAction(AnConst::STATE_RUSH)) animalRush(dt);
    else if (ac()->isDoingAction(AnConst::STATE_FLY)) animalFly(dt);
    else animalMove(dt);
    // Dragging comes last, so the mouse has the final say over the position of this tick.
    if (_bStartDrag && !isDisposed()) mouseDrag();
}

// ---------------------------------------------------------------------------------------
// Walking

void AnimalPlayer::animalMoveToPoint(const Vector3& t) { setPosPoint(t.x, t.y, t.z, _data ? _data->toLand : true); }

void AnimalPlayer::setArriveStopState(int32_t val) {
    if (_data) _data->arriveStop = val;
}

bool AnimalPlayer::moveTo(float px, float py, float pz, const std::shared_ptr<ArriveActionVo>& actVo) {
    // A dead actor with no removal time left does not walk: it is put on the point and the passed
    // action runs at once, without being stored. The older stored action is cleaned without being
    // run. False means here, as in walking, that no walk has started.
    if (isDead() && _removeDeadActTime <= 0) {
        animalMoveToPoint({px, py, pz});
        if (_data && _data->arriveStop == 1) stopMove(true, false);
        if (actVo) actVo->exce(this);
        clearAction();
        return false;
    }
    if (!walkingPath) walkingPath = std::make_shared<Path>();
    walkingPath->clear();
    walkingPath->push_back({px, py, pz});
    return walking(walkingPath, actVo);
}

bool AnimalPlayer::walking(const PathPtr& paths, const std::shared_ptr<ArriveActionVo>& actVo) {
    if (!paths || paths->empty()) return false;
    if (isDead() && _removeDeadActTime <= 0) {
        const Vector3 last = paths->back();
        animalMoveToPoint(last);
        if (_data && _data->arriveStop == 1) stopMove(true, false);
        if (actVo) actVo->exce(this);
        clearAction();
        return false;
    }
    if (canMove()) {
        setActionVo(actVo);
        // An end closer than 1.2 on the ground counts as reached: from the origin, a target at (1,
        // 0, 0) runs the arrive action right away and the body stays where it is. The action had
        // to be stored before this, because arriveTarget runs the stored one.
        if (horizontal(_currentPoint, paths->back()) < 1.2f) {
            arriveTarget();
            return false;
        }
        // The list is shared, not copied, and animalMove erases the points it reaches. The
        // caller's list therefore shrinks during the walk.
        walkingPath = paths;
        // A rush or flight still marked as running would take the tick before the walk, so it is
        // ended first. Ending it may move the actor.
        cancelFlyAndRushActions();
        ac()->setActionState(AnConst::STATE_MOVE, true, true, true, true, true, true, true, -1);
        return true;
    }
    // The points are copied here because moveTo reuses the walkingPath list and could overwrite
    // them while the walk waits. Only the latest request waits; an earlier one is cleaned.
    auto d = std::make_shared<DelayMoveTarget>();
    d->paths = *paths;
    d->aav = actVo;
    if (delayMoveTarget) delayMoveTarget->clean();
    delayMoveTarget = std::move(d);
    return false;
}

// Spends one tick's distance along the path. With a step of 5 and legs of 3 and 4, the actor lands
// on the first point, erases it and covers 2 of the next leg. A dead actor stands still, but its
// path is kept so that checkMoveTarget can finish it.
void AnimalPlayer::animalMove(float dt) {
    if (isDead()) return;
    if (!walkingPath || walkingPath->empty()) ac()->disableActionState(AnConst::STATE_MOVE);
    if (!ac()->isDoingAction(AnConst::STATE_MOVE)) return;
    auto an = anData();
    float step = static_cast<float>((an ? an->actSpeed() : static_cast<double>(_data ? _data->spd : 0)) * dt);
    bool arrived = false;
    while (step > 0) {
        // Asked before every leg, so a subclass can end the walk early, for instance within reach
        // of its target. True counts as an arrival and runs the arrive action.
        if (checkArriveTarget(walkingPath)) {
            arrived = true;
            break;
        }
        if (!walkingPath || walkingPath->empty()) return;  // the report of a subclass may end the walk
        const Vector3 p = walkingPath->front();
        if (_curAction != AnConst::WALK && canChangeAction()) play(AnConst::WALK);
        if (isDisposed()) return;
        // The body turns only when the next point changes or _dirChange asks for it, as after a
        // new body is loaded. A point 0.3 away or nearer does not turn it, since so short a line
        // gives a poor direction.
        if (p != targetPoint || _dirChange) {
            _dirChange = false;
            if (straight(_currentPoint, p) > 0.3f) faceTarget(p, false);
            targetPoint = p;
        }
        const float d = horizontal(_currentPoint, p);
        // The step is above 0 here, so d is above 0 as well and the division is sound. Only x and
        // z are interpolated; the height passed on is the current one.
        if (step <= d) {
            const Vector3 c = _currentPoint;
            animalMoveToPoint({c.x + (p.x - c.x) * step / d, c.y, c.z + (p.z - c.z) * step / d});
            return;
        }
        animalMoveToPoint(p);
        walkingPath->erase(walkingPath->begin());
        step -= d;
        if (walkingPath->empty()) {
            arrived = true;
            break;
        }
    }
    if (!arrived) return;
    // Stopping comes before the arrive action. In the other order, a walk started by that action
    // would be wiped out at once.
    if (_data && _data->arriveStop == 1) stopMove(true, false);
    arriveTarget();
}

bool AnimalPlayer::checkArriveTarget(const PathPtr&, const Vector3&, int32_t) { return false; }

// Ends the walk but leaves the arrive action stored; clearAction is the call that drops it.
// Resetting targetPoint makes animalMove turn the body again on the next walk, even towards the
// same point as before.
void AnimalPlayer::stopMove(bool, bool, bool resetAct) {
    if (walkingPath) walkingPath->clear();
    targetPoint = {-1, -1, 0};
    ac()->disableActionState(AnConst::STATE_MOVE);
    if (resetAct && canChangeAction() && !isDead()) play(AnConst::STAND);
}

// Finishes a walk in one jump when the death timers run out. A waiting walk takes the place of the
// current one, its action replaces the stored one, and then the actor is set on the last point and
// the arrive action runs.
void AnimalPlayer::checkMoveTarget() {
    if (delayMoveTarget) {
        auto d = std::move(delayMoveTarget);
        delayMoveTarget.reset();
        walkingPath = std::make_shared<Path>(std::move(d->paths));
        if (d->aav) {
            if (_actionVo && _actionVo != d->aav) _actionVo->clean();
            _actionVo = d->aav;
        }
        d->aav.reset();
    }
    if (!walkingPath || walkingPath->empty()) return;
    animalMoveToPoint(walkingPath->back());
    if (_data && _data->arriveStop == 1) stopMove(true, false);
    arriveTarget();
}

// ---------------------------------------------------------------------------------------
// Rush and knock-up

void AnimalPlayer::Rush(int32_t action, bool showEffect) {
    auto an = anData();
    if (!engine::alive(_root) || isDead() || !an) return;
    cancelFlyAndRushActions();
    // The cancel above may move the actor, so the start point is read only after it.
    const float b = static_cast<float>(constInt("fight_hitback_distance"));
    Vector3 away = _currentPoint;
    // Outside a fight the knock goes backwards from the facing. In a fight it goes along z, up for
    // formation type 1 and down for the others: from z 10 with a distance of 2, type 1 goes to 12
    // and others to 8.
    if (an->fightRecordId() < 1) {
        const Vector3 f = _root->transform().forward();
        away = {away.x - b * f.x, away.y - b * f.y, away.z - b * f.z};
    } else {
        away.z += an->formationType() == 1 ? b : -b;
    }
    // Two points are queued, so the actor is thrown back and then returns to where it stood.
    rushTargets.push_back(away);
    rushTargets.push_back(_currentPoint);
    ac()->disableActionState(AnConst::STATE_MOVE);
    ac()->disableActionState(AnConst::STATE_JUMP);
    ac()->setActionState(AnConst::STATE_RUSH, false, false, false, false, false, false, true, -1);
    if (action != -1) play(action);
    if (showEffect) callLuaFun("playActionEffect", std::string("rush1"));
}

// Does not cancel a running rush: the point joins the end of the queue, so several calls are
// travelled one after another. The record's position is set to the goal at once, ahead of the
// body.
void AnimalPlayer::Rush(const Vector3& targetPos, int32_t action, bool chageDir, bool showEffect) {
    if (!engine::alive(_root) || isDead()) return;
    if (_data) {
        _data->px = targetPos.x;
        _data->py = targetPos.y;
        _data->pz = targetPos.z;
    }
    rushTargets.push_back(targetPos);
    ac()->disableActionState(AnConst::STATE_MOVE);
    ac()->disableActionState(AnConst::STATE_JUMP);
    ac()->setActionState(AnConst::STATE_RUSH, false, false, false, false, false, false, true, -1);
    if (chageDir) faceTarget(targetPos, false);
    if (action != -1) play(action);
    if (showEffect) callLuaFun("playActionEffect", std::string("rush1"));
}

// Moves in a straight line with height included, and finishes at most one point per tick. With a
// step of 5 and a point 3 away, the actor lands on the point and the other 2 are not carried over.
// A partial move needs r to be at least a positive step, which also keeps the division away from
// 0.
void AnimalPlayer::animalRush(float dt) {
    if (rushTargets.empty()) {
        ac()->disableActionState(AnConst::STATE_RUSH);
        OnCompleteRushing();
        return;
    }
    const float step = static_cast<float>(constInt("fight_hitback_speed")) * dt;
    const Vector3 t = rushTargets.front();
    const float r = straight(_currentPoint, t);
    if (step > 0 && r >= step) {
        const Vector3 c = _currentPoint;
        setPosPoint(c.x + (t.x - c.x) * step / r, c.y + (t.y - c.y) * step / r, c.z + (t.z - c.z) * step / r, true);
        return;
    }
    if (step <= 0) {
        // A speed of 0 or less would never reach the point: the rush ends on its last point.
        const Vector3 last = rushTargets.back();
        rushTargets.clear();
        if (inFight()) if (auto an = anData()) targetPoint = an->orginPos();
        setPosPoint(last.x, last.y, last.z, true);
        ac()->disableActionState(AnConst::STATE_RUSH);
        OnCompleteRushing();
        return;
    }
    rushTargets.erase(rushTargets.begin());
    if (!rushTargets.empty()) {
        setPosPoint(t.x, t.y, t.z, true);
        return;
    }
    if (inFight())
        if (auto an = anData()) targetPoint = an->orginPos();
    setPosPoint(t.x, t.y, t.z, true);
    ac()->disableActionState(AnConst::STATE_RUSH);
    OnCompleteRushing();
}

void AnimalPlayer::OnCompleteRushing() {
    // Only a rush action that is still playing gives way to standing, so another action that has
    // started meanwhile is not cut off.
    if (_curAction == AnConst::RUSH) play(AnConst::STAND);
}

// Ends the rush on the point the caller gives, whatever points are still queued.
void AnimalPlayer::stopRush(float posX, float posY, float posZ) {
    rushTargets.clear();
    ac()->disableActionState(AnConst::STATE_RUSH);
    setPosPoint(posX, posY, posZ, true);
    OnCompleteRushing();
}

Vector3 AnimalPlayer::getRushTargetPoint() const { return rushTargets.empty() ? _currentPoint : rushTargets.front(); }

void AnimalPlayer::blowFly(float flyTime, int32_t action, float flyHeight) {
    if (flyTime < MIN_FLY_TIME || isDead() || !engine::alive(_avatar)) return;
    const float t = now();
    _flyHeight = flyHeight;
    // A call during a flight extends it instead of starting over: the start time stays and the end
    // only moves later. In a flight from 10 to 12, a call at 11 for 1.5 seconds moves the end to
    // 12.5, and one for 0.5 leaves it at 12. The new height counts at once in either case.
    if (_flyStartTime == -1) _flyStartTime = t;
    if (t + flyTime > _flyEndTime) _flyEndTime = t + flyTime;
    if (action != -1) play(action);
    ac()->setActionState(AnConst::STATE_FLY, false, false, false, false, false, false, true, -1);
}

void AnimalPlayer::animalFly(float) {
    if (!engine::alive(_avatar)) return;
    const float t = now();
    if (t < _flyEndTime) {
        // The height is worked out from the clock each tick, so no error builds up: it rises
        // evenly, hovers with a swing of up to 0.1 either way, then sinks evenly. Halfway through
        // FLY_UP_TIME the body is at half of _flyHeight. Only the avatar's local position changes,
        // not the actor's own.
        const float e = t - _flyStartTime, left = _flyEndTime - t;
        float h;
        if (e < FLY_UP_TIME) h = e / FLY_UP_TIME * _flyHeight;
        else if (left < FLY_DOWN_TIME) h = left / FLY_DOWN_TIME * _flyHeight;
        else h = _flyHeight + std::sin(e * 5) * 0.1f;
        _avatar->transform().setLocalPosition({0, h, 0});
        return;
    }
    _flyStartTime = -1;
    _avatar->transform().setLocalPosition({0, 0, 0});
    ac()->disableActionState(AnConst::STATE_FLY);
    OnCompleteFly();
}

// Leaves the actor in a settled place without running the completion hooks. An unfinished rush
// jumps to its last point outside a fight, but to the origin position in a fight, so a cancelled
// knock does not leave a fighter out of its place.
void AnimalPlayer::cancelFlyAndRushActions() {
    if (ac()->isDoingAction(AnConst::STATE_RUSH)) {
        ac()->disableActionState(AnConst::STATE_RUSH);
        if (!rushTargets.empty()) {
            if (!inFight()) {
                const Vector3 last = rushTargets.back();
                setPosPoint(last.x, last.y, last.z, true);
            } else if (auto an = anData()) {
                const Vector3 o = an->orginPos();
                setPosPoint(o.x, o.y, o.z, false);
            }
        }
        rushTargets.clear();
    }
    if (ac()->isDoingAction(AnConst::STATE_FLY)) {
        if (engine::alive(_avatar)) _avatar->transform().setLocalPosition({0, 0, 0});
        _flyStartTime = -1;
        ac()->disableActionState(AnConst::STATE_FLY);
    }
}

// ---------------------------------------------------------------------------------------
// Body, actions, selection

void AnimalPlayer::startBianXing(const std::string& bianxingJid) {
    // The id has to be stored before the reload. When the new body is ready, updateBuff compares
    // the wanted transform with this id, and a stale one would make it load the body again.
    if (auto an = anData()) an->bianxingJid = bianxingJid;
    loadBody();
}

void AnimalPlayer::stopBianXing() {
    if (auto an = anData()) an->bianxingJid.reset();
    loadBody();
}

void AnimalPlayer::forceUpdate(int32_t action, bool forced, int32_t count, int32_t endAction, bool reset,
                               int32_t hash, float time, bool stop) {
    ThingPlayer::forceUpdate(action, forced, count, endAction, reset, hash, time, stop);
    // equEffectAct holds the action for which the weapon state was changed, and -1 means none. As
    // soon as a different action starts, the weapon state is switched on again.
    if (equEffectAct != -1 && equEffectAct != action) {
        setWeaponState(true);
        equEffectAct = -1;
    }
}

void AnimalPlayer::setSelected(bool v) {
    if (v == _selected) return;
    _selected = v;
    checkSelected();
}

bool AnimalPlayer::canBeSelected() {
    auto an = anData();
    return an && !an->isDead();
}

void AnimalPlayer::checkSelected() {
    if (!_selected) {
        if (_bStartDrag) {
            _bStartDrag = false;
            // showClickInfo sets the formation position to -1 when it takes a dragged actor out of
            // the formation. Such an actor is not dropped onto a place again.
            if (_data && _data->formationPos() > 0) formationDrop();
        }
        removeEffect(PlayerEffect::SELECTED_EFFECT, std::string());
        return;
    }
    if (_data && _data->canDrag) {
        _bStartDrag = true;
        const Vector3 t = CommonUtil::mousePosition(), s = curScreenShowPoint();
        // Remembers how far from the actor's screen point it was grabbed, so it does not jump
        // under the cursor. Grabbed at (110, 50) with the actor at (100, 40), the offset is (10,
        // 10), and a mouse at (150, 90) aims at (140, 80).
        _dragOffsetVec = {t.x - s.x, t.y - s.y, t.z - s.z};
        return;
    }
    const int32_t kind = _data ? _data->kind() : 0;
    if (kind == AnKind::MONSTER) {
        std::string marker = "target_1";
        // The kind can be MONSTER only when there is a record, so _data needs no further check.
        // The marker is target_3 for a suitable boss, target_2 for another suitable target and
        // target_1 for the rest.
        if (ThingUtil::instance()->isTargetSuit(_data->sceneId(), _data->fightRecordId(), _data->roleId, false)) {
            auto m = std::dynamic_pointer_cast<MonsterData>(_data);
            marker = m && m->isBoss() ? "target_3" : "target_2";
        }
        addHangerEffect(PlayerEffect::SELECTED_EFFECT, marker);
    } else if (kind == AnKind::NPC) {
        addHangerEffect(PlayerEffect::SELECTED_EFFECT, "target_1");
    }
}

void AnimalPlayer::mouseDrag() {
    auto cam = GlobalVar::mainCamera();
    if (!engine::alive(cam)) return;
    const Vector3 t = CommonUtil::mousePosition();
    const Vector3 screen{t.x - _dragOffsetVec.x, t.y - _dragOffsetVec.y, t.z - _dragOffsetVec.z};
    engine::RaycastHit hit;
    // Where the ray meets no ground, the actor keeps its last position.
    if (!engine::Physics::raycast(cam->screenPointToRay(screen), hit, 10000, kGroundMask)) return;
    Vector3 local = hit.point;
    if (engine::alive(_parent)) local = _parent->transform().inverseTransformPoint(hit.point);
    // Actor positions are hundredths of the parent's local units, so a hit at local x 1.5 becomes
    // 150.
    local = {local.x * 100, local.y * 100, local.z * 100};
    setPosPoint(local.x, _data && _data->toLand ? local.y : _currentPoint.y, local.z, false);
}

void AnimalPlayer::formationDrop() {
    auto an = anData();
    if (!an) return;
    auto stand = FightCampStandConfig::getCfgDataById(an->standType());
    auto camp = FightCampPosConfig::getCfgDataById(an->campPosId());
    int32_t best = 0;
    if (stand && camp) {
        float bestD = std::numeric_limits<float>::max();
        // Picks the nearest place the stand type allows. On a tie the earlier one in the list
        // stays, because the comparison is strict. With no config or no usable place best stays 0,
        // and the actor goes back to its origin.
        for (int32_t id : stand->positionList()) {
            const float d = straight(camp->getAttackPosByIdx(id), _currentPoint);
            if (d < bestD) {
                bestD = d;
                best = id;
            }
        }
    }
    if (best > 0) {
        an->setFormationPos(best);
        const Vector3 p = camp->getAttackPosByIdx(best);
        setPosPoint(p.x, p.y, p.z, true);
        // Copies the record's position as the new origin, so it has to follow the move. Before it,
        // the old place would be kept as the origin.
        an->refreshShowPos();
        MsgUtil::callFunc("CAMP_POSITION_CHANGE", std::any(an->roleId));
        return;
    }
    const Vector3 o = an->orginPos();
    setPosPoint(o.x, o.y, o.z, true);
}

void AnimalPlayer::onDelayInitBody(float dt) {
    ThingPlayer::onDelayInitBody(dt);
    if (isDisposed()) return;
    // A freshly loaded body knows nothing of the actor's state, so facing, marker, effects and
    // buffs are applied anew. A dead actor goes straight to the death action and skips the rest.
    _dirChange = true;
    if (isDead()) {
        PlayDeadEffect(true);
        return;
    }
    checkSelected();
    for (auto& e : hangerEffList)
        if (e) e->updateState();
    updateBuff(true);
    // checkBuffState shows bones only when the buff id changes. A new body under the same buff
    // needs them switched on here.
    if (_showBonesBuffId >= 1) showBones(_showBonesBuffId, true);
}

void AnimalPlayer::showClickInfo(const std::string& clickObjName) {
    ThingPlayer::showClickInfo(clickObjName);
    if (_bStartDrag && _data && _data->formationPos() > 0) {
        _data->setFormationPos(-1);
        MsgUtil::callFunc("CAMP_POSITION_CHANGE", std::any(_data->roleId));
    }
}

void AnimalPlayer::clearRes() {
    // The body is brought back to its plain look before the base class clears it: active, not
    // dissolved and with the buff's bones hidden. Otherwise these changes could still be on it
    // when it is next used.
    if (!_bActive) {
        if (engine::alive(_root)) _root->setActive(true);
        if (engine::alive(_avatar)) _avatar->setActive(true);
    }
    if (_bStartLysis) {
        _bStartLysis = false;
        setShaderFloatParam("_dissolve", 0);
    }
    if (_showBonesBuffId >= 1) showBones(_showBonesBuffId, false);
    ThingPlayer::clearRes();
    returnHangerEffects();
}

void AnimalPlayer::dispose() {
    if (isDisposed()) return;
    // Keeps the object alive to the end of the method, since cleaning actions may drop the last
    // outside reference.
    auto keep = weak_from_this().lock();
    if (IsUI() && engine::alive(_root)) EffectUitl::transLayer(_root.get(), 1);
    rushTargets.clear();
    if (delayMoveTarget) {
        delayMoveTarget->clean();
        delayMoveTarget.reset();
    }
    clearAction();
    stopMove(true);
    cancelFirework();
    // stopMove goes through ac(), which builds a control when there is none. The control is
    // therefore let go only after it.
    if (_ac) {
        _ac->clean();
        _ac.reset();
    }
    ThingPlayer::dispose();
}

void AnimalPlayer::showBones(int32_t buffId, bool show) {
    if (!engine::alive(_avatar)) return;
    auto cfg = BuffConfigData::getConfig(buffId);
    const auto* bones = cfg ? cfg->showBonesList() : nullptr;
    if (!bones) return;
    for (const auto& b : *bones)
        if (auto* t = _avatar->transform().find(b)) t->sceneObject()->setActive(show);
}

// ---------------------------------------------------------------------------------------
// Health and shield

void AnimalPlayer::refreshHpBar() {
    if (_data && _data->isShowHpBar()) callLuaFun("updateHpBar", std::string());
}

void AnimalPlayer::refreshHudun() {
    auto an = anData();
    if (an && an->isShowHpBar()) callTwinArgs("updateHudun", an->maxHp, an->hudun);
}

void AnimalPlayer::refreshBuffIcon() {
    if (_data && _data->isShowHpBar()) callLuaFun("updateBuffIcon", std::string());
}

void AnimalPlayer::updateHealth(int64_t health) {
    auto an = anData();
    if (!an) return;
    // setHp may raise maxHp as well. Death is not handled here: the flag leaves it to deathCheck
    // on the next tick. A summoned actor that falls to 0 keeps its bar as it was.
    an->setHp(health);
    if (!(health <= 0 && an->isSummoned)) refreshHpBar();
    _bNeedCheckDead = true;
}

void AnimalPlayer::updateMaxHudun(int64_t maxHudun) {
    auto an = anData();
    if (!an || an->maxHudun == maxHudun) return;
    an->maxHudun = maxHudun;
    // A shield of -1 means there is none, so a new maximum fills it: 500 gives 500. Lowering the
    // maximum to 300 then cuts the shield to 300, raising it leaves the shield alone, and 0 or
    // less ends it.
    if (an->hudun == -1) an->hudun = maxHudun;
    else if (maxHudun <= 0) an->hudun = -1;
    else if (an->hudun > maxHudun) an->hudun = maxHudun;
    refreshHudun();
}

void AnimalPlayer::updateHudun(int64_t hudun) {
    auto an = anData();
    if (!an || an->hudun == hudun) return;
    // Below 1 the shield is gone: the value becomes -1 and the maximum 0, so the next
    // updateMaxHudun fills it afresh.
    if (hudun < 1) {
        an->hudun = -1;
        an->maxHudun = 0;
    } else {
        an->hudun = hudun;
    }
    refreshHudun();
}

void AnimalPlayer::showInjuryAction(bool bDoFlash) {
    if (!_canShowHurt) return;
    if (bDoFlash) doFlash(0.1f, 0.5f);
    auto an = anData();
    // The injury action breaks in only on standing, walking or an earlier injury, so an attack is
    // played to its end. The flash above does not depend on the current action.
    if (an && an->hurt() &&
        (_curAction == AnConst::STAND || _curAction == AnConst::WALK || _curAction == AnConst::INJURY))
        play(AnConst::INJURY, true, 1, true);
}

float AnimalPlayer::updateHealthChange(int32_t hurtType, int64_t changeValue, int64_t health, bool bDoFlash,
                                       bool bShowText) {
    auto an = anData();
    if (!an) return 0;
    // Types 7 to 9 show a word sprite and change no value, so they are let through even with a
    // change of 0.
    const bool word = hurtType >= 7 && hurtType <= 9;
    if (changeValue == 0 && !word) return 0;
    struct Text {
        int32_t type, source;
        bool hurt;
    };
    float result = 0;
    // The shown number: a change beyond the text's integer range shows at its end.
    const auto amount = engine::safe::toIntClamped<int32_t>(static_cast<double>(changeValue));
    if (word) {
        static const char* const sprites[] = {"xui_sb_word_0", "xui_dd_word_0", "xui_my_word_0"};
        if (bShowText) result = showStateText(amount, std::string(), "number", sprites[hurtType - 7], 0, 6);
        return result;
    }
    // Indexed by hurtType; types 0, 1, 4 and 5 also play the injury. Any type outside 0 to 9 shows
    // nothing here but still changes the health below.
    static const Text table[] = {{0, 1, true}, {1, 5, true}, {5, 1, false}, {2, 1, false},
                                 {4, 1, true}, {6, 1, true}, {3, 4, false}};
    if (hurtType >= 0 && hurtType <= 6) {
        const Text& t = table[hurtType];
        if (bShowText) result = addFightText(amount, std::string(), std::string(), std::string(), t.type, t.source);
        if (t.hurt) showInjuryAction(bDoFlash);
    }
    if (hurtType == 2) {
        // The shield loses a positive changeValue, while health below is added to, so damage to
        // health comes in negative. A shield of 300 with a change of 400 gives -100, which
        // updateHudun turns into no shield.
        updateHudun(engine::safe::subSaturated(an->hudun, changeValue));
        return result;
    }
    if (an->unitType != 5) {
        // With health 80 of 100, a change of 50 stops at 100. A change of -90 gives -10, and then
        // the health the caller passed is taken instead. That value alone can exceed maxHp, which
        // is why the maximum may be raised afterwards.
        const int64_t sum = engine::safe::addSaturated(an->hp(), changeValue);
        int64_t hp = sum;
        if (hp > an->maxHp) hp = an->maxHp;
        if (sum < 0) hp = health;
        an->_hp = hp;
        if (an->maxHp < hp) an->maxHp = hp;
    }
    refreshHpBar();
    _bNeedCheckDead = true;
    return result;
}

float AnimalPlayer::showStateText(int32_t num, const std::string& buffStr, const std::string& altas,
                                  const std::string& spriteName, int32_t type, int32_t attSource) {
    return addFightText(num, buffStr, altas, spriteName, type, attSource);
}

float AnimalPlayer::showBuffText(int32_t buffId) {
    auto cfg = BuffConfigData::getConfig(buffId);
    if (!cfg) return 0;
    if (cfg->effect() == 17) refreshHudun();
    float result = 0;
    const std::string atlas = cfg->atlas().value_or(""), sprite = cfg->sprite().value_or("");
    // Makes one text per string. Style 2 shows only the sprite, so there the strings just set how
    // often it appears. The returned value is that of the last text.
    for (const auto& text : cfg->buffFlyStrList()) {
        switch (cfg->flyStrType()) {
            case 1: result = showStateText(0, text, "", "", 0, 3); break;
            case 2: result = showStateText(0, "", atlas, sprite, 0, 7); break;
            default: result = showStateText(0, text, atlas, sprite, 0, 2); break;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// Buffs

void AnimalPlayer::addOneBuff(int32_t buffId, int32_t num, int32_t finishRound, bool bShowHanger, bool isDeadHanger) {
    auto an = anData();
    // Further stacks of a listed buff end here, since their look is already on. The rest only
    // switches looks on; taking them off is left to checkBuffState.
    if (!an || !an->addTemporaryBuffId(buffId, num, finishRound, bShowHanger, isDeadHanger)) return;
    auto cfg = BuffConfigData::getConfig(buffId);
    if (!cfg) return;
    if (!isDead() && (isDeadHanger || cfg->effect() == 34)) return;
    if (auto h = cfg->hangerId(); h && !h->empty()) addHangerEffect(PlayerEffect::BUFF_EFFECT, *h);
    // A transform that is already on is kept; a later full check of the list may choose another.
    if (cfg->bianxingJid() && !cfg->bianxingJid()->empty() && !an->bianxingJid) startBianXing(*cfg->bianxingJid());
    if (cfg->noShowHurt() == 1) _canShowHurt = false;
    if (cfg->bStopPlayAct() == 1) {
        _canShowHurt = false;
        if (!_bStopPlayAct) {
            _bStopPlayAct = true;
            if (_animationControl) _animationControl->setAniSpeed(0);
        }
    }
    if (_showBonesBuffId == 0 && cfg->showBonesList()) {
        _showBonesBuffId = buffId;
        showBones(buffId, true);
    }
    if (cfg->addAct() > 0 && _animationControl && cfg->addAct() != _animationControl->addAct()) {
        _animationControl->setAddAct(cfg->addAct());
        // Standing is played again so that the new added action shows at once instead of at the
        // next change of action.
        if (_curAction == AnConst::STAND) play(AnConst::STAND);
    }
    if (cfg->bPetrified() == 1 && !_bPetrified) {
        _bPetrified = true;
        if (!_bGray) setShaderFloatParam("_StatueDegree", 1);
    }
}

void AnimalPlayer::addTemporaryBuff(int32_t buffId, int32_t finishRound, bool bShowHanger, bool isDeadHanger) {
    // Adds one stack to the record alone. Its look appears when the list is next evaluated, for
    // example by updateBuff.
    if (auto an = anData()) an->addTemporaryBuffId(buffId, 1, finishRound, bShowHanger, isDeadHanger);
}

void AnimalPlayer::removeOneBuff(int32_t buffId, std::optional<int32_t> num) {
    auto an = anData();
    if (!an) return;
    // The short form ends the buff whatever its count.
    if (!an->removeOneBuff(buffId, num.value_or(0))) return;
    auto cfg = BuffConfigData::getConfig(buffId);
    if (!cfg) return;
    if (auto h = cfg->hangerId(); h && !h->empty()) removeEffect(PlayerEffect::BUFF_EFFECT, *h);
    const bool sameBody = cfg->bianxingJid() == an->bianxingJid;
    // Another buff may still want the same look, so nothing is undone here directly. The whole
    // list is evaluated again and decides what stays.
    if (sameBody || cfg->noShowHurt() == 1 || cfg->bStopPlayAct() == 1 || cfg->addAct() > 0 ||
        cfg->bPetrified() == 1 || buffId == _showBonesBuffId)
        checkBuffState(false, nullptr);
}

void AnimalPlayer::resetBuffDataList() {
    if (auto an = anData()) an->resetBuffDataList();
}

bool AnimalPlayer::checkIsSpecialBuffType(int32_t buffType) {
    auto an = anData();
    return an && an->checkIsSpecialBuffType(buffType);
}

void AnimalPlayer::updateBuff(bool) {
    // A fighter whose avatar is not loaded yet has nothing to show buffs on. onDelayInitBody calls
    // this again when the body is there.
    if (inFight() && !engine::alive(_avatar)) return;
    if (!buffHangerIds) buffHangerIds.emplace();
    buffHangerIds->clear();
    checkBuffState(true, &*buffHangerIds);
    playPlayerBuffList(&*buffHangerIds);
    refreshBuffIcon();
}

// Works out the wanted look from the whole list first, then applies only what differs from the
// current one, so repeated calls do not restart anything. For the added action, the body and the
// bones the last suitable record in list order wins. Records meant for the dead are skipped while
// the actor lives.
void AnimalPlayer::checkBuffState(bool bSort, std::map<std::string, int32_t>* hangerList) {
    auto an = anData();
    if (!an) return;
    _canShowHurt = true;
    auto& list = an->_buffDataList;
    if (bSort) BuffVo::sort(list);
    const bool alive = !isDead();
    bool wantStop = false, wantStone = false, keepBones = false;
    int32_t wantAct = 0, wantBones = 0;
    std::optional<std::string> wantBody;
    for (const auto& b : list) {
        if (!b || (alive && b->isDeadHanger)) continue;
        if (!b->canShowHurt()) _canShowHurt = false;
        if (b->bStopPlayAct()) {
            _canShowHurt = false;
            wantStop = true;
        }
        if (b->bPetrified()) wantStone = true;
        if (b->addAct() > 0) wantAct = b->addAct();
        if (hangerList) {
            auto h = b->hangerId();
            if (b->buffType() != 7 && b->bShowHanger && h && !h->empty() && !an->checkIsSpecialBuffType(b->buffType()))
                (*hangerList)[*h] = 1;
        }
        if (auto j = b->bianxingJid(); j && !j->empty()) wantBody = j;
        if (!b->showBonesList().empty()) {
            if (b->buffId() == _showBonesBuffId) keepBones = true;
            wantBones = b->buffId();
        }
    }
    // Bones already on show stay with their buff as long as it is listed: with buff 5 shown, a new
    // buff 8 does not take over.
    if (keepBones) wantBones = _showBonesBuffId;
    if (wantBones != _showBonesBuffId) {
        const int32_t previous = _showBonesBuffId;
        _showBonesBuffId = wantBones;
        if (wantBones) {
            showBones(wantBones, true);
            if (auto cfg = BuffConfigData::getConfig(wantBones); cfg && cfg->addAct() > 0) wantAct = cfg->addAct();
        } else {
            showBones(previous, false);
        }
    }
    if (_animationControl && wantAct != _animationControl->addAct()) {
        _animationControl->setAddAct(wantAct);
        if (_curAction == AnConst::STAND) play(AnConst::STAND);
    }
    if (wantBody) {
        if (wantBody != an->bianxingJid) startBianXing(*wantBody);
    } else if (an->bianxingJid) {
        stopBianXing();
    }
    if (wantStop != _bStopPlayAct) {
        _bStopPlayAct = wantStop;
        // Releasing the stop restores the record's own speed rather than 1. Standing is then
        // played, because the action frozen under the buff should not simply run on.
        if (_animationControl) _animationControl->setAniSpeed(wantStop ? 0 : an->aniSpeed);
        if (!wantStop) play(AnConst::STAND);
    }
    if (wantStone != _bPetrified) {
        _bPetrified = wantStone;
        if (!_bGray) setShaderFloatParam("_StatueDegree", wantStone ? 1.0f : 0.0f);
    }
}

// ---------------------------------------------------------------------------------------
// Death and life

float AnimalPlayer::removeDeadTime() { return std::max(_removeDeadActTime, 0.0f) + std::max(_playDeadActTime, 0.0f); }

bool AnimalPlayer::checkShowInCurScene() {
    auto* sm = Scene3DManager::instance();
    return _data && _data->sceneId() == sm->curShowSceneId() && _data->fightRecordId() == sm->curFightRecordId();
}

void AnimalPlayer::dead() { setSelected(false); }

void AnimalPlayer::setShadowState(bool val) {
    if (_shadowSp) _shadowSp->setEnable(val);
}

void AnimalPlayer::PlayDeadEffect(bool showRelive) {
    (void)showRelive;
    ThingPlayer::PlayDeadEffect();
    clearAction();
    if (checkShowInCurScene())
        if (auto s = _data ? _data->deadSound() : std::nullopt; s && !s->empty())
            MsgUtil::callFunc("Audio_Play_Id", std::any(*s));
    returnHangerEffects();
    play(AnConst::DEATH, true, 1);
    // Has to follow returnHangerEffects, which would otherwise take this effect away with the
    // others.
    if (auto an = anData(); an && an->isSummoned) addHangerEffect(PlayerEffect::PLAYER_EFFECT, SUMMONED_DEAD_EFFSTR);
}

void AnimalPlayer::deathCheck() {
    _bNeedCheckDead = false;
    auto an = anData();
    if (!an) return;
    if (an->hp() < 1) {
        dead();
        cancelFirework();
        cancelFlyAndRushActions();
        PlayDeadEffect(false);
        ac()->disableActionState(AnConst::STATE_MOVE);
        if (an->fightRecordId() > 0) {
            // A second check on a body that is already dissolving must not restart its timers.
            if (!_bStartLysis) {
                _bStartLysis = true;
                float len = an->lysisCountTime;
                if (len <= 0) len = constFloat("fight_lysis_usetime");
                // The length falls back from the record to the const row and then to 1 second. It
                // must not be 0, because deathTimers divides by it.
                if (len <= 0) len = 1;
                _removeDeadActTime = lysisUseCountTime = len;
                _playDeadActTime = constFloat("fight_lysis_pretime");
            }
        } else if (auto h = headContainer()) {
            h->setActive(false);
        }
        if (_boxCollider) _boxCollider->setEnabled(false);
        // Health of 1 or more while a dissolve or removal time is still running means the actor
        // was revived in the middle of dying.
        setShadowState(false);
    } else if (_bStartLysis || _removeDeadActTime > 0) {
        relive();
    }
}

// Runs two phases in turn: the death action's time, then the removal time with the dissolve. With
// 0.5 and 2 seconds, nothing dissolves for the first 0.5. One second into the removal the value is
// 1 - 1 / 2 = 0.5, and it nears 1 at the end.
void AnimalPlayer::deathTimers(float dt) {
    if (_removeDeadActTime <= 0) return;
    if (_playDeadActTime > 0) {
        _playDeadActTime -= dt;
        return;
    }
    _removeDeadActTime -= dt;
    if (_removeDeadActTime > 0) {
        if (_bStartLysis)
            setShaderFloatParam("_dissolve",
                                std::clamp(1 - _removeDeadActTime / lysisUseCountTime, 0.0f, 1.0f));
        return;
    }
    returnHangerEffects();
    // Comes after the effects have been returned, so the ones hung for the dead are not removed
    // again.
    deadHangerBuffs();
    checkMoveTarget();
    if (isDisposed()) return;
    _bStartLysis = false;
    _removeDeadActTime = _playDeadActTime = 0;
    // Outside a fight the actor is removed for good. A fighter is only hidden, with the dissolve
    // set back, so that it can be revived.
    if (!_data || _data->fightRecordId() < 1) {
        ThingUtil::instance()->removeThing(std::static_pointer_cast<ThingPlayer>(shared_from_this()));
        return;
    }
    setShaderFloatParam("_dissolve", 0);
    setActive(false);
}

void AnimalPlayer::deadHangerBuffs() {
    auto an = anData();
    if (!an || !isDead() || !checkShowInCurScene()) return;
    if (!buffHangerIds) buffHangerIds.emplace();
    buffHangerIds->clear();
    for (const auto& b : an->_buffDataList) {
        if (!b || !b->isDeadHanger || !b->bShowHanger) continue;
        auto h = b->hangerId();
        if (b->buffType() != 7 && h && !h->empty() && !an->checkIsSpecialBuffType(b->buffType()))
            (*buffHangerIds)[*h] = 1;
    }
    playPlayerBuffList(&*buffHangerIds);
}

void AnimalPlayer::actionEnd() {
    ThingPlayer::actionEnd();
    if (isDisposed() || !isDead() || _curAction != AnConst::DEATH) return;
    returnHangerEffects();
    // Outside a fight the end of the death action removes the actor. In a fight it is hidden here
    // only when no dissolve runs, since deathTimers hides a dissolving body when its time is up.
    if (!inFight()) {
        _removeDeadActTime = _playDeadActTime = 0;
        ThingUtil::instance()->removeThing(std::static_pointer_cast<ThingPlayer>(shared_from_this()));
        return;
    }
    if (!_bStartLysis) setActive(false);
}

void AnimalPlayer::relive() {
    auto an = anData();
    // The new health has to be stored before this is called. What follows takes back what dying
    // changed: timers, avatar, head, collider, shadow, dissolve and the summoned actor's effect.
    if (!an || an->hp() < 1) return;
    _bStartLysis = false;
    _removeDeadActTime = _playDeadActTime = 0;
    if (engine::alive(_avatar)) _avatar->setActive(true);
    cancelFlyAndRushActions();
    if (auto h = headContainer()) h->setActive(true);
    if (_boxCollider) _boxCollider->setEnabled(an->canBeClick());
    setShadowState(true);
    setShaderFloatParam("_dissolve", 0);
    removeEffect(PlayerEffect::PLAYER_EFFECT, SUMMONED_DEAD_EFFSTR);
    play(AnConst::STAND, true, -1, true);
    if (an->fightRecordId() > 0) {
        const Vector3 o = an->orginPos();
        setPosPoint(o.x, o.y, o.z, true);
    }
}

// ---------------------------------------------------------------------------------------
// Firework greeting

void AnimalPlayer::playFirework() {
    FrameTimerManager::getInstance()->add("playFirework", 4, OnTick0::bind<&AnimalPlayer::doFirework>(this), -1,
                                          nullptr, 10);
}

void AnimalPlayer::cancelFirework() {
    // The timer is found by its callback, so this must bind the same method and object as
    // playFirework. The callback holds a plain pointer to the actor, which is why dispose has to
    // cancel it.
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&AnimalPlayer::doFirework>(this));
}

void AnimalPlayer::doFirework(float) {
    play(AnConst::WALK, true, 1);
    ac()->setActionState(AnConst::STATE_MOVE, false, false, false, false, true, false, false, -1);
    callLuaGlobal("playerFireworkUIEffect");
}

// ---------------------------------------------------------------------------------------
// Activation and mask

void AnimalPlayer::setActive(bool bShow) {
    // While the actor is dissolving or waiting for removal, a request to show it is granted though
    // it is dead, so the dying stays visible. Otherwise showing a dead actor switches it to
    // inactive.
    const bool pending = _bStartLysis || _removeDeadActTime > 0;
    bool changed = false;
    if (bShow) {
        const bool want = pending ? true : !isDead();
        if (want != _bActive && (!pending || !_bActive)) {
            _bActive = want;
            checkActiveState();
            changed = true;
        }
    } else if (_bActive) {
        _bActive = false;
        checkActiveState();
        changed = true;
    }
    // With no change of state, a hidden fighter's root is still set again, because the scene or
    // fight on show may have changed since the last call.
    if (!changed && engine::alive(_root) && !_bActive && inFight())
        _root->setActive(isDead() && checkShowInCurScene());
}

void AnimalPlayer::checkActiveState() {
    if (!engine::alive(_root)) return;
    const bool dead = isDead();
    if (dead && _bActive) {
        if (inFight() && checkShowInCurScene()) _root->setActive(true);
        return;
    }
    if (_bActive) {
        _root->setActive(true);
        if (engine::alive(_avatar)) {
            checkShowShadow(false);
            _avatar->setActive(true);
        }
        // A living actor must not come back in its death pose, so it stands instead. The action is
        // then forced, as the avatar was switched off until now.
        if (_curAction == AnConst::DEATH) _curAction = AnConst::STAND;
        forceUpdate(_curAction, true, -1, 0, true, -1, 0, false);
    } else {
        // The root of a dead fighter stays on in the fight on show while its avatar is hidden, so
        // effects hung on the root can remain visible.
        _root->setActive(dead && inFight() && checkShowInCurScene());
        if (engine::alive(_avatar)) {
            checkShowShadow(false);
            _avatar->setActive(false);
        }
        if (_bStartLysis) setShaderFloatParam("_dissolve", 0);
        // The mask is taken off while hiding, so the actor does not come back darkened.
        if (_bMaskState) updateSceneMaskState(false);
    }
    callLuaFun("refreshActive", _viewState && _bActive);
}

void AnimalPlayer::updateSceneMaskState(bool bMask) {
    // The flag is kept because addHangerEffect and showHideEffect read it: effects added or shown
    // under the mask stay off too.
    _bMaskState = bMask;
    setShaderFloatParam("_ColorTextureLightNew", bMask ? 0.2f : 1.0f);
    for (auto& e : hangerEffList)
        if (e) e->setEnable(!bMask);
    if (auto h = headContainer()) h->setActive(!bMask);
    callLuaFun("updateSceneMaskState", bMask);
}

// ---------------------------------------------------------------------------------------
// Hung effects

namespace {

// True for an effect with no time limit, that is a time left of 0 or less, or no record at all.
bool lasting(const std::shared_ptr<PlayerEffect>& e) { return !e->data() || e->data()->leftTime() <= 0; }

bool hasId(const std::shared_ptr<PlayerEffect>& e, const std::string& id) {
    return e->data() && e->data()->srcId().value_or(std::string()) == id;
}

int32_t typeOf(const std::shared_ptr<PlayerEffect>& e) { return e->data() ? e->data()->type : 0; }

/// Pools the effect, then its record.
void giveBack(const std::shared_ptr<PlayerEffect>& e) {
    if (!e) return;
    // The record is read before the effect goes back to its pool, where it may be taken for
    // another use.
    auto data = e->data();
    PlayerEffect::returnEff(e);
    PlayerEffectData::returnVo(data);
}

}  // namespace

void AnimalPlayer::addHangerEffect(int32_t type, const std::string& str) {
    if (str.empty() || isDisposed()) return;
    auto item = PlayerHangerConfig::instance()->getHangerItem(str);
    if (!item) return;
    // A lasting effect hangs once for each type and id. Timed ones may overlap, so each call adds
    // another.
    if (item->leftTime() <= 0 && hasHangerEffect(type, str)) return;
    auto data = PlayerEffectData::createVo(str);
    if (!data || !data->hasConfigData()) {
        PlayerEffectData::returnVo(data);
        return;
    }
    data->type = type;
    data->isUI = IsUI();
    const auto pos = _data ? _data->hangerPosOffset() : Vector3{0, 0, 0};
    auto eff = PlayerEffect::createPlayerEff(data, _root, engine::alive(_avatar) ? _avatar : nullptr);
    eff->setPosOffset(pos);
    eff->setEnable(!_bMaskState);
    hangerEffList.push_back(eff);
}

bool AnimalPlayer::hasHangerEffect(int32_t type, const std::string& srcId) {
    // An empty id matches any effect of the type.
    for (auto& e : hangerEffList)
        if (e && typeOf(e) == type && (srcId.empty() || hasId(e, srcId))) return true;
    return false;
}

void AnimalPlayer::showHideEffect(int32_t type, const std::string& hangerId, bool value) {
    for (auto& e : hangerEffList)
        if (e && typeOf(e) == type && (hangerId.empty() || hasId(e, hangerId))) e->setEnable(value && !_bMaskState);
}

void AnimalPlayer::removeEffect(int32_t type, const std::string& hangerId, const std::vector<std::string>* ignoreId) {
    // Goes backwards so that erasing does not shift entries still to be visited. With an id, timed
    // effects of that id go as well. Without one, only lasting effects go, apart from the ignored
    // ids, and timed ones run out through checkBuffEffDispose.
    for (size_t i = hangerEffList.size(); i-- > 0;) {
        auto e = hangerEffList[i];
        if (!e || typeOf(e) != type) continue;
        bool drop;
        if (!hangerId.empty()) {
            drop = hasId(e, hangerId);
        } else {
            drop = lasting(e);
            if (drop && ignoreId)
                for (const auto& id : *ignoreId) drop = drop && !hasId(e, id);
        }
        if (!drop) continue;
        hangerEffList.erase(hangerEffList.begin() + static_cast<std::ptrdiff_t>(i));
        giveBack(e);
    }
}

void AnimalPlayer::checkBuffEffDispose() {
    for (size_t i = hangerEffList.size(); i-- > 0;) {
        auto e = hangerEffList[i];
        // Null entries fall through to the erase as well, and giveBack accepts null.
        if (e && !e->checkDispose()) continue;
        hangerEffList.erase(hangerEffList.begin() + static_cast<std::ptrdiff_t>(i));
        giveBack(e);
    }
}

void AnimalPlayer::playPlayerBuffList(std::map<std::string, int32_t>* hangerList) {
    if (!hangerList || hangerList->empty()) {
        removeEffect(PlayerEffect::BUFF_EFFECT, std::string());
        return;
    }
    // Compares what is shown with what is wanted, using up the map on the way. With a and b shown
    // and b and c wanted, a is removed, b stays and leaves the map, and c is added below. Kept
    // effects do not restart. A second effect with the same id finds its entry gone and is
    // removed.
    for (size_t i = hangerEffList.size(); i-- > 0;) {
        auto e = hangerEffList[i];
        if (!e || typeOf(e) != PlayerEffect::BUFF_EFFECT || !lasting(e)) continue;
        const std::string id = e->data() ? e->data()->srcId().value_or(std::string()) : std::string();
        if (auto it = hangerList->find(id); it != hangerList->end()) {
            hangerList->erase(it);
            continue;
        }
        hangerEffList.erase(hangerEffList.begin() + static_cast<std::ptrdiff_t>(i));
        giveBack(e);
    }
    for (const auto& [id, on] : *hangerList) {
        (void)on;
        addHangerEffect(PlayerEffect::BUFF_EFFECT, id);
    }
}

void AnimalPlayer::showBuffEff(int32_t buffId) {
    auto cfg = BuffConfigData::getConfig(buffId);
    if (!cfg || cfg->buffType() == 7) return;
    auto h = cfg->hangerId();
    if (!h || h->empty() || checkIsSpecialBuffType(cfg->buffType())) return;
    showBuffEff(*h);
}

void AnimalPlayer::showBuffEff(const std::string& hangerId) {
    if (!buffHangerIds) buffHangerIds.emplace();
    // An id already listed in buffHangerIds or without a hanger config hangs nothing.
    if (buffHangerIds->count(hangerId) || !PlayerHangerConfig::instance()->getHangerItem(hangerId)) return;
    addHangerEffect(PlayerEffect::BUFF_EFFECT, hangerId);
    (*buffHangerIds)[hangerId] = 1;
}

void AnimalPlayer::removeBuffEff(const std::string& hangerId) {
    // Works only for ids listed in buffHangerIds. Every buff effect with the id goes, timed ones
    // included.
    if (!buffHangerIds || !buffHangerIds->erase(hangerId)) return;
    for (size_t i = hangerEffList.size(); i-- > 0;) {
        auto e = hangerEffList[i];
        if (!e || typeOf(e) != PlayerEffect::BUFF_EFFECT || !hasId(e, hangerId)) continue;
        hangerEffList.erase(hangerEffList.begin() + static_cast<std::ptrdiff_t>(i));
        giveBack(e);
    }
}
