#include "actors/AnimationListener.h"

#include <array>

#include "actors/ThingPlayer.h"
#include "battle/BaseEffect.h"
#include "battle/EffectItem.h"

namespace {
/// Events the clips fire that need a receiver but do nothing.
constexpr std::array<const char*, 5> kAccepted = {"OnAcitonStart", "OnSpecialEventCall", "OnCompleteRushing",
                                                  "RushToWait", "dunpa"};

/// Calls `hook` on the actor, the effect and the effect item, in that order. Each owner is
/// looked up just before its call: an earlier receiver may end a later one or clean the
/// listener.
template <class Hook>
void toOwners(AnimationListener& l, Hook hook) {
    if (auto p = l.player.lock()) hook(*p);
    if (auto* e = l.effect.get()) hook(*e);
    if (auto* i = l.effectItem.get()) hook(*i);
}
}  // namespace

bool AnimationListener::callMethod(const std::string& method) {
    if (method == "OnAttack") {
        toOwners(*this, [](auto& o) { o.OnAttack(); });
        // Copies: a receiver may clean the listener.
        auto cb = onAttackCallBack;
        auto cbs = onAttackCallBackStr;
        auto s = sign;
        if (cb) cb();
        if (cbs) cbs(s);
        return true;
    }
    if (method == "OnIntoAnimation") {
        toOwners(*this, [](auto& o) { o.OnIntoAnimation(); });
        return true;
    }
    if (method == "OnfukongAnimation") {
        toOwners(*this, [](auto& o) { o.OnfukongAnimation(); });
        return true;
    }
    if (method == "OnExitAnimation" || method == "OnAcitonEnd") {
        toOwners(*this, [](auto& o) { o.OnExitAnimation(); });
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
    effect.reset();
    effectItem.reset();
    onAttackCallBack = nullptr;
    onExitCallBack = nullptr;
    onAttackCallBackStr = nullptr;
    onExitCallBackStr = nullptr;
}
