#pragma once
// The actor the local player steers. It finds its way on the scene's navigation mesh, reports
// the stretch of path it is about to walk ("PLAYER_MOVE", which the scripts send on to the game
// server), stops in agreement with what it has reported, and plays the fear wander and the
// transform state. Between moves it keeps the last reported points, so later moves and stops
// keep to what the server was told; an arrival or an immediate stop empties them.
//
// Positions and distances are logic units; times are seconds of real time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/BlockPlayerMove.h"
#include "actors/UserPlayer.h"

class SceneBaseCreater;

class RolePlayer : public UserPlayer {
public:
    static constexpr float SEND_PATH_JOY_INTERVAL = 0.05f;
    /// Look-ahead of a path report and the shortest gap between single-point reports; each
    /// construction sets it from "move_time" of "const" (milliseconds).
    static float SEND_PATH_LEN;

    explicit RolePlayer(std::shared_ptr<engine::SceneObject> parent = nullptr);

    // ---- overrides, in slot order
    void dispose() override;
    void frameScript(float deltaTime) override;
    void PlayDeadEffect(bool showRelive) override;
    void revive() override;
    void OnCompleteRushing() override;
    void animalMove(float dt) override;
    void animalMoveToPoint(const engine::Vector3& t) override;
    bool checkArriveTarget(const PathPtr& arr, const engine::Vector3& checkPoint, int32_t index) override;
    void arriveTarget() override;
    using UserPlayer::stopMove;
    void stopMove(bool isNow, bool resetStopTime, bool resetAct) override;
    void startBianXing(const std::string& bianxingJid) override;
    void stopBianXing() override;

    using UserPlayer::moveTo;
    /// Walks to the point over the mesh: the point walked to, the target while the move waits
    /// or is only reported, (0, 0, 0) when nothing moves.
    engine::Vector3 moveTo(const engine::Vector3& target, const std::shared_ptr<ArriveActionVo>& actionVo);
    /// Walks to the other actor's current point.
    engine::Vector3 moveTo(ThingPlayer& obj, const std::shared_ptr<ArriveActionVo>& actionVo);
    /// Dashes to the point with RUSH in the fight state; `cellIndex` has no effect.
    void rushTo(const engine::Vector3& target, int32_t cellIndex, const std::shared_ptr<ArriveActionVo>& actVo,
                bool showEffect);
    /// Reports the single point, when `isEnd` or at least SEND_PATH_LEN s after the last report.
    void sendCurPointToServer(const engine::Vector3& p, bool isEnd);
    bool roleCanMove();
    void onPlayThunderStrikeEffect() { callLuaFun("playActionEffect", "thunder"); }
    void rotateAroundOrigin(float, const engine::Vector3&) {}
    /// The report of the next `moveLen` units of the walk.
    std::shared_ptr<BlockPlayerMove> getPathByLen(float moveLen);

    float SEND_PATH_INTERVAL = 0.15f;
    float JOY_SEND_PATH_LEN = 0.15f;
    float stopMoveTime = 0;
    std::vector<engine::Vector3> _lastSendPoints;
    engine::Vector3 kongJuStartPos{-1, -1, -1};
    float _lastSendPathTime = 0;
    float _lastStopTime = -1;
    float setPosTime = 0;

private:
    /// The loader of the actor's scene when it has a navigation mesh, else null.
    SceneBaseCreater* meshScene() const;
    engine::Vector3 doMove(const engine::Vector3& t, const std::shared_ptr<ArriveActionVo>& actVo);
    void fearWander(SceneBaseCreater& scene);
    void onStopWalk(const std::any&) { stopMove(false); }
    void onMirrorMap(const std::any&) { callLuaFun("playActionEffect", "jingxiang"); }
};
