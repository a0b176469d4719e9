#include "Clock.h"

#include <thread>

namespace engine {

double Clock::unixNow() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SteadyClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void SteadyClock::sleepUntil(double t) {
    double d = t - now();
    if (d > 0) std::this_thread::sleep_for(std::chrono::duration<double>(d));
}

}  // namespace engine
