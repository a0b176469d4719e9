// The two switches for running without servers.
#include "core/CoreBindings.h"
#include "core/NoServerUtil.h"
#include "luabind/BindingRegistry.h"
#include "script/ScriptStatics.h"

namespace {
using S = ScriptStatics;
void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "NoServerUtil");
        S::refProperty(m, "noServer", &NoServerUtil::noServer);
        m.function(S::getterName("isLocalRes"), [] { return NoServerUtil::isLocalRes(); });
        m.function(S::setterName("isLocalRes"), [](bool v) { NoServerUtil::setIsLocalRes(v); });
    }
    S::install(st, "NoServerUtil");
}
}  // namespace

void NoServerUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"NoServerUtil", {}, bind}); }
