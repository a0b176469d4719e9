#include "ui/windows/UiBindings.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "ui/windows/WinParam.h"

namespace {
void bindWinParam(luabind::LuaState& st) {
    luabind::ClassBinder<WinParam>(st, "WinParam")
        .property("winName", &WinParam::winName)
        .property("action", &WinParam::action)
        .function("getWinParam", [](const std::string& name, int32_t action) { return WinParam::getWinParam(name, action); })
        .end();
}
}  // namespace

void UiBindings::queue(luabind::BindingRegistry& reg) { reg.enqueue({"WinParam", {}, bindWinParam}); }
