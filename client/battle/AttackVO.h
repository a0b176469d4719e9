#pragma once
// The playback of one attack of a turn-based fight: one skill cast by one attacker on the
// targets the fight script registers, timed by one "tb_skill_effect" row. A repeating timer
// drives it: the release effect, then the attacker's actions (moves, animations, act-hits)
// while hurt points, pre-hurts and follow-up hurts fall due on their own clocks; the script
// hears of every hurt, hurt point and follow-up and, at the end, of the completion. Time is
// the real time since the previous tick times the speed rate. Off screen everything runs
// but nothing is shown, sounded or moved on camera.
//
// Records are pooled (at most 3 idle). Every value of one attack is reset when a record is
// given back or cleaned, so a later attack inherits no timing, facing or speed; a script may
// start the next attack from the completion callback of the last one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/AttackShutterInfo.h"
#include "battle/AttackTargetInfo.h"
#include "engine/Delegate.h"
#include "engine/Math.h"

namespace luabind {
class LuaValueRef;
}
class AnimalPlayer;
class FightCampPosConfig;
class SkillConfigData;
class SkillEffectConfigData;

class AttackVO : public engine::LifetimeOwner, public std::enable_shared_from_this<AttackVO> {
public:
    using Ref = std::shared_ptr<luabind::LuaValueRef>;
    using Ptr = std::shared_ptr<AttackVO>;
    static constexpr size_t maxPoolNum = 3;

    AttackVO() = default;
    explicit AttackVO(int32_t scId) : _sceneId(scId) {}
    AttackVO(int32_t scId, int64_t fId) : _fightId(fId), _sceneId(scId) {}
    ~AttackVO();
    AttackVO(const AttackVO&) = delete;
    AttackVO& operator=(const AttackVO&) = delete;

    static float& playerMoveToTargetTime();
    static float& effectMoveToTargetTime();
    /// The last idle record, or a new one.
    static Ptr geAttackVo();
    /// Cleans the record and keeps it idle while fewer than 3 wait; a second return is ignored.
    static void returnVo(const Ptr& vo);
    static const std::vector<Ptr>& idleVoList();

    /// Every value of the attack back to a new record's (callbacks released, timer removed).
    void clean();
    void addTargetId(int64_t targetId) { addTargetId(0, targetId, 1); }
    void addTargetId(int64_t targetId, int32_t targetType) { addTargetId(0, targetId, targetType); }
    void addTargetId(int32_t sectionIdx, int64_t targetId, int32_t targetType);
    bool checkIsTarget(int64_t checkId) const;
    bool checkIsTarget(int32_t sectionIdx, int64_t checkId) const;
    /// Without `shutter` the stored shutter function stays.
    void addLuaCallBack(const Ref& table, const Ref& attacked, const Ref& complete, const Ref& attackPoint);
    void addLuaCallBack(const Ref& table, const Ref& attacked, const Ref& complete, const Ref& attackPoint,
                        const Ref& shutter);
    void start();
    void dispose();
    void resetTargets();
    /// Shows the current hurt's shutter effects and schedules a follow-up; true when it is due now.
    bool showShutterHurtEff(int64_t fromId, int64_t rid, int32_t sectionIdx, int32_t idx);
    /// The timer's tick: real seconds since the previous one.
    void playSkillFrameScript(float deltaTime);

    // ---- properties
    int64_t fightId() const { return _fightId; }
    void setFightId(int64_t v) { _fightId = v; }
    int32_t sceneId() const { return _sceneId; }
    void setSceneId(int32_t v) { _sceneId = v; }
    int32_t skillId() const { return _skillId; }
    void setSkillId(int32_t v);
    int64_t attackerId() const { return _attackerId; }
    void setAttackerId(int64_t v);
    bool bShowScreen() const { return _bShowScreen; }
    void setBShowScreen(bool v);
    int32_t releaseFormationType();
    void setReleaseFormationType(int32_t v) { _releaseFormationType = v; }
    int32_t releaseCampPosId();
    void setReleaseCampPosId(int32_t v) { _releaseCampPosId = v; }
    float speed();
    void setSpeed(float v) { _spd = v > 0 ? v : 1; }
    float speedRate();
    void setSpeedRate(float v);
    int32_t targetCount() const { return _targetCount; }
    std::shared_ptr<AnimalPlayer> attackPlayer();
    std::shared_ptr<AnimalPlayer> targetPlayer();
    std::shared_ptr<SkillConfigData> skillConfigData();
    std::shared_ptr<SkillEffectConfigData> skillEffData();
    bool isRunning() const;

    // ---- state (times in seconds of playback time, positions in logic units)
    int64_t _fightId = 0;
    int32_t _sceneId = 0;
    int32_t _skillId = 0;
    int64_t _attackerId = 0;
    int32_t _playStep = 0;
    int32_t _playActStep = 0;
    float _countTime = 0;
    float _attackCountTime = 0;
    float _playReleaseEffTime = 0;
    bool _bMoveToTarget = false;
    float _moveStartTime = 0;
    engine::Vector3 _moveStartPos{0, 0, 0};
    engine::Vector3 _moveTargetPos{0, 0, 0};
    float _actDelayTime = 0;
    float _moveDelayTime = 0;
    float _actAttackedTime = 0;
    int32_t _actAttackedStep = 0;
    float _actPlayTime = 0;
    float _hurtTime = 0;
    float _preHurtTime = 0;
    int32_t _hurtIdx = 0;
    int32_t _sectionIndex = 0;
    int32_t _effShowIdx = 0;
    int32_t _preHurtIdx = 0;
    int32_t _preSectionIndex = 0;
    int32_t _preEffShowIdx = 0;
    float _playerMoveTime = 0;
    bool _bDispose = false;
    float _spd = -1;
    float _spdRate = -1;
    bool _bShowScreen = false;
    int32_t _targetCount = 0;
    bool isTrunRound = false;
    int32_t _minTargetsPos = -1;
    float _moveAdditionalTime = 0;
    float _effContactTime = 0;
    int32_t _maxSecIdx = -1;
    int32_t _releaseFormationType = -1;
    int32_t _releaseCampPosId = -1;
    std::optional<std::vector<int64_t>> _targetIds;
    std::optional<std::vector<int64_t>> _targetHurtIds;
    std::optional<std::map<int32_t, std::vector<AttackTargetInfo>>> _sectionTargetsDic;
    std::optional<std::vector<std::shared_ptr<AttackShutterInfo>>> _shutterList;
    bool noAttackerUnit = false;

private:
    struct Callbacks {
        Ref table, attacked, shutter, complete, attackPoint;
    };

    // ---- timing, hurts and completion
    void completeAttack();
    void releaseScriptRefs();
    static void releaseRefs(Callbacks& c);
    void updateThingMaskAndShowState(bool bMask, bool bShow, bool isForce);
    void playReleaseEff(float dt);
    void loadEffectsAhead();
    void checkCompleteSkill();
    void postSound(const std::string* sound);
    void callAttacked(int64_t rid, int32_t section, int32_t hurtIdx, int32_t isTarget);
    /// The record was disposed, cleaned or started anew since `generation`.
    bool interrupted(uint64_t generation) const { return _bDispose || _generation != generation; }
    void removeTimer();

    // ---- actions, targets and movement
    void playActionAndEffect(float dt);
    void initAttackerAction(float addTimeVal);
    void initActAttacked();
    void moveComplete();
    /// False when the action's hurt section has no targets (the action is skipped).
    bool checkActionSection();
    engine::Vector3 getCurActionTargetPos();
    void stretchMove();
    void checkUnitDir(int32_t startIdx, int32_t endIdx);
    void resetDir();
    void playSkillEffect();
    void showPreHurtEffects();
    void showAttacked();
    void showAttackedEffect(int64_t rid, int32_t isTarget);
    void beginShake(int32_t idx);
    int32_t minTargetsPos();
    int32_t frontMostTargetPos();
    engine::Vector3 attackOrigin();
    /// The opposing side and its camp layout; false when no layout is known.
    bool opposingSide(int32_t& side, std::shared_ptr<FightCampPosConfig>& layout);
    std::shared_ptr<AnimalPlayer> fighter(int64_t id) const;
    int32_t actionCount();

    std::shared_ptr<SkillConfigData> _skillConfigData;
    std::shared_ptr<SkillEffectConfigData> _skillEffData;
    std::shared_ptr<AnimalPlayer> _attackPlayer;
    std::shared_ptr<AnimalPlayer> _targetPlayer;
    Callbacks _cb;
    uint64_t _generation = 0;
};
