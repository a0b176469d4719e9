// The global runtime state for the scripts: the plain fields (read and write), the value
// properties, the round-trip timing, the root checks and the name forms of the render
// camera stack. `serverTime` reads as a table {year, month, day, hour, min, sec} of the
// device's local time, the form os.time takes.
#include <chrono>

#include "core/CoreBindings.h"
#include "core/GlobalVar.h"
#include "luabind/BindingRegistry.h"
#include "script/ScriptStatics.h"

namespace {

using luabind::ModuleBinder;
using S = ScriptStatics;

// Registers a getter and setter pair for one plain field, with the value type taken from the
// member pointer. Both call v() when the script uses them, so they work on the live record, and
// the setter assigns without side effects.
template <class M>
void field(ModuleBinder& m, const std::string& name, M GlobalVar::Fields::*pm) {
    m.function(S::getterName(name), [pm] { return GlobalVar::v().*pm; });
    m.function(S::setterName(name), [pm](M v) { GlobalVar::v().*pm = v; });
}

// Builds the table directly on the Lua stack and returns 1, the number of results left there.
int pushServerTime(lua_State* L) {
    using namespace std::chrono;
    const local_seconds t = GlobalVar::serverTime();
    // Splits the time into whole days and a remainder: 90061 seconds after 1970-01-01 00:00:00
    // gives 1970-01-02 and 01:01:01.
    const local_days day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> hms(t - day);
    // Reserves room for six named entries and no array part; a further key should raise the count.
    lua_createtable(L, 0, 6);
    const std::pair<const char*, lua_Integer> parts[] = {
        {"year", static_cast<int>(ymd.year())},         {"month", static_cast<unsigned>(ymd.month())},
        {"day", static_cast<unsigned>(ymd.day())},      {"hour", hms.hours().count()},
        {"min", hms.minutes().count()},                 {"sec", hms.seconds().count()}};
    for (const auto& [k, v] : parts) {
        lua_pushinteger(L, v);
        // The pushed value is on top, so the table is at -2; lua_setfield pops the value and
        // leaves the table on top for the next key.
        lua_setfield(L, -2, k);
    }
    return 1;
}

// The inner block ends the binder's lifetime before S::install runs, so new members belong inside
// it.
void bind(luabind::LuaState& st) {
    {
        ModuleBinder m(st, "GlobalVar");
        using V = GlobalVar::Fields;
        field(m, "isInGame", &V::isInGame);
        field(m, "bWriteMsg", &V::bWriteMsg);
        field(m, "bMsgTrace", &V::bMsgTrace);
        field(m, "bFightDebug", &V::bFightDebug);
        field(m, "frameStartTime", &V::frameStartTime);
        field(m, "screenOffsetTopH", &V::screenOffsetTopH);
        field(m, "screenOffsetBottomH", &V::screenOffsetBottomH);
        field(m, "scaleRatio", &V::scaleRatio);
        field(m, "canReconnect", &V::canReconnect);
        field(m, "bConfigLoaded", &V::bConfigLoaded);
        field(m, "bHandleServerMsg", &V::bHandleServerMsg);
        field(m, "bShowLoadingWinBg", &V::bShowLoadingWinBg);
        field(m, "no_tips", &V::no_tips);
        field(m, "isActing", &V::isActing);
        field(m, "mustShowLog", &V::mustShowLog);
        field(m, "bShowFPS", &V::bShowFPS);
        field(m, "canDragMap", &V::canDragMap);
        field(m, "selectRoleId", &V::selectRoleId);
        field(m, "roleId", &V::roleId);
        field(m, "isMovingCam", &V::isMovingCam);
        field(m, "isCurrMoveBack", &V::isCurrMoveBack);
        // Not bound through field, because a change must go through setBDevelopDebugGM to switch
        // the component as well as the flag.
        m.function(S::getterName("bDevelopDebugGM"), [] { return GlobalVar::bDevelopDebugGM(); });
        m.function(S::setterName("bDevelopDebugGM"), [](bool on) { GlobalVar::setBDevelopDebugGM(on); });
        // Bound as a raw Lua function because it pushes a table itself. This and the following
        // properties register a getter and no setter.
        m.cfunction(S::getterName("serverTime"), pushServerTime);
        m.function(S::getterName("serverTimeStr"), [] { return GlobalVar::serverTimeStr(); });
        m.function(S::getterName("platformVal"), [] { return GlobalVar::platformVal(); });
        m.function(S::getterName("unpack"), [] { return GlobalVar::unpack(); });
        m.function(S::getterName("luaDecodeType"), [] { return GlobalVar::luaDecodeType(); });
        m.function("setSendTime", [] { GlobalVar::setSendTime(); });
        m.function("setReciveTime", [] { GlobalVar::setReciveTime(); });
        m.function("getSocketTime", [] { return GlobalVar::getSocketTime(); });
        m.function("checkUISceneRootActive", [] { GlobalVar::checkUISceneRootActive(); });
        m.function("checkExtraRootActive", [] { GlobalVar::checkExtraRootActive(); });
        // updateCameraStack and addCamToStack, camera and name forms, are bound with the
        // scene-object members (GlobalVarSceneBinding.cpp).
    }
    S::install(st, "GlobalVar");
}

}  // namespace

// Only queues bind under the module's name; members are registered once bind is called with a Lua
// state.
void GlobalVarBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"GlobalVar", {}, bind}); }
