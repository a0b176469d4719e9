// The built-in start-up texts (ids 1 to 20; nil for any other id).
#include "luabind/BindingRegistry.h"
#include "luabind/ModuleBinder.h"
#include "script/LangDefine.h"
#include "script/ScriptBindings.h"

namespace {
void bind(luabind::LuaState& st) {
    luabind::ModuleBinder d(st, "LangDefine");
    d.function("getValue", &LangDefine::getValue);
}
}  // namespace

void LangDefineBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"LangDefine", {}, bind}); }
