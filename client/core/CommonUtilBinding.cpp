// The device and common utilities built so far: the start-up flag and the pointer position.
#include "core/CommonUtil.h"
#include "core/CoreBindings.h"
#include "luabind/BindingRegistry.h"
#include "script/ScriptStatics.h"

namespace {
void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "CommonUtil");
        ScriptStatics::refProperty(m, "isPlatform64", &CommonUtil::isPlatform64);
        m.function("mousePosition", &CommonUtil::mousePosition);
        m.function("mousePositionX", &CommonUtil::mousePositionX);
        m.function("mousePositionY", &CommonUtil::mousePositionY);
    }
    ScriptStatics::install(st, "CommonUtil");
}
}  // namespace

void CommonUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"CommonUtil", {}, bind}); }
