// The build version values, read and written by the scripts.
#include "core/CoreBindings.h"
#include "core/PragramVersion.h"
#include "luabind/BindingRegistry.h"
#include "script/ScriptStatics.h"

namespace {
void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "PragramVersion");
        ScriptStatics::refProperty(m, "PROGRAM_VERSION", &PragramVersion::PROGRAM_VERSION);
        ScriptStatics::refProperty(m, "SHOW_VERSION", &PragramVersion::SHOW_VERSION);
        ScriptStatics::refProperty(m, "SHOW_VERSION_NUM", &PragramVersion::SHOW_VERSION_NUM);
    }
    ScriptStatics::install(st, "PragramVersion");
}
}  // namespace

void PragramVersionBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"PragramVersion", {}, bind}); }
