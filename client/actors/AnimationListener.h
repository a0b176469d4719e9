#pragma once
// The component on a model that receives the animation events its clips fire by function
// name and forwards them to the model's owner: an actor, and plain callbacks (the text ones
// get `sign`). Unset targets are skipped; "OnDispose" cleans the listener.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"

class ThingPlayer;

class AnimationListener : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationListener)
public:
    std::weak_ptr<ThingPlayer> player;
    std::function<void()> onAttackCallBack, onExitCallBack;
    std::function<void(const std::optional<std::string>&)> onAttackCallBackStr, onExitCallBackStr;
    std::optional<std::string> sign;

    /// Handles the events "OnAttack", "OnIntoAnimation", "OnfukongAnimation",
    /// "OnExitAnimation", "OnAcitonEnd", "OnDispose" and accepts the clips' other events.
    bool callMethod(const std::string& method) override;
    /// Drops the sign, the owner and the callbacks.
    void clean();
};
