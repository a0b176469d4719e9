/*
 * Callbacks wait in two lists while a repeating frame timer releases at most one from each per
 * tick and then sweeps out the finished ones. Adding a call starts the timer; dispose empties the
 * lists and stops it. Removal only marks an entry, so entries leave a list in the sweep or in
 * dispose, and both advance removals_ for a release in progress to notice.
 */
#include "core/DelayManager.h"

#include <algorithm>

#include "core/FrameTimerManager.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/Contained.h"
#include "script/CommonConfig.h"

DelayManager* DelayManager::getInstance() { return &engine::Singletons::get<DelayManager>(); }

void DelayManager::addDelayCall(int32_t type, const VoidCallback& vc) {
    if (!vc) return;
    if (hasDelayCall(type, vc) < 0) getCallList(type).push_back(DelayCallBack{vc, false});
    start();
}

void DelayManager::removeDelayCall(int32_t type, const VoidCallback& vc) {
    for (auto& e : getCallList(type)) {
        if (e.callBack == vc) {
            e.isDispose = true;
            return;
        }
    }
}

int32_t DelayManager::hasDelayCall(int32_t type, const VoidCallback& vc) {
    const auto& queue = getCallList(type);
    for (size_t i = 0; i < queue.size(); ++i)
        if (queue[i].callBack == vc) return static_cast<int32_t>(i);
    return -1;
}

std::vector<DelayCallBack>& DelayManager::getCallList(int32_t type) { return type == 1 ? objList : effectList; }

void DelayManager::start() {
    if (isRunning) return;
    isRunning = true;
    FrameTimerManager::getInstance()->add("DelayManager", 0.01f, OnTick0::bind<&DelayManager::onFrame>(this), -1,
                                          nullptr, 10);
}

void DelayManager::dispose() {
    // A callback may call dispose while release is running it; the new count tells that release
    // its entry is gone.
    if (!objList.empty() || !effectList.empty()) ++removals_;
    objList.clear();
    effectList.clear();
    if (isRunning) {
        isRunning = false;
        FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&DelayManager::onFrame>(this));
    }
}

void DelayManager::release(std::vector<DelayCallBack>& queue, float& last, float interval, float now) {
    // The interval must be exceeded: with 0.5 and a last release at 10.0, a tick at 10.5 still
    // waits. An empty queue leaves `last` alone, so time spent empty counts towards the next
    // release.
    if (!(now - last > interval) || queue.empty()) return;
    last = now;
    if (!queue.front().isDispose && queue.front().callBack) {
        const uint64_t before = removals_;
        VoidCallback run = queue.front().callBack;  // the callback may grow the queue
        // One that raises is logged and counts as run.
        luabind::contained("DelayManager delay call", [&] { run(); });
        // Without this check the line below would mark a different entry, or call front() on an
        // empty vector.
        if (removals_ != before || queue.empty()) return;  // its entry left the queue meanwhile
    }
    queue.front().isDispose = true;
}

void DelayManager::onFrame(float /*dt*/) {
    const float now = engine::Time::realtimeSinceStartup();
    release(objList, lastTime, CommonConfig::getMonsterShowIntaerval(), now);
    release(effectList, lastTime2, CommonConfig::getEffectShowIntaerval(), now);
    const auto marked = [](const DelayCallBack& e) { return e.isDispose || e.callBack.expired(); };
    // The sum evaluates both erasures, so both queues are swept on every tick; a short-circuiting
    // || could skip the second.
    if (std::erase_if(objList, marked) + std::erase_if(effectList, marked) > 0) ++removals_;
}
