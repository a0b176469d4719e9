#pragma once
// One deferred registration: binds one class or function set into the module path
// (namespace names, outermost first) of a state.
#include <functional>
#include <string>
#include <vector>

namespace luabind {

class LuaState;

struct BindingStep {
    std::string name;
    std::vector<std::string> modulePath;
    std::function<void(LuaState&)> bind;
};

}  // namespace luabind
