// The framework's event names as constants, each holding its own name.
#include "core/CoreBindings.h"
#include "core/EventsDefine.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"

namespace {
void bind(luabind::LuaState& st) {
    luabind::ModuleBinder m(st, "EventsDefine");
    for (const auto& name : EventsDefine::allNames()) m.constant(name, name);
}
}  // namespace

void EventsDefineBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"EventsDefine", {}, bind}); }
