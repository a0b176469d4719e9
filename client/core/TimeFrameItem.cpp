#include "core/TimeFrameItem.h"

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
    // A copy: the callback may remove its own timer, which drops `callback`.
    OnTick0 run = callback;
    run(nowTime - previous);
}
