/*
 * Walks the local player over the scene's mesh and reports the way ahead as PLAYER_MOVE events.
 * moveTo checks that moving is allowed and puts the goal on the mesh, doMove finds the path,
 * animalMove sends the next stretch at intervals, and arriveTarget runs the action waiting at the
 * goal. _lastSendPoints holds the stretch sent last; doMove and stopMove use it so that a sharp
 * turn or a soft stop first finishes what was already announced. Actions can remove the actor, so
 * isDisposed is tested again after some of these calls.
 */
#include "actors/RolePlayer.h"

#include <cmath>

#include "actors/AnConst.h"
#include "actors/ArriveActionVo.h"
#include "actors/UsData.h"
#include "core/DelayMoveTarget.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/navmesh/Cell.h"
#include "scene/navmesh/CrossLinePoint.h"
#include "scene/navmesh/CrossPlaneData.h"
#include "script/LuaConfigUtil.h"
#include "script/LuaManager.h"

using engine::Vector3;

// Seconds of walking covered by one path report; shared by all instances and replaced by the
// constructor.
float RolePlayer::SEND_PATH_LEN = 0.15f;

namespace {

float now() { return engine::Time::realtimeSinceStartup(); }
float horizontal(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }
float straight(const Vector3& a, const Vector3& b) {
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

/// The scripts' "DataCenter.moveTest" is true.
bool moveTest() {
    auto* lm = LuaManager::getInstance();
    if (!lm || !lm->lua) return false;
    lua_State* L = lm->lua->L();
    luabind::StackGuard guard(L);
    // lua_getfield on a nil DataCenter would raise a Lua error, so anything but a table answers
    // false.
    if (lua_getglobal(L, "DataCenter") != LUA_TTABLE) return false;
    lua_getfield(L, -1, "moveTest");
    return lua_toboolean(L, -1) != 0;
}

std::shared_ptr<BlockPlayerMove> report(std::vector<Vector3> points, bool isEnd) {
    auto r = std::make_shared<BlockPlayerMove>();
    r->pointArr = std::move(points);
    r->isEnd = isEnd;
    if (!r->pointArr.empty()) {
        r->lsatX = r->pointArr.back().x;
        r->lsatY = r->pointArr.back().y;
        r->lsatZ = r->pointArr.back().z;
    }
    return r;
}

}  // namespace

RolePlayer::RolePlayer(std::shared_ptr<engine::SceneObject> parent) : UserPlayer(std::move(parent)) {
    // The setting is in milliseconds: 150 gives 0.15 s between path reports and 0.075 s for
    // JOY_SEND_PATH_LEN.
    SEND_PATH_LEN = static_cast<float>(LuaConfigUtil::getConfigInt("const", "move_time", "value")) * 0.001f;
    SEND_PATH_INTERVAL = SEND_PATH_LEN;
    JOY_SEND_PATH_LEN = SEND_PATH_LEN * 0.5f;
    // Both listeners are bound to this object, so dispose must remove the same two.
    MsgUtil::addEventListener("PLAYER_STOP_WALK", funcDelegate::bind<&RolePlayer::onStopWalk>(this));
    MsgUtil::addEventListener("ENTER_OR_EXIT_MIRROR_MAP", funcDelegate::bind<&RolePlayer::onMirrorMap>(this));
}

void RolePlayer::dispose() {
    if (isDisposed()) return;
    UserPlayer::dispose();
    if (delayMoveTarget) {
        delayMoveTarget->clean();
        delayMoveTarget.reset();
    }
    MsgUtil::removeEventListener("PLAYER_STOP_WALK", funcDelegate::bind<&RolePlayer::onStopWalk>(this));
    MsgUtil::removeEventListener("ENTER_OR_EXIT_MIRROR_MAP", funcDelegate::bind<&RolePlayer::onMirrorMap>(this));
}

SceneBaseCreater* RolePlayer::meshScene() const {
    if (!_data) return nullptr;
    auto s = Scene3DManager::instance()->getSceneCreater(_data->sceneId(), _data->fightRecordId());
    // The raw pointer owns nothing; callers fetch it anew and take null as no mesh to move on.
    return s && s->navMesh() ? s.get() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Moving

Vector3 RolePlayer::moveTo(ThingPlayer& obj, const std::shared_ptr<ArriveActionVo>& actionVo) {
    return moveTo(obj.currentPoint(), actionVo);
}

Vector3 RolePlayer::moveTo(const Vector3& target, const std::shared_ptr<ArriveActionVo>& actionVo) {
    auto an = anData();
    auto* scene = meshScene();
    // The zero vector means refused; a target that is only stored for later is returned like one
    // being walked to.
    if ((an && !an->getBuffCanDo(1)) || !scene) return {0, 0, 0};
    if (!canMove()) {
        if (!ac()->isDoingAction(AnConst::STATE_CHANGE_MAP)) {
            // The newest target replaces the stored one; frameScript walks to it once canMove
            // allows. During a map change nothing is stored.
            if (delayMoveTarget) delayMoveTarget->clean();
            delayMoveTarget = std::make_shared<DelayMoveTarget>();
            delayMoveTarget->targetPos = target;
            delayMoveTarget->aav = actionVo;
        }
        return target;
    }
    if (moveTest()) {
        MsgUtil::callFunc("PLAYER_TEST_MOVE", std::any(report({target}, false)));
        return target;
    }
    Vector3 goal = target;
    auto cell = scene->getRoundCellByPos(target, 500, -1);
    // Off the mesh, a ray from the role towards the target is followed, and the cell near its last
    // crossing supplies the goal.
    if (!cell) {
        Vector3 dir{target.x - _currentPoint.x, target.y - _currentPoint.y, target.z - _currentPoint.z};
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        if (len <= 0) return {0, 0, 0};
        dir = {dir.x / len, dir.y / len, dir.z / len};
        auto crossings = scene->getRayPointList(_currentPoint, dir, -1);
        if (!crossings || crossings->size() < 2) return {0, 0, 0};
        cell = scene->getRoundCellByPos(crossings->back().p, 500, -1);
        if (!cell) return {0, 0, 0};
        goal = cell->getCrossPoint();
    }
    if (!scene->getRoundCellByPos(_currentPoint, 500, -1)) return {0, 0, 0};
    return doMove(goal, actionVo);
}

Vector3 RolePlayer::doMove(const Vector3& t, const std::shared_ptr<ArriveActionVo>& actVo) {
    auto* scene = meshScene();
    if (!scene) return {0, 0, 0};
    // Within 12 units counts as arrived, height included: 10 across and 7 up is about 12.2 and
    // still walks. The action is set first because arriveTarget reads it.
    if (straight(_currentPoint, t) < 12) {
        setActionVo(actVo);
        arriveTarget();
        return t;
    }
    std::optional<std::vector<Vector3>> path;
    bool turned = false;
    if (!_lastSendPoints.empty()) {
        const Vector3& last = _lastSendPoints.back();
        const float a = horizontal(_currentPoint, t), b = horizontal(_currentPoint, last);
        // A zero-length direction has no heading: it counts as no turn.
        if (a > 0 && b > 0) {
            const float dot = ((t.x - _currentPoint.x) * (last.x - _currentPoint.x) +
                               (t.z - _currentPoint.z) * (last.z - _currentPoint.z)) /
                              (a * b);
            // Below 0.5 the goal lies more than 60 degrees off the heading to the last point sent;
            // a right angle gives 0 and is a turn.
            turned = dot < 0.5f;
        }
    }
    if (turned) {
        auto tail = scene->findPath(_lastSendPoints.back(), t);
        if (!tail) return {0, 0, 0};
        // On a turn the role first finishes the sent points, then follows a path from the last of
        // them.
        path.emplace(_lastSendPoints);
        path->insert(path->end(), tail->begin(), tail->end());
        path->insert(path->begin(), _currentPoint);  // stands for the start dropped below
    } else {
        path = scene->findPath(_currentPoint, t);
        if (!path) return {0, 0, 0};
    }
    // Index 0 is the start, where the role already stands, so one more point is needed. The action
    // is set after this, so a failed search leaves the old one in place.
    if (path->size() < 2) return {0, 0, 0};
    setActionVo(actVo);
    path->erase(path->begin());
    walking(std::make_shared<Path>(std::move(*path)), nullptr);
    return t;
}

void RolePlayer::rushTo(const Vector3& target, int32_t, const std::shared_ptr<ArriveActionVo>& actVo, bool showEffect) {
    if (auto d = usData()) {
        d->curState->setState(0, true);
        applyRideState(false);
    }
    // Set before the rush because OnCompleteRushing ends in arriveTarget.
    setActionVo(actVo);
    Rush(target, AnConst::RUSH, true, showEffect);
}

void RolePlayer::sendCurPointToServer(const Vector3& p, bool isEnd) {
    const float t = now();
    // An end report is never held back, but it does restart the interval shared with animalMove.
    if (!isEnd && t - _lastSendPathTime < SEND_PATH_LEN) return;
    _lastSendPathTime = t;
    MsgUtil::callFunc("PLAYER_MOVE", std::any(report({p}, isEnd)));
}

bool RolePlayer::roleCanMove() { return ac()->getCanDoAction(6); }

void RolePlayer::animalMoveToPoint(const Vector3& t) {
    Vector3 p = t;
    // Height is taken from the mesh only in scenes with toLand; without a cell nearby t.y stays.
    if (auto* scene = meshScene(); scene && scene->toLand())
        if (auto c = scene->getRoundCellByPos(t, 500, -1)) p.y = c->getCrossPoint().y;
    setPosPoint(p.x, p.y, p.z, true);
}

// ---------------------------------------------------------------------------------------
// Tick, walking step, reports

void RolePlayer::frameScript(float deltaTime) {
    if (isDisposed()) return;
    if (delayMoveTarget && canMove()) {
        // Taken out of the member first, because moveTo may store a new delayed target.
        auto d = std::move(delayMoveTarget);
        delayMoveTarget.reset();
        moveTo(d->targetPos, d->aav);
        d->aav.reset();
        if (isDisposed()) return;
    }
    UserPlayer::frameScript(deltaTime);
}

void RolePlayer::animalMove(float dt) {
    UserPlayer::animalMove(dt);
    if (isDisposed()) return;
    auto* scene = meshScene();
    if (scene && _curAction == AnConst::STAND && ac()->isDoingAction(AnConst::STATE_KONGJU)) fearWander(*scene);
    if (isDisposed()) return;
    // A walk may have ended on this step (arriveStop other than 1 leaves STATE_MOVE set with an
    // empty path): then there is nothing to report.
    if (!ac()->isDoingAction(AnConst::STATE_MOVE) || !walkingPath || walkingPath->empty()) return;
    const float t = now();
    if (t - _lastSendPathTime < SEND_PATH_INTERVAL) return;
    _lastSendPathTime = t;
    auto an = anData();
    const float speed = static_cast<float>(an ? an->actSpeed() : static_cast<double>(_data ? _data->spd : 0));
    // A speed of 400 and 0.15 s give a stretch of 60 units.
    auto r = getPathByLen(speed * SEND_PATH_LEN);
    _lastSendPoints = r->pointArr;
    MsgUtil::callFunc("PLAYER_MOVE", std::any(r));
}

void RolePlayer::fearWander(SceneBaseCreater& scene) {
    auto here = scene.getCellByPos(_currentPoint, 500, -1);
    if (!here || !here->cell) return;  // off the mesh: no wander until the role stands on it
    // The state is off while moveTo runs and set again below; leaving before this line keeps it
    // on.
    ac()->disableActionState(AnConst::STATE_KONGJU);
    const int32_t area = here->cell->areaId;
    for (int32_t i = 0; i < 101; ++i) {
        // Points are drawn around kongJuStartPos, not the current place, so the wander does not
        // drift away. If none of the 101 tries lands in the role's area, it stands and a later
        // step tries again.
        const Vector3 p{kongJuStartPos.x + static_cast<float>(engine::Random::Range(-200, 200)), kongJuStartPos.y,
                        kongJuStartPos.z + static_cast<float>(engine::Random::Range(-200, 200))};
        if (!scene.getCellByPos(p, 100, area)) continue;
        moveTo(p, nullptr);
        break;
    }
    if (isDisposed()) return;
    ac()->setActionState(AnConst::STATE_KONGJU, false, false, false, false, true, false, true, -1);
}

std::shared_ptr<BlockPlayerMove> RolePlayer::getPathByLen(float moveLen) {
    Vector3 pos = _currentPoint;
    int32_t index = 0;
    bool isEnd = false;
    std::vector<Vector3> points;
    const int32_t n = walkingPath ? static_cast<int32_t>(walkingPath->size()) : 0;
    if (n == 0) isEnd = true;
    // From (0, 0, 0) with path points at x 30 and 100, a length of 60 gives 30 and then, with f =
    // 30 / 70, 60. moveLen is above 0 here, so h cannot be 0 in the division.
    while (moveLen > 0 && index < n) {
        if (checkArriveTarget(walkingPath, pos, index)) {
            isEnd = true;
            break;
        }
        const Vector3 p = (*walkingPath)[static_cast<size_t>(index)];
        const float h = horizontal(pos, p);
        if (moveLen <= h) {
            const float f = moveLen / h;
            points.push_back({pos.x + (p.x - pos.x) * f, pos.y, pos.z + (p.z - pos.z) * f});
            break;
        }
        points.push_back(p);
        moveLen -= h;
        pos = p;
        if (++index >= n) isEnd = true;
    }
    return report(std::move(points), isEnd);
}

bool RolePlayer::checkArriveTarget(const PathPtr& arr, const Vector3& checkPoint, int32_t) {
    auto act = actionVo();
    auto* scene = meshScene();
    if (!act || !scene || !arr || arr->empty()) return false;
    const Vector3& last = arr->back();
    // Range is measured to the last path point, whatever the index, and the way between it and the
    // role must be walkable.
    return horizontal(checkPoint, last) <= act->range && scene->CanWalkThePath(last, _currentPoint);
}

void RolePlayer::arriveTarget() {
    _lastSendPoints.clear();
    auto act = actionVo();
    if (!act) {
        MsgUtil::callFunc("MOVE_END");
        return;
    }
    auto keep = weak_from_this().lock();  // a script callback may remove this actor
    act->exce(this);
    if (act->bCallSingle()) {
        act->clean();
        // The action may have set a new one for the next walk; only the finished one is removed.
        if (actionVo() == act) setActionVo(nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Stopping, rush end, death, revival, transform

void RolePlayer::stopMove(bool isNow, bool resetStopTime, bool resetAct) {
    if (GlobalVar::v().isActing) return;
    if (isNow) {
        if (resetStopTime) _lastStopTime = now();
        // Without sent points the distance test below fails, so the stop takes effect at once.
        _lastSendPoints.clear();
    }
    // A soft stop with 5 units or more left to the last sent point walks the sent points out
    // instead of halting.
    if (!_lastSendPoints.empty() && horizontal(_lastSendPoints.back(), _currentPoint) >= 5) {
        walkingPath = std::make_shared<Path>(_lastSendPoints);
        callLuaGlobal("c_clearExcutingTaskId");
        return;
    }
    (void)resetStopTime;
    (void)resetAct;
    UserPlayer::stopMove(isNow, true, true);
    if (!isDisposed()) callLuaGlobal("c_clearExcutingTaskId");
}

void RolePlayer::OnCompleteRushing() {
    UserPlayer::OnCompleteRushing();
    // Both states are lifted before arriveTarget, so the action runs without them.
    ac()->disableActionState(AnConst::STATE_RUSH);
    ac()->disableActionState(AnConst::STATE_FIGHT);
    arriveTarget();
}

void RolePlayer::PlayDeadEffect(bool showRelive) {
    UserPlayer::PlayDeadEffect(showRelive);
    if (isDisposed()) return;
    ac()->disableActionState(AnConst::STATE_COLLECT);
    // Called with isNow, so a dead role does not walk out the sent points.
    stopMove(true);
}

void RolePlayer::revive() {
    clearRes();
    loadBody();
}

void RolePlayer::startBianXing(const std::string& bianxingJid) {
    UserPlayer::startBianXing(bianxingJid);
    // Held until stopBianXing lifts it.
    ac()->setActionState(AnConst::STATE_BIANXING, true, false, false, false, true, true, true, -1);
}

void RolePlayer::stopBianXing() {
    UserPlayer::stopBianXing();
    ac()->disableActionState(AnConst::STATE_BIANXING);
}
