#pragma once
// The framework's one timer list, ticked on every fixed step, newest timer first.
//
// A timer is identified by its callback (engine::Delegate equality): adding the same callback
// again changes the existing timer. Removal only ends a timer; the tick drops ended timers
// when it visits them. Timers appended during a tick are first visited on the next one. The
// tick catches nothing: a callback's exception ends it.
//
// A timer bound to an object ends with it (see engine/Delegate.h): when it comes due after its
// object was destroyed (or a registration walks past it) it is ended without running, and
// the next tick drops it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeFrameItem.h"
#include "engine/Delegate.h"

class FrameTimerManager {
public:
    static FrameTimerManager* getInstance();

    /// Registers a timer: `delay` seconds of real time between runs, `repeat` runs (negative:
    /// no limit). An existing timer of the callback takes the new delay and repeat, is no longer
    /// ended and keeps its last run time. A null callback is ignored.
    void add(const std::string& name, float delay, const OnTick0& callback, int32_t repeat,
             const OnTick0& onOver = nullptr, int32_t priority = 0);
    /// One run after strictly more than `delay` seconds.
    void delayCall(float delay, const OnTick0& callback);
    /// Ends the callback's live timer; it never runs again and the next tick drops it.
    void removeCallback(const OnTick0& callback);
    /// The first live timer of the callback, or null.
    TimeFrameItem* getFrameItem(const OnTick0& callback);
    /// The index in `list` of the callback's first live timer, or -1.
    int32_t hasFunction(const OnTick0& callback);
    /// The tick: drops ended timers and runs the due ones, last to first.
    void frameHandle();
    void clear();

    std::vector<std::shared_ptr<TimeFrameItem>> list;
};
