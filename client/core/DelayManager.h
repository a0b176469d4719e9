#pragma once
// Two throttled release queues on the timer list: calls queued under type 1 (monster
// appearances) and under any other type (effect appearances) are released one at a time,
// at most one per configured interval and queue, oldest first. An entry bound to an object
// that is destroyed before its turn is dropped without running at the next release tick.
#include <cstdint>
#include <vector>

#include "core/DelayCallBack.h"
#include "engine/Delegate.h"

class DelayManager : public engine::LifetimeOwner {
public:
    static DelayManager* getInstance();

    /// Queues `vc` unless its queue already holds an equal callback (marked or not), then
    /// starts the release timer. A null callback is ignored.
    void addDelayCall(int32_t type, const VoidCallback& vc);
    /// Marks the first entry of the queue with an equal callback.
    void removeDelayCall(int32_t type, const VoidCallback& vc);
    /// Index of the first entry with an equal callback, marked or not, or -1.
    int32_t hasDelayCall(int32_t type, const VoidCallback& vc);
    /// The queue of `type`: 1 the monster queue, any other the effect queue.
    std::vector<DelayCallBack>& getCallList(int32_t type);
    /// Registers the release tick as the timer "DelayManager" (every 0.01 s) unless running.
    void start();
    /// Empties both queues and stops the release timer.
    void dispose();
    /// The release tick: at most one call per queue and interval, then drops marked entries.
    void onFrame(float dt);

    float lastTime = 0;   // real time of the last release from the type-1 queue
    float lastTime2 = 0;  // real time of the last release from the other queue
    bool isRunning = false;
    std::vector<DelayCallBack> objList;
    std::vector<DelayCallBack> effectList;

private:
    void release(std::vector<DelayCallBack>& queue, float& last, float interval, float now);

    // Bumped whenever entries leave a queue, so a release knows whether its entry is still
    // the first one after the callback ran.
    uint64_t removals_ = 0;
};
