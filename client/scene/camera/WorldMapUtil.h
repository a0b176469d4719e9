#pragma once
// The scripts' map queries on a scene (ground points and whole paths) and simple moves of
// moving actors on the shown or a named scene. A scene id below 1 means the shown scene; a
// pair without an opened scene instance, or an actor that is not a moving actor, is left
// alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

class AnimalPlayer;
class ArriveActionVo;

class WorldMapUtil {
public:
    static engine::Vector3 getYByXZ(int32_t sceneId, int32_t x, int32_t z);
    static std::optional<std::vector<engine::Vector3>> genPath(int32_t sceneId, int32_t sx, int32_t sy, int32_t sz,
                                                               int32_t ex, int32_t ey, int32_t ez);
    /// Moves toward the point with a new arrival action whose range is `radius`.
    static void moveToPos(int32_t sceneId, int64_t fightId, int64_t actorId, int32_t x, int32_t y, int32_t z,
                          int32_t radius);
    /// Moves toward the point with the given arrival action.
    static void moveTo(int32_t sceneId, int64_t fightId, int64_t actorId, int32_t x, int32_t y, int32_t z,
                       const std::shared_ptr<ArriveActionVo>& act);
    /// Walks the one-point path; a missing actor runs the action at once (when given).
    static void moveTo(int64_t actorId, int32_t x, int32_t y, int32_t z, int32_t sceneId, int64_t fightId,
                       const std::shared_ptr<ArriveActionVo>& act);
    /// Turns the actor from its point toward (x, z) and puts it at (x, y, z) on the ground.
    static void setThingPlayerPos(int64_t actorId, float x, float y, float z, int32_t sceneId, int64_t fightId);
    /// Walks the one-point path with an action posting "MoveCompleteCallBack" with the actor
    /// id on arrival; false when no walk started.
    static bool genMoveCompleteAction(int64_t actorId, int32_t x, int32_t y, int32_t z, int32_t sceneId,
                                      int64_t fightId);
    static bool canGotoTargetScene(int32_t /*curSceneId*/, int32_t /*targetSceneId*/) { return false; }
    static std::optional<std::vector<int32_t>> findMapPath(int32_t /*startSceneId*/, int32_t /*endSceneId*/) {
        return std::nullopt;
    }

private:
    /// The moving actor of an opened scene instance, or null.
    static std::shared_ptr<AnimalPlayer> mover(int32_t sceneId, int64_t fightId, int64_t actorId);
};
