#pragma once
// The queue of binding steps, run in time slices.
//
// Each subsystem declares its steps from its own folder with a static BindingRegistration
// (the catalogue, filled before main and never changed afterwards, so it survives
// Singletons::destroyAll); queueDeclared() copies the catalogue, in step-name order, into
// the queue of the registry singleton. runSlice() tests the budget only before each step,
// so a step is never cut and a step that starts before the budget ends runs to its end.
// A step leaves the queue before it runs: an exception from it reaches the caller and the
// next slice goes on with the following step.
// Note: a static registration in a static library is linked only when something else in
// its object file is used, or when the library is linked whole.
#include <deque>
#include <string>
#include <vector>

#include "BindingStep.h"
#include "engine/Clock.h"

namespace luabind {

class LuaState;

class BindingRegistry {
public:
    static BindingRegistry* getInstance();

    /// Adds a step to the catalogue (static registration).
    static void declare(BindingStep step);
    /// The catalogue in step-name order.
    static std::vector<BindingStep> declaredSteps();

    /// Appends the whole catalogue to the queue.
    void queueDeclared();
    void enqueue(BindingStep step);
    size_t pending() const { return queue_.size(); }
    void clear() { queue_.clear(); }

    /// Runs queued steps until the queue is empty (returns true: finished) or until
    /// `budgetSeconds` of `clock` time have passed since the call began (returns false).
    /// The budget is tested before each step only. Exceptions of a step propagate.
    bool runSlice(LuaState& st, double budgetSeconds, const engine::Clock& clock);

    /// Runs one step: enters the global module, then each module of the step's path, binds,
    /// and leaves as many modules as it entered (also when the step throws).
    static void runStep(LuaState& st, const BindingStep& step);

private:
    std::deque<BindingStep> queue_;
};

/// Declares a binding step at static initialisation:
///   static luabind::BindingRegistration reg("Hero", {"game"}, [](luabind::LuaState& st) {...});
class BindingRegistration {
public:
    BindingRegistration(std::string name, std::vector<std::string> modulePath, std::function<void(LuaState&)> bind);
};

}  // namespace luabind
