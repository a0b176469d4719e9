/*
 * Collects binding steps in a process-wide catalogue and runs copies of them from a queue, one
 * slice at a time. Declaring only fills the catalogue; queueDeclared() must run before a slice can
 * reach those steps, and calling it twice queues them twice.
 */
#include "BindingRegistry.h"

#include <algorithm>

#include "LuaState.h"
#include "engine/Singletons.h"

namespace luabind {

namespace {
std::vector<BindingStep>& catalogue() {
    // Built on first use, so a static registration in another source file can declare a step
    // whatever the order of static initialisation.
    static std::vector<BindingStep> steps;
    return steps;
}
}  // namespace

BindingRegistry* BindingRegistry::getInstance() { return &engine::Singletons::get<BindingRegistry>(); }

void BindingRegistry::declare(BindingStep step) { catalogue().push_back(std::move(step)); }

std::vector<BindingStep> BindingRegistry::declaredSteps() {
    std::vector<BindingStep> steps = catalogue();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const BindingStep& a, const BindingStep& b) { return a.name < b.name; });
    return steps;
}

void BindingRegistry::queueDeclared() {
    for (auto& s : declaredSteps()) queue_.push_back(std::move(s));
}

void BindingRegistry::enqueue(BindingStep step) { queue_.push_back(std::move(step)); }

bool BindingRegistry::runSlice(LuaState& st, double budgetSeconds, const engine::Clock& clock) {
    const double t0 = clock.now();
    for (;;) {
        // With a budget of 5 ms and steps of 3 ms, the tests at 0 and 3 ms let two steps run and
        // the one at 6 ms returns false. A budget of 0 returns false even with an empty queue.
        if (clock.now() - t0 >= budgetSeconds) return false;
        if (queue_.empty()) return true;
        BindingStep step = std::move(queue_.front());
        queue_.pop_front();
        runStep(st, step);
    }
}

void BindingRegistry::runStep(LuaState& st, const BindingStep& step) {
    // The depth is taken before the first beginModule, so an exception halfway down the path still
    // unwinds to the caller's module.
    struct Leave {
        LuaState& st;
        size_t depth;
        ~Leave() {
            while (st.moduleDepth() > depth) st.endModule();
        }
    } leave{st, st.moduleDepth()};
    st.beginModule("");
    for (const auto& m : step.modulePath) st.beginModule(m);
    if (step.bind) step.bind(st);
}

BindingRegistration::BindingRegistration(std::string name, std::vector<std::string> modulePath,
                                         std::function<void(LuaState&)> bind) {
    BindingRegistry::declare(BindingStep{std::move(name), std::move(modulePath), std::move(bind)});
}

}  // namespace luabind
