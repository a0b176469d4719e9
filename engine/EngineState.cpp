#include "EngineState.h"

#include "SceneObject.h"
#include "Singletons.h"

namespace engine {

EngineState& EngineState::get() { return Singletons::get<EngineState>(); }

EngineState::~EngineState() {
    // Objects still held elsewhere read as destroyed; no callbacks run at tear-down.
    auto list = std::move(roots);
    roots.clear();
    for (auto& r : list) r->destroyNow();
}

}  // namespace engine
