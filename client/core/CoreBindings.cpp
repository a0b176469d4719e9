/*
 * Fills the Lua tables through which scripts reach the core's message, logging, version,
 * global-state and text-cache functions. Each bind function works on the Lua state it is given,
 * mostly with small lambdas that pick one overload or split a value into a get and a set function.
 * Where such get or set functions are registered, ScriptStatics::install follows for the same
 * table once its binder is gone. CoreBindings::queue hands the bind functions to the registry and
 * then lets three further groups add their own steps.
 */
#include "core/CoreBindings.h"

#include "core/ContainerUtil.h"
#include "core/EventsDefine.h"
#include "core/FormulaUtilBinding.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MiscUtilsBinding.h"
#include "core/MsgUtil.h"
#include "core/NoServerUtil.h"
#include "core/PragramVersion.h"
#include "core/StringCache.h"
#include "core/TimeTransformBinding.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "luabind/ModuleBinder.h"
#include "protocol/runtime/ProtoMessage.h"
#include "script/ScriptStatics.h"

namespace {

using luabind::LuaState;
using luabind::ModuleBinder;
using Ref = std::shared_ptr<luabind::LuaRef>;
using S = ScriptStatics;

void bindMsgUtil(LuaState& st) {
    {
        // The inner block ends the binder's lifetime before install runs on the same table. The
        // other functions here that register getters keep this order too.
        ModuleBinder m(st, "MsgUtil");
        // The table and the function arrive as shared LuaRef handles, so the receiver can hold on
        // to them beyond this call. The result of addEventListener goes back to the script.
        m.function("addEventListener",
                   [](const std::string& name, Ref table, Ref fun) { return MsgUtil::addEventListener(name, table, fun); });
        // Three forms share this name: the event name alone, the name with an integer key, and the
        // name with a delegate.
        m.function("removeEventListener", [](const std::string& name) { MsgUtil::removeEventListener(name); });
        m.function("removeEventListener",
                   [](const std::string& name, int32_t key) { MsgUtil::removeEventListener(name, key); });
        m.function("removeEventListener",
                   [](const std::string& name, const funcDelegate& f) { MsgUtil::removeEventListener(name, f); });
        m.function("callFunc", [](const std::string& name) { MsgUtil::callFunc(name); });
        m.function("callFunc", [](const std::string& name, std::any arg) { MsgUtil::callFunc(name, arg); });
        m.function("checkDispose", [] { MsgUtil::checkDispose(); });
        m.function("unSerialize", [](const std::string& data, const std::string& type) {
            return MsgUtil::unSerialize(data, type);
        });
        // The message factory's script face is the global table ProtoFactory.
        m.cfunction(S::getterName("serializer"), [](lua_State* L) -> int {
            // The global is looked up at each read, so a ProtoFactory set after this binding is
            // found too; while it is unset, the script gets nil. Returning 1 tells Lua that the
            // one value just pushed is the result.
            lua_getglobal(L, "ProtoFactory");
            return 1;
        });
    }
    S::install(st, "MsgUtil");
}

void bindEvents(LuaState& st) {
    ModuleBinder m(st, "EventsDefine");
    // Each constant's value is its own name, so a script can write EventsDefine.X where the text
    // "X" is wanted, and a misspelt event shows up as a missing field. A name added to allNames
    // appears here without a change to this function.
    for (const auto& name : EventsDefine::allNames()) m.constant(name, name);
}

void bindStringCache(LuaState& st) {
    // One chained registration on the single instance that getInstance gives. Of the three
    // getCacheString forms, the first takes a key, a link number and the list of texts; the other
    // two take four arguments and differ in whether the first two are numbers or texts.
    luabind::ClassBinder<StringCache>(st, "StringCache")
        .singleton(&StringCache::getInstance)
        .method("getCacheString", [](StringCache& c, const std::string& key, int32_t link, const std::vector<std::string>& arr) {
            return c.getCacheString(key, link, arr);
        })
        .method("getCacheString", [](StringCache& c, int32_t type, int32_t sub, int32_t link,
                                     const std::vector<std::string>& arr) { return c.getCacheString(type, sub, link, arr); })
        .method("getCacheString", [](StringCache& c, const std::string& key, const std::string& sub, int32_t link,
                                     const std::vector<std::string>& arr) { return c.getCacheString(key, sub, link, arr); })
        .method("resetString", &StringCache::resetString)
        .method("checkInDstr", &StringCache::checkInDstr)
        .method("getNumStr", [](StringCache& c, int32_t n) { return c.getNumStr(n); })
        .function("linkStr", &StringCache::linkStr)
        .constant("LINK_STR_Profile", StringCache::LINK_STR_Profile)
        .constant("LINK_STR_Format", StringCache::LINK_STR_Format)
        .constant("LINK_STR_NONE", StringCache::LINK_STR_NONE)
        .constant("LINK_AUDIO_URL", StringCache::LINK_AUDIO_URL)
        .constant("LINK_IMG_URL", StringCache::LINK_IMG_URL)
        .constant("PET_SKILL", StringCache::PET_SKILL)
        .constant("FAQI_SKILL", StringCache::FAQI_SKILL)
        .constant("PLAYER_HEAD", StringCache::PLAYER_HEAD)
        .constant("VIP", StringCache::VIP)
        .constant("EXP", StringCache::EXP)
        .constant("EQU_SRC", StringCache::EQU_SRC)
        .constant("EQU_MODEL", StringCache::EQU_MODEL)
        .constant("TARGET_BLOOD", StringCache::TARGET_BLOOD)
        .constant("SOUND_LEN", StringCache::SOUND_LEN)
        .constant("EXP_VIP_NUM", StringCache::EXP_VIP_NUM)
        .constant("ADD_TO_NUM", StringCache::ADD_TO_NUM)
        .end();
}

void bindLogManager(LuaState& st) {
    {
        ModuleBinder m(st, "LogManager");
        // Registered as a raw Lua function because the number of arguments is open, while the
        // typed forms below have fixed argument lists.
        m.cfunction("Log", [](lua_State* L) -> int {
            // Every argument's text followed by one space, as one debug line.
            int n = lua_gettop(L);
            std::string line;
            // The argument count was read before the loop because the loop itself pushes onto the
            // stack. Log("hp", 5, nil) gives the line "hp 5 nil " with its closing space.
            for (int i = 1; i <= n; ++i) {
                size_t len = 0;
                // luaL_tolstring turns a value of any type into text, nil and tables included,
                // honours __tostring, and pushes the result. The length is kept so that text with
                // zero bytes inside is appended whole.
                const char* s = luaL_tolstring(L, i, &len);
                line.append(s, len);
                line.push_back(' ');
                // Popped only after the append, because s points into the string on the stack and
                // Lua may free it once it is off. Popping in each round also keeps the stack from
                // growing with the number of arguments.
                lua_pop(L, 1);
            }
            // The flag decides only whether the finished line is written. The arguments have been
            // turned into text by then, so a script's __tostring functions run with the log
            // switched off as well.
            if (LogManager::bOpenDebugLog()) engine::Debug::log(line);
            return 0;
        });
        // A script that gives only the value gets the same call as one that passes false for the
        // second argument. The parameter is a std::any, and TextValue::fromAny makes the text from
        // it.
        m.function("LogError", [](std::any v) { LogManager::LogError(TextValue::fromAny(v), false); });
        m.function("LogError", [](std::any v, bool stack) { LogManager::LogError(TextValue::fromAny(v), stack); });
        m.function("showLog", [](const std::string& s) { LogManager::showLog(s); });
        m.function(S::getterName("bOpenDebugLog"), [] { return LogManager::bOpenDebugLog(); });
        m.function(S::setterName("bOpenDebugLog"), [](bool on) { LogManager::setOpenDebugLog(on); });
    }
    S::install(st, "LogManager");
}

// Fills two tables, PragramVersion and then NoServerUtil, so the one step queued under the name
// PragramVersion brings both.
void bindVersion(LuaState& st) {
    {
        ModuleBinder m(st, "PragramVersion");
        m.function(S::getterName("PROGRAM_VERSION"), [] { return PragramVersion::PROGRAM_VERSION(); });
        // PROGRAM_VERSION() returns a reference, so assigning to the call changes the stored value
        // that the getter reads. SHOW_VERSION, SHOW_VERSION_NUM and noServer work the same way.
        m.function(S::setterName("PROGRAM_VERSION"), [](int64_t v) { PragramVersion::PROGRAM_VERSION() = v; });
        m.function(S::getterName("SHOW_VERSION"), [] { return PragramVersion::SHOW_VERSION(); });
        m.function(S::setterName("SHOW_VERSION"), [](const std::string& v) { PragramVersion::SHOW_VERSION() = v; });
        m.function(S::getterName("SHOW_VERSION_NUM"), [] { return PragramVersion::SHOW_VERSION_NUM(); });
        m.function(S::setterName("SHOW_VERSION_NUM"), [](int64_t v) { PragramVersion::SHOW_VERSION_NUM() = v; });
    }
    S::install(st, "PragramVersion");
    {
        ModuleBinder m(st, "NoServerUtil");
        m.function(S::getterName("noServer"), [] { return NoServerUtil::noServer(); });
        m.function(S::setterName("noServer"), [](bool v) { NoServerUtil::noServer() = v; });
        m.function(S::getterName("isLocalRes"), [] { return NoServerUtil::isLocalRes(); });
        // Unlike noServer, this value is written through its own function and not by assigning to
        // a reference.
        m.function(S::setterName("isLocalRes"), [](bool v) { NoServerUtil::setIsLocalRes(v); });
    }
    S::install(st, "NoServerUtil");
}

// Registers the get and set functions for one member of GlobalVar::Fields. M is deduced from the
// member pointer, so the type that scripts read and write follows the C++ declaration.
template <class M>
void field(ModuleBinder& m, const std::string& name, M GlobalVar::Fields::*pm) {
    // The lambdas capture the member pointer, not the address of a value, and ask GlobalVar::v()
    // at each call, so a read gives the value of that moment.
    m.function(S::getterName(name), [pm] { return GlobalVar::v().*pm; });
    m.function(S::setterName(name), [pm](M v) { GlobalVar::v().*pm = v; });
}

void bindGlobalVar(LuaState& st) {
    {
        ModuleBinder m(st, "GlobalVar");
        using V = GlobalVar::Fields;
        // The text is the name scripts use, and the compiler checks only the member beside it.
        // When a field is renamed, both have to be changed, and the scripts with them.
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
        // This value is reached through functions of GlobalVar and not as a member of Fields, so
        // the field helper cannot serve it and the pair is written out.
        m.function(S::getterName("bDevelopDebugGM"), [] { return GlobalVar::bDevelopDebugGM(); });
        m.function(S::setterName("bDevelopDebugGM"), [](bool on) { GlobalVar::setBDevelopDebugGM(on); });
        // This name and the next three get no set function here: they are registered for reading
        // only.
        m.function(S::getterName("serverTimeStr"), [] { return GlobalVar::serverTimeStr(); });
        m.function(S::getterName("platformVal"), [] { return GlobalVar::platformVal(); });
        m.function(S::getterName("unpack"), [] { return GlobalVar::unpack(); });
        m.function(S::getterName("luaDecodeType"), [] { return GlobalVar::luaDecodeType(); });
        // These last three are registered under their plain names, without getterName, so scripts
        // call them as functions instead of reading them as values.
        m.function("getSocketTime", [] { return GlobalVar::getSocketTime(); });
        m.function("checkUISceneRootActive", [] { GlobalVar::checkUISceneRootActive(); });
        m.function("checkExtraRootActive", [] { GlobalVar::checkExtraRootActive(); });
    }
    S::install(st, "GlobalVar");
}

// Covers the operations whose arguments are names, numbers and booleans. The forms with scene
// objects and transforms are added to the table of the same name by
// EngineBindings::bindContainerUtilScene.
void bindContainerUtil(LuaState& st) {
    ModuleBinder m(st, "ContainerUtil");
    m.function("remove", [](const std::string& n) { return ContainerUtil::remove(n); });
    m.function("clearAll", [] { ContainerUtil::clearAll(); });
    // The plain address is enough here because setContainerPos has a single form, so its argument
    // and result types can be taken from the pointer.
    m.function("setContainerPos", &ContainerUtil::setContainerPos);
    m.function("setContainerRot", &ContainerUtil::setContainerRot);
    m.function("setContainerSca", &ContainerUtil::setContainerSca);
    m.function("getObjState", &ContainerUtil::getObjState);
}

}  // namespace

// Only appends steps: each entry pairs a name with a bind function, and no Lua state is needed
// until the registry runs them.
void CoreBindings::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"MsgUtil", {}, bindMsgUtil});
    reg.enqueue({"EventsDefine", {}, bindEvents});
    reg.enqueue({"StringCache", {}, bindStringCache});
    reg.enqueue({"LogManager", {}, bindLogManager});
    reg.enqueue({"PragramVersion", {}, bindVersion});
    reg.enqueue({"GlobalVar", {}, bindGlobalVar});
    reg.enqueue({"ContainerUtil", {}, bindContainerUtil});
    // These three groups add their own steps to the same registry, after the seven above.
    FormulaUtilBinding::queue(reg);
    TimeTransformBinding::queue(reg);
    MiscUtilsBinding::queue(reg);
}
