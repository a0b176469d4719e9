#include "Input.h"

#include <algorithm>

#include "EngineState.h"

namespace engine {

bool Input::getKeyDown(KeyCode key) {
    auto& k = EngineState::get().keysThisFrame;
    return std::find(k.begin(), k.end(), key) != k.end();
}
void Input::injectKeyDown(KeyCode key) { EngineState::get().keysNextFrame.push_back(key); }
void Input::beginFrame() {
    auto& s = EngineState::get();
    s.keysThisFrame = std::move(s.keysNextFrame);
    s.keysNextFrame.clear();
}
void Input::endFrame() { EngineState::get().keysThisFrame.clear(); }

}  // namespace engine
