#include "actors/AnimationListener.h"

#include <array>

#include "actors/ThingPlayer.h"

namespace {
/// Events the clips fire that need a receiver but do nothing.
constexpr std::array<const char*, 5> kAccepted = {"OnAcitonStart", "OnSpecialEventCall", "OnCompleteRushing",
                                                  "RushToWait", "dunpa"};
}  // namespace

bool AnimationListener::callMethod(const std::string& method) {
    // Copies: a receiver may clean the listener.
    auto p = player.lock();
    if (method == "OnAttack") {
        if (p) p->OnAttack();
        auto cb = onAttackCallBack;
        auto cbs = onAttackCallBackStr;
        auto s = sign;
        if (cb) cb();
        if (cbs) cbs(s);
        return true;
    }
    if (method == "OnIntoAnimation") {
        if (p) p->OnIntoAnimation();
        return true;
    }
    if (method == "OnfukongAnimation") {
        if (p) p->OnfukongAnimation();
        return true;
    }
    if (method == "OnExitAnimation" || method == "OnAcitonEnd") {
        if (p) p->OnExitAnimation();
        auto cb = onExitCallBack;
        auto cbs = onExitCallBackStr;
        auto s = sign;
        if (cb) cb();
        if (cbs) cbs(s);
        return true;
    }
    if (method == "OnDispose") {
        clean();
        return true;
    }
    for (const char* e : kAccepted)
        if (method == e) return true;
    return false;
}

void AnimationListener::clean() {
    sign.reset();
    player.reset();
    onAttackCallBack = nullptr;
    onExitCallBack = nullptr;
    onAttackCallBackStr = nullptr;
    onExitCallBackStr = nullptr;
}
