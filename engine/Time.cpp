/*
 * Looks up the current Player on each call and stores nothing itself. Without a Player the frame
 * and start-up values are zero, while the fixed step is a constant.
 */
#include "Time.h"

#include "Player.h"

namespace engine {

double Time::realtimeSinceStartupAsDouble() {
    auto* p = Player::current();
    return p ? p->realtimeSinceStartup() : 0.0;
}
// A float loses fine steps as it grows: from 131072 seconds on, neighbouring values are 1/64 s
// apart.
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
float Time::deltaTime() {
    auto* p = Player::current();
    return p ? p->deltaTime() : 0.0f;
}
float Time::time() {
    auto* p = Player::current();
    return p ? p->time() : 0.0f;
}
float Time::fixedDeltaTime() { return Player::kFixedDeltaTime; }
double Time::unixTime() {
    auto* p = Player::current();
    return p ? p->clock().unixNow() : SteadyClock().unixNow();
}
int64_t Time::frameCount() {
    auto* p = Player::current();
    return p ? p->frameCount() : 0;
}

}  // namespace engine
