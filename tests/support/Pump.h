#pragma once
// Runs frames until a condition holds, waiting briefly for the network between frames.
#include <functional>

#include "engine/WebRequests.h"

/// False when `done` still fails after `max` frames.
inline bool pumpFrames(const std::function<void()>& frame, const std::function<bool()>& done, int max = 400) {
    for (int i = 0; i < max && !done(); ++i) {
        engine::WebRequests::waitForActivity(5);
        frame();
    }
    return done();
}
