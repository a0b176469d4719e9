#pragma once
// One timer of the timer list.
#include <cstdint>
#include <string>

#include "engine/Delegate.h"

/// A timer callback: takes the real seconds since the timer's previous run (or its creation).
using OnTick0 = engine::Delegate<void(float)>;

// The fields a tick reads lead, so visiting a timer touches one cache line.
class TimeFrameItem {
public:
    float lastTime = 0;  // real time since start-up of the previous run (creation until the first)
    float delay = 0;     // interval in seconds of real time
    int32_t repeat = 0;  // runs left; negative: no limit; 0: ended
    bool _setEnd = false;
    OnTick0 callback;
    OnTick0 onOver;      // kept with the timer, never called
    std::string name;    // the caller's label
    int32_t priority = 0;

    /// Ended by removal or by its count.
    bool isEnd() const { return _setEnd || repeat == 0; }
    void setEnd(bool value) { _setEnd = value; }

    /// Whether a run at `nowTime` (real seconds since start-up) is due: strictly more than
    /// `delay` has passed since the previous run.
    bool isDue(float nowTime) const { return nowTime - lastTime > delay; }
    /// Runs the timer once when it is due.
    void exec(float nowTime);
};
