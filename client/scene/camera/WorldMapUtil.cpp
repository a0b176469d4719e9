/*
 * Turns integer script arguments into calls on actors and on the scene manager. Every actor move
 * first goes through mover(), which settles the scene id, checks that the scene instance exists
 * and yields the actor or null. The ground and path queries go straight to Scene3DManager.
 */
#include "scene/camera/WorldMapUtil.h"

#include "actors/AnimalPlayer.h"
#include "actors/ArriveActionVo.h"
#include "actors/MoveCompleteCallBackAction.h"
#include "actors/ThingUtil.h"
#include "core/MathUtil.h"
#include "scene/Scene3DManager.h"

namespace {
// The path holds only the destination, with no points in between.
AnimalPlayer::PathPtr onePoint(int32_t x, int32_t y, int32_t z) {
    return std::make_shared<AnimalPlayer::Path>(
        AnimalPlayer::Path{{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}});
}
}  // namespace

std::shared_ptr<AnimalPlayer> WorldMapUtil::mover(int32_t sceneId, int64_t fightId, int64_t actorId) {
    auto* mgr = Scene3DManager::instance();
    // Replaced before both lookups, so that the instance check and the actor search use the same
    // scene.
    if (sceneId < 1) sceneId = mgr->curShowSceneId();
    if (!mgr->getSceneController(sceneId, fightId)) return nullptr;
    // The cast gives null both for an unknown id and for a thing of another type, so callers need
    // just one test.
    return std::dynamic_pointer_cast<AnimalPlayer>(ThingUtil::instance()->getThingById(sceneId, fightId, actorId));
}

void WorldMapUtil::moveToPos(int32_t sceneId, int64_t fightId, int64_t actorId, int32_t x, int32_t y, int32_t z,
                             int32_t radius) {
    auto a = mover(sceneId, fightId, actorId);
    if (!a) return;
    auto act = std::make_shared<ArriveActionVo>();
    act->range = static_cast<float>(radius);
    a->moveTo(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), act);
}

// Without an actor the action is dropped here and not run, unlike in the overload below.
void WorldMapUtil::moveTo(int32_t sceneId, int64_t fightId, int64_t actorId, int32_t x, int32_t y, int32_t z,
                          const std::shared_ptr<ArriveActionVo>& act) {
    if (auto a = mover(sceneId, fightId, actorId))
        a->moveTo(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), act);
}

// Both moveTo overloads take seven arguments and differ in the order and width of the integers, so
// pass exactly typed values to pick the right one.
void WorldMapUtil::moveTo(int64_t actorId, int32_t x, int32_t y, int32_t z, int32_t sceneId, int64_t fightId,
                          const std::shared_ptr<ArriveActionVo>& act) {
    auto* mgr = Scene3DManager::instance();
    // mover() returns null for a missing instance as well as for a missing actor. Testing the
    // instance first separates the two: without an instance the action is not run, while without
    // an actor it runs at once.
    if (!mgr->getSceneController(sceneId < 1 ? mgr->curShowSceneId() : sceneId, fightId)) return;
    if (auto a = mover(sceneId, fightId, actorId))
        a->walking(onePoint(x, y, z), act);
    else if (act)
        act->exce();
}

void WorldMapUtil::setThingPlayerPos(int64_t actorId, float x, float y, float z, int32_t sceneId, int64_t fightId) {
    auto a = mover(sceneId, fightId, actorId);
    if (!a) return;
    // Read before setPosPoint, since the direction runs from the old point to the new one. It is
    // measured on the ground plane, from x and z only.
    const engine::Vector3 cur = a->currentPoint();
    a->setDirection(static_cast<float>(MathUtil::getDirectionByXY(cur.x, cur.z, x, z)));
    a->setPosPoint(x, y, z, true);
}

bool WorldMapUtil::genMoveCompleteAction(int64_t actorId, int32_t x, int32_t y, int32_t z, int32_t sceneId,
                                         int64_t fightId) {
    auto a = mover(sceneId, fightId, actorId);
    // The walk is tried only when there is an actor, and its own result decides the return value.
    return a && a->walking(onePoint(x, y, z), std::make_shared<MoveCompleteCallBackAction>(actorId));
}

// The scene id is passed on as given; the replacement in mover() does not apply here.
engine::Vector3 WorldMapUtil::getYByXZ(int32_t sceneId, int32_t x, int32_t z) {
    return Scene3DManager::instance()->getYByXZ(sceneId, x, z);
}

std::optional<std::vector<engine::Vector3>> WorldMapUtil::genPath(int32_t sceneId, int32_t sx, int32_t sy, int32_t sz,
                                                                  int32_t ex, int32_t ey, int32_t ez) {
    auto p = Scene3DManager::instance()->genWholePath(
        {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)},
        {static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez)}, sceneId);
    // Keeps "no path" (nullopt) apart from a path that holds no points.
    if (!p) return std::nullopt;
    // The points are copied, so the caller owns the vector and may change it.
    return std::vector<engine::Vector3>(p->begin(), p->end());
}
