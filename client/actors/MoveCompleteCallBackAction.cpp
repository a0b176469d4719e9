/*
 * Carries out an arrive action: exce() sends the event, and callBoth runs the native callback and
 * then the Lua function. A fighting actor gets the event first and the callbacks after it, while a
 * role gets the callbacks alone. Actions built from callbacks keep targetId 0, so the event they
 * send for a fighting actor carries the text "0".
 */
#include "actors/MoveCompleteCallBackAction.h"

#include <string>

#include "actors/AnimalPlayer.h"
#include "actors/RolePlayer.h"
#include "core/MsgUtil.h"
#include "luabind/Contained.h"
#include "luabind/LuaValueRef.h"

MoveCompleteCallBackAction::MoveCompleteCallBackAction(int64_t id) : targetId(id) {}

MoveCompleteCallBackAction::MoveCompleteCallBackAction(CallFun f, bool single) : callFun(std::move(f)) {
    _bCallSingle = single;
}

MoveCompleteCallBackAction::MoveCompleteCallBackAction(std::shared_ptr<luabind::LuaValueRef> table,
                                                       std::shared_ptr<luabind::LuaValueRef> fn, bool single)
    : luaTable(std::move(table)), luaFunction(std::move(fn)) {
    _bCallSingle = single;
}

MoveCompleteCallBackAction::~MoveCompleteCallBackAction() { dropLua(); }

void MoveCompleteCallBackAction::dropLua() {
    luaTable.reset();
    luaFunction.reset();
}

void MoveCompleteCallBackAction::clean() {
    ArriveActionVo::clean();
    callFun = nullptr;
    dropLua();
}

void MoveCompleteCallBackAction::exce() { MsgUtil::callFunc(EVENT, std::any(std::to_string(targetId))); }

void MoveCompleteCallBackAction::callBoth(AnimalPlayer* actor) {
    if (callFun) {
        // Copied before the member is emptied, so a callback that runs clean() or sets a new
        // callFun does not destroy the callable being executed.
        auto f = callFun;
        if (_bCallSingle) callFun = nullptr;
        f(actor);
    }
    if (luaTable && luaFunction && !luaTable->isReleased() && luaFunction->isFunction()) {
        auto t = luaTable;
        auto fn = luaFunction;
        if (_bCallSingle) {
            luaTable.reset();
            luaFunction.reset();
        }
        // Without an actor or its record the script receives role id 0.
        const int64_t id = actor && actor->data() ? actor->data()->roleId : 0;
        luabind::contained("MoveCompleteCallBackAction", [&] { fn->invoke<void>(t, id); });
    }
}

void MoveCompleteCallBackAction::exce(RolePlayer* role) { callBoth(role); }

void MoveCompleteCallBackAction::exce(AnimalPlayer* actor) {
    exce();
    callBoth(actor);
}
