#pragma once
// The media subsystem's script-facing classes, one binding file per class: the tween engine,
// the screen shake, audio items and their names, and the voice recorder and store.
#include "luabind/BindingRegistry.h"

namespace luabind {
class LuaState;
}

struct TweenUtilBinding {
    static void bind(luabind::LuaState& st);
};

class MediaBindings {
public:
    /// Queues the media binding steps.
    static void queue(luabind::BindingRegistry& reg) { reg.enqueue({"TweenUtil", {}, TweenUtilBinding::bind}); }
};
