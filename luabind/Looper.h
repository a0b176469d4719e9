#pragma once
// Stands for the binding layer's looper component: gives the scripts their beats.
// Once the host marks the scripts ready, each beat calls a Lua global function when the
// scripts define it:
//   "Update"(deltaTime)          every frame
//   "LateUpdate"()               every frame, after the frame's updates
//   "FixedUpdate"(fixedDeltaTime) every fixed step (0.02 s)
// Times are seconds. A Lua error is logged (engine::Debug::logError, message and
// traceback) and never reaches the engine; the next beat calls again.
#include <memory>

#include "LuaState.h"
#include "StateAnchor.h"
#include "engine/Behaviour.h"

namespace luabind {

class Looper : public engine::Behaviour {
    ENGINE_COMPONENT(Looper)
public:
    static constexpr const char* UPDATE_FUNCTION = "Update";
    static constexpr const char* LATE_UPDATE_FUNCTION = "LateUpdate";
    static constexpr const char* FIXED_UPDATE_FUNCTION = "FixedUpdate";

    /// The state whose globals are called (beats do nothing once it is closed).
    void setState(LuaState* st);
    /// Beats call the scripts only while ready (the host sets it when binding ends).
    void setReady(bool ready) { ready_ = ready; }
    bool isReady() const { return ready_; }

    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;

private:
    template <class... A>
    void beat(const char* name, A... args);

    std::shared_ptr<StateAnchor> anchor_;
    bool ready_ = false;
};

}  // namespace luabind
