/*
 * Gives scripts each string in SetUpDefine::ALL as a constant named after itself.
 */
#include "luabind/ModuleBinder.h"
#include "platform/PlatformBindings.h"
#include "platform/SetUpDefine.h"

void SetUpDefineBinding::bind(luabind::LuaState& st) {
    luabind::ModuleBinder m(st, "SetUpDefine");
    for (const char* name : SetUpDefine::ALL) m.constant(name, name);
}
