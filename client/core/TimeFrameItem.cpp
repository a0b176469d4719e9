#include "core/TimeFrameItem.h"

void TimeFrameItem::exec(float nowTime) {
    if (!isDue(nowTime)) return;
    if (repeat > 0) --repeat;
    const float previous = lastTime;
    lastTime = nowTime;
    if (!callback) return;
    // A copy: the callback may remove its own timer, which drops `callback`.
    OnTick0 run = callback;
    run(nowTime - previous);
}
