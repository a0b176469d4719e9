// The event bus for the scripts: listeners as (table, function), removal by name, key or
// function, posts with or without one argument, compaction, message decoding.
#include "core/CoreBindings.h"
#include "core/MsgUtil.h"
#include "luabind/BindingRegistry.h"
#include "luabind/DelegateFactory.h"
#include "luabind/ModuleBinder.h"
#include "protocol/runtime/ProtoMessage.h"
#include "script/ScriptStatics.h"

namespace {

using Ref = std::shared_ptr<luabind::LuaRef>;
using S = ScriptStatics;

void bind(luabind::LuaState& st) {
    {
        luabind::ModuleBinder m(st, "MsgUtil");
        m.function("addEventListener",
                   [](const std::string& name, Ref table, Ref fun) { return MsgUtil::addEventListener(name, table, fun); });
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
            lua_getglobal(L, "ProtoFactory");
            return 1;
        });
    }
    S::install(st, "MsgUtil");
}

}  // namespace

void MsgUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"MsgUtil", {}, bind}); }
