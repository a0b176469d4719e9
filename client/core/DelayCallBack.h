#pragma once
// One queued call of the throttled release queues.
#include "engine/Delegate.h"

using VoidCallback = engine::Delegate<void()>;

class DelayCallBack {
public:
    VoidCallback callBack;
    bool isDispose = false;  // marked removed or already run
};
