#include "core/TimeFrameItem.h"

#include "luabind/Contained.h"

void TimeFrameItem::exec(float nowTime) {
    if (!isDue(nowTime)) return;
    if (callback.expired()) {
        _setEnd = true;  // its owner is gone: the next tick drops it
        return;
    }
    if (repeat > 0) --repeat;
    const float previous = lastTime;
    lastTime = nowTime;
    if (!callback) return;
    // A copy: the callback may remove its own timer, which drops `callback`. One that
    // raises is logged and the tick goes on with the next timer.
    OnTick0 run = callback;
    luabind::contained([this] { return "timer \"" + name + "\""; }, [&] { run(nowTime - previous); });
}
