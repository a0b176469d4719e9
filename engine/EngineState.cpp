#include "EngineState.h"

#include "SceneObject.h"
#include "Singletons.h"

namespace engine {

EngineState& EngineState::get() { return Singletons::get<EngineState>(); }

EngineState::~EngineState() {
    // Objects still held elsewhere read as destroyed; no callbacks run at tear-down.
    auto list = std::move(roots);
    roots.clear();
    for (auto& r : list) r->tearDown();
    // GUI state lives in static members; it resets with the rest.
    GUI::color = Color::white();
    GUI::labelStyle = GuiStyle{};
    GUI::buttonStyle = GuiStyle{};
}

}  // namespace engine
