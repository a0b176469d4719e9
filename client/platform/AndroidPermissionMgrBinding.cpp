/*
 * Registers a script module whose three functions go straight to the AndroidPermissionMgr
 * functions of the same names, with nothing converted or checked in between.
 */
#include "luabind/ModuleBinder.h"
#include "platform/AndroidPermissionMgr.h"
#include "platform/PlatformBindings.h"

void AndroidPermissionMgrBinding::bind(luabind::LuaState& st) {
    using M = AndroidPermissionMgr;
    luabind::ModuleBinder(st, "AndroidPermissionMgr")
        .function("hasPermissionByType", &M::hasPermissionByType)
        .function("requestPermission", &M::requestPermission)
        .function("requestPermissionCallBack", &M::requestPermissionCallBack);
}
