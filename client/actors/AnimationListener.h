#pragma once
// The component on a model that forwards its animation events: the exit event ("onExit")
// calls the text callback with the listener's sign.
#include <string>

#include "engine/Component.h"
#include "engine/Delegate.h"

class AnimationListener : public engine::Component {
    ENGINE_COMPONENT(AnimationListener)
public:
    std::string sign;
    engine::Delegate<void(const std::string&)> onExitCallBackStr;

    /// Drops the sign and the callback.
    void clean();
    bool callMethod(const std::string& method) override;
};
