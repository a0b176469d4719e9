#pragma once
// The time texts' script-facing members: TimeTransform.getInstance() and its operations.
namespace luabind {
class BindingRegistry;
}

class TimeTransformBinding {
public:
    static void queue(luabind::BindingRegistry& reg);
};
