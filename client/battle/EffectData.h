#pragma once
// One play of a configured effect ("tb_effect"): who plays it on whom, in which scene
// instance, when and how fast, and where the played effect hangs, stands, turns, stretches
// and flies. Placements are worked out once from the row, the actors and the fight's camp
// layout and cached until the record is cleaned.
//
// Units: positions from actors, rows and callers are logic units (100 to an engine unit);
// the placements handed to the effect are engine units in the local space of the effect's
// parent; angles are degrees; times seconds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class AnimalPlayer;
class EffectConfigData;
class EffectPlayAction;

class EffectData {
public:
    using TargetList = std::shared_ptr<std::vector<int64_t>>;

    int32_t sceneId = 0;
    int64_t fightId = 0;
    int64_t selfRoleId = 0;
    int64_t targetRoleId = 0;
    std::string effectId;
    float posx = 0, posy = 0, posz = 0;
    float spd = -1;
    /// Countdown to the start of the play.
    float time = 0;
    /// Life of the played effect; 0 or below takes the row's "time".
    float effTime = -1;
    float dir = 0;
    int32_t startFormationPos = 0;
    int32_t endFormationPos = 0;
    std::shared_ptr<EffectPlayAction> actVo;
    /// Target role ids of a through-all flight (shared with the caller).
    TargetList targetsList;
    std::shared_ptr<engine::SceneObject> _parent;
    int32_t _formationType = -1;
    float _speed = -1;
    float _speedRate = -1;
    int32_t _selfCampPosId = -1;

    /// The row of `effectId`, or null.
    std::shared_ptr<EffectConfigData> configData() const;
    /// The source and target fighting actors, looked up on every use.
    std::shared_ptr<AnimalPlayer> self() const;
    std::shared_ptr<AnimalPlayer> target() const;
    /// The explicit speed, else the source's animation speed, else the target's, else 1 (stored).
    float speed();
    float speedRate();
    int32_t formationType();
    int32_t selfCampPosId();
    bool isHangAvatar();
    /// The explicit parent while alive, else the scene instance's actor root (stored), else "Thing".
    std::shared_ptr<engine::SceneObject> parent();
    /// The object the effect model hangs on.
    engine::Transform* effAvatarParent();
    const engine::Vector3& selfCampPosCenter();
    const engine::Vector3& targetCampCenter();
    const engine::Vector3& orginPos();
    const engine::Vector3& targetPos();
    const engine::Vector3& controllPos();
    engine::Vector3 getStartPos(int32_t idx);
    engine::Vector3 getEndPos(int32_t idx);
    engine::Vector3 getControllPos(const engine::Vector3& start, const engine::Vector3& end);
    float distance();
    const engine::Vector3& effRotVec();
    const engine::Vector3& effScaVec();
    engine::Vector3 getDirByToPos(const engine::Vector3& start, const engine::Vector3& end,
                                  const engine::Vector3& angles);
    engine::Vector3 getScaVecByTwoPoint(const engine::Vector3& start, const engine::Vector3& end);
    bool checkIsEnd(int32_t idx);
    /// A position of the kind ("startType"/"endType") in logic units.
    engine::Vector3 getShowEffectPos(int32_t kind, int32_t formationType, bool isEndType);
    void clean();

private:
    /// Through-all, contact-two or contact-all.
    bool isChained(EffectConfigData& c);
    engine::Vector3 fallback() const { return {posx, posy, posz}; }
    engine::Vector3 place(const engine::Vector3& p, const engine::Vector3& offset);
    /// A logic-unit world point in logic units of the hang parent's space.
    engine::Vector3 intoHangSpace(const engine::Vector3& p);
    engine::Vector3 sourcePos(EffectConfigData& c);
    engine::Vector3 targetPosOf(EffectConfigData& c);
    engine::Vector3 standPosOf(int64_t roleId) const;

    std::weak_ptr<engine::SceneObject> _effAvatarParent;
    bool _bSelfCampCenterPos = false, _bTargetCampCenterPos = false, _bOrginPosVec = false, _bTargetPosVec = false,
         _bControllPosVec = false, _bEffRotVec = false, _bEffScaVec = false;
    engine::Vector3 _selfCampCenterPos{}, _targetCampCenterPos{}, _orginPosVec{}, _targetPosVec{}, _controllPosVec{},
        _effRotVec{}, _effScaVec{1, 1, 1};
};
