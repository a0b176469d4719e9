#pragma once
// The actor that lives, moves and fights: heroes and monsters of a fight, players and NPCs.
// On top of the actor base it keeps a table of 16 action states, walks a list of path points,
// rushes (a hit-back there and back, or a dash to a point), is knocked up and bobs, and keeps
// health, shield, buffs, death with its dissolve, and revival.
//
// One mover runs per tick: a rush, else a knock-up, else walking, so a walk resumes after a
// knock-up (which leaves STATE_MOVE set) but not after a rush (both rushes end it).
// Positions and distances are logic units (100 to an engine unit); times are seconds.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActionControl.h"
#include "actors/AnData.h"
#include "actors/ArriveActionVo.h"
#include "actors/PlayerEffect.h"
#include "actors/ThingPlayer.h"
#include "core/DelayMoveTarget.h"

class AnimalPlayer : public ThingPlayer {
public:
    using Path = std::vector<engine::Vector3>;
    using PathPtr = std::shared_ptr<Path>;

    static constexpr const char* SUMMONED_DEAD_EFFSTR = "yanwutexiao";
    static constexpr float MIN_FLY_TIME = 0.4f;
    static constexpr float FLY_UP_TIME = 0.2f;
    static constexpr float FLY_DOWN_TIME = 0.2f;

    using ThingPlayer::ThingPlayer;

    /// The fighting record; null for another record.
    std::shared_ptr<AnData> anData() const { return std::dynamic_pointer_cast<AnData>(_data); }

    // ---- overrides of the base, in its order
    float removeDeadTime() override;
    void initBody() override {}
    void updateModelGrayState() override {}
    void onDelayInitBody(float dt) override;
    void clearRes() override;
    void dispose() override;
    void forceUpdate(int32_t action, bool forced, int32_t count, int32_t endAction, bool reset, int32_t hash,
                     float time, bool stop) override;
    void frameScript(float deltaTime) override;
    bool selected() const override { return _selected; }
    void setSelected(bool v) override;
    bool canBeSelected() override;
    void actionEnd() override;
    void setActive(bool bShow) override;
    void checkActiveState() override;
    void showClickInfo(const std::string& clickObjName) override;
    void updateSceneMaskState(bool bMask) override;
    void addHangerEffect(int32_t type, const std::string& str) override;
    bool hasHangerEffect(int32_t type, const std::string& srcId) override;
    void showHideEffect(int32_t type, const std::string& hangerId, bool value) override;
    void removeEffect(int32_t type, const std::string& hangerId, const std::vector<std::string>* ignoreId) override;
    void removeEffect(int32_t type, const std::string& hangerId) { removeEffect(type, hangerId, nullptr); }

    // ---- the action table and the arrive action
    /// The action table, made with this actor as owner on first use.
    const std::shared_ptr<ActionControl>& ac();
    void setAc(std::shared_ptr<ActionControl> v) { _ac = std::move(v); }
    const std::shared_ptr<ArriveActionVo>& actionVo() const { return _actionVo; }
    /// A value cleans and replaces the current action; null drops only a run-once action.
    void setActionVo(const std::shared_ptr<ArriveActionVo>& v);
    void clearAction();
    virtual void arriveTarget();

    // ---- movement, rush and knock-up, in slot order
    void Rush(int32_t action, bool showEffect);
    void Rush(const engine::Vector3& targetPos, int32_t action, bool chageDir, bool showEffect);
    virtual void animalRush(float dt);
    virtual void OnCompleteRushing();
    virtual void animalFly(float dt);
    virtual void OnCompleteFly() {}
    virtual bool moveTo(float px, float py, float pz, const std::shared_ptr<ArriveActionVo>& actVo);
    /// Walks `paths` (the list itself becomes the walked path); true only when a walk started.
    virtual bool walking(const PathPtr& paths, const std::shared_ptr<ArriveActionVo>& actVo);
    virtual void cancelFlyAndRushActions();
    virtual void animalMove(float dt);
    virtual void animalMoveToPoint(const engine::Vector3& t);
    virtual void checkMoveTarget();
    /// Pools the hung effects whose life is over, last first.
    virtual void checkBuffEffDispose();
    virtual bool checkArriveTarget(const PathPtr& arr, const engine::Vector3& checkPoint, int32_t index);
    bool checkArriveTarget(const PathPtr& arr) { return checkArriveTarget(arr, _currentPoint, 0); }
    void stopMove(bool isNow) { stopMove(isNow, true, true); }
    void stopMove(bool isNow, bool resetStopTime) { stopMove(isNow, resetStopTime, true); }
    virtual void stopMove(bool isNow, bool resetStopTime, bool resetAct);
    virtual bool checkShowInCurScene();
    virtual void setWeaponState(bool) {}
    virtual void relive();
    virtual void dead();
    virtual void refreshHpBar();
    virtual void refreshHudun();
    virtual void refreshBuffIcon();
    virtual void attack(const std::any&) {}
    void showInjuryAction() { showInjuryAction(false); }
    virtual void showInjuryAction(bool bDoFlash);
    virtual void updateHealth(int64_t health);
    virtual void updateMaxHudun(int64_t maxHudun);
    virtual void updateHudun(int64_t hudun);
    float updateHealthChange(int32_t hurtType, int64_t changeValue, int64_t health) {
        return updateHealthChange(hurtType, changeValue, health, false, true);
    }
    float updateHealthChange(int32_t hurtType, int64_t changeValue, int64_t health, bool bDoFlash) {
        return updateHealthChange(hurtType, changeValue, health, bDoFlash, true);
    }
    virtual float updateHealthChange(int32_t hurtType, int64_t changeValue, int64_t health, bool bDoFlash,
                                     bool bShowText);
    virtual float showBuffText(int32_t buffId);
    virtual float showStateText(int32_t num, const std::string& buffStr, const std::string& altas,
                                const std::string& spriteName, int32_t type, int32_t attSource);
    virtual void resetBuffDataList();
    void addTemporaryBuff(int32_t buffId, int32_t finishRound) { addTemporaryBuff(buffId, finishRound, true, false); }
    void addTemporaryBuff(int32_t buffId, int32_t finishRound, bool bShowHanger) {
        addTemporaryBuff(buffId, finishRound, bShowHanger, false);
    }
    virtual void addTemporaryBuff(int32_t buffId, int32_t finishRound, bool bShowHanger, bool isDeadHanger);
    virtual void updateBuff(bool bReset);
    virtual void checkBuffState(bool bSort, std::map<std::string, int32_t>* hangerList);
    /// Brings the lasting buff effects (type 1) in line with the ids of `hangerList`.
    virtual void playPlayerBuffList(std::map<std::string, int32_t>* hangerList);
    /// Hangs the buff's hanger once (type 1), unless it is of kind 7 or special here.
    void showBuffEff(int32_t buffId);
    void showBuffEff(const std::string& hangerId);
    void removeBuffEff(const std::string& hangerId);
    virtual void startBianXing(const std::string& bianxingJid);
    virtual void stopBianXing();

    // ---- the rest offered to the scripts
    void stopRush(float posX, float posY, float posZ);
    engine::Vector3 getRushTargetPoint() const;
    void setArriveStopState(int32_t val);
    void blowFly(float flyTime, int32_t action, float flyHeight);
    void PlayDeadEffect() override { PlayDeadEffect(false); }
    virtual void PlayDeadEffect(bool showRelive);
    void addOneBuff(int32_t buffId, int32_t num, int32_t finishRound, bool bShowHanger, bool isDeadHanger);
    /// Takes `num` layers off; with no count (the short form) the whole buff goes.
    void removeOneBuff(int32_t buffId, std::optional<int32_t> num);
    bool checkIsSpecialBuffType(int32_t buffType);
    void playFirework();
    void cancelFirework();
    void doFirework(float deltaTime);
    void setShadowState(bool val);

    // ---- fields (the scripts and the fight code read most of them)
    PathPtr walkingPath = std::make_shared<Path>();
    engine::Vector3 targetPoint{0, 0, 0};
    std::shared_ptr<DelayMoveTarget> delayMoveTarget;
    bool _bStartDrag = false;
    engine::Vector3 _dragOffsetVec{0, 0, 0};
    bool _dirChange = false;
    int32_t equEffectAct = 0;
    bool _bNeedCheckDead = false;
    bool _bStartLysis = false;
    float _removeDeadActTime = 0;
    float _playDeadActTime = 0;
    float lysisUseCountTime = 1;
    float _flyStartTime = -1;
    float _flyEndTime = 0;
    float _flyHeight = 0;
    bool _canShowHurt = true;
    std::vector<engine::Vector3> rushTargets;
    std::optional<std::map<std::string, int32_t>> buffHangerIds;
    /// The effects hung on the actor.
    std::vector<std::shared_ptr<PlayerEffect>> hangerEffList;
    int32_t _showBonesBuffId = 0;

protected:
    bool isDead() const { return _data && _data->isDead(); }
    bool inFight() const { return _data && _data->fightRecordId() > 0; }
    bool canMove() { return ac()->getCanDoAction(1); }
    bool canChangeAction() { return ac()->getCanDoAction(5); }
    void play(int32_t action, bool forced = false, int32_t count = -1, bool reset = false) {
        forceUpdate(action, forced, count, 0, reset, -1, 0, false);
    }
    /// Calls the twin's function with (twin, args...) when both exist; script errors are logged.
    template <class... A>
    void callTwinArgs(const std::string& name, const A&... args);
    void checkSelected();
    /// Places a dragged actor where the touch meets the ground.
    void mouseDrag();
    /// A drag ended: the nearest formation position of the stand, else back to the origin.
    void formationDrop();
    void showBones(int32_t buffId, bool show);
    void deathCheck();
    void deathTimers(float dt);
    void deadHangerBuffs();
    /// Gives every hung effect back to the pool.
    void returnHangerEffects() { PlayerEffect::returnEff(&hangerEffList); }

private:
    std::shared_ptr<ActionControl> _ac;
    std::shared_ptr<ArriveActionVo> _actionVo;
};
