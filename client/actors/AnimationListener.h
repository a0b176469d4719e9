#pragma once
// The component on a model that receives the animation events its clips fire by function
// name and forwards them to the model's owners: an actor, a battle effect, an effect item,
// and plain callbacks (the text ones get `sign`). Unset targets are skipped; "OnDispose"
// cleans the listener.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Delegate.h"

class BaseEffect;
class EffectItem;
class ThingPlayer;

/// An owner the listener reaches only while it lives: the pointer is guarded by the
/// owner's lifetime, so a listener left on a pooled model never calls an ended owner.
template <class T>
class ListenerOwner {
public:
    ListenerOwner& operator=(T* p) {
        ptr_ = p;
        life_ = p ? std::weak_ptr<engine::LifeFlag>(p->lifetime().flag()) : std::weak_ptr<engine::LifeFlag>();
        return *this;
    }
    /// The owner while it lives, else null.
    T* get() const {
        auto f = life_.lock();
        return f && f->alive ? ptr_ : nullptr;
    }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<engine::LifeFlag> life_;
};

class AnimationListener : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationListener)
public:
    std::weak_ptr<ThingPlayer> player;
    ListenerOwner<BaseEffect> effect;
    ListenerOwner<EffectItem> effectItem;
    std::function<void()> onAttackCallBack, onExitCallBack;
    std::function<void(const std::optional<std::string>&)> onAttackCallBackStr, onExitCallBackStr;
    std::optional<std::string> sign;

    /// Handles the events "OnAttack", "OnIntoAnimation", "OnfukongAnimation",
    /// "OnExitAnimation", "OnAcitonEnd", "OnDispose" and accepts the clips' other events.
    bool callMethod(const std::string& method) override;
    /// Drops the sign, the owners and the callbacks.
    void clean();
};
