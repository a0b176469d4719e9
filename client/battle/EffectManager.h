#pragma once
// The effect scheduler: play requests become queued play records (each with its own
// countdown), and every fixed step ticks the showing effects, retires the ended ones, counts
// the queue down by real time x each play's speed rate and starts the plays that are due,
// as native effects or script-controlled ones.
//
// Both lists are walked from their ends, so removals inside a walk never skip an entry;
// plays that fall due in one step therefore start in reverse queue order. Records and
// native effects are pooled (11 and 5 idle). One request queues at most kMaxPlaysPerRequest
// records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
class BaseEffect;
class EffectConfigData;
class EffectData;
class EffectPlayAction;

class EffectManager {
public:
    using Data = std::shared_ptr<EffectData>;
    using Targets = std::shared_ptr<std::vector<int64_t>>;
    static constexpr size_t kMaxIdleData = 11;
    static constexpr int32_t kMaxPlaysPerRequest = 1000;

    static EffectManager* getInstance();
    /// The per-step work; called by the start-up component after the timers.
    static void playCollectedEffect();

    /// The last idle record, or a new one.
    Data createEffectData();
    /// Cleans the record and keeps it idle while fewer than 11 wait; a second return is ignored.
    void returnEffectData(const Data& data);
    /// Seconds a contact-all or through-all chain over `contactCount` - 1 segments takes; else 0.
    static float getEffContactTime(EffectConfigData* cfg, int32_t contactCount);
    float getEffContactTime(const std::string& effId, int32_t contactCount);
    void addEffectContactTargetId(int64_t rid, bool bReset);
    void playActionEffectContact(int32_t sceneId, int64_t fightId, const std::string& effId, int32_t px, int32_t py,
                                 int32_t pz, int64_t selfRId, float speed, float speedRate);
    /// The full form: queues the plays of one effect id.
    void playActionEffect(int32_t sceneId, int64_t fightId, const std::string& effId, int32_t px, int32_t py,
                          int32_t pz, const std::shared_ptr<engine::SceneObject>& parent, int64_t selfRId,
                          int64_t targetRId, float spd, float speed, float speedRate,
                          const std::shared_ptr<EffectPlayAction>& actVo, float dir, int32_t startPos, int32_t endPos,
                          const Targets& targetsList, int32_t selfFormationType, int32_t selfCampPosId);
    /// Queues a filled record as it is.
    void playActionEffect(const Data& record);
    void checkDisposeEffect(int32_t sceneId, int64_t fightId);
    void checkDisposeEffectByRId(int32_t sceneId, int64_t fightId, int64_t roleId);
    void updateEffPlaySpeed(int32_t sceneId, int64_t fightId, int64_t roleId, float spd, float rate);

    /// Real time of the previous step.
    float curTime() const { return _curTime; }
    const std::vector<Data>& collectDataList() const { return _collectDataList; }
    const std::vector<std::shared_ptr<BaseEffect>>& showingList() const { return _showingList; }
    const std::vector<Data>& idleDataList() const { return _idleDataList; }
    const Targets& cacheTargetIdsList() const { return _cacheTargetIdsList; }

    /// One step with `delta` real seconds (the fixed step passes the time since the last one).
    void step(float delta);

private:
    void createEffect(const Data& record);
    void retire(const std::shared_ptr<BaseEffect>& effect);

    float _curTime = 0;
    Targets _cacheTargetIdsList;
    std::vector<Data> _idleDataList;
    std::vector<Data> _collectDataList;
    std::vector<std::shared_ptr<BaseEffect>> _showingList;
};
