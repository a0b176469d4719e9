#pragma once
// An arrive action that reports the arrival: the event "MoveCompleteCallBack" with the target
// id as decimal text (fighting actors and runs without an actor), a native callback with the
// actor, and a Lua function called with (table, the actor's role id). A single action drops
// its callbacks after the first run.
#include <cstdint>
#include <functional>
#include <memory>

#include "actors/ArriveActionVo.h"

namespace luabind {
class LuaValueRef;
}

class MoveCompleteCallBackAction : public ArriveActionVo {
public:
    static constexpr const char* EVENT = "MoveCompleteCallBack";
    using CallFun = std::function<void(AnimalPlayer*)>;

    /// Reports `targetId`; runs once.
    explicit MoveCompleteCallBackAction(int64_t targetId);
    MoveCompleteCallBackAction(CallFun callFun, bool single);
    MoveCompleteCallBackAction(std::shared_ptr<luabind::LuaValueRef> table, std::shared_ptr<luabind::LuaValueRef> fn,
                               bool single);
    ~MoveCompleteCallBackAction() override;

    void clean() override;
    void exce() override;
    void exce(RolePlayer* role) override;
    void exce(AnimalPlayer* actor) override;

    int64_t targetId = 0;
    CallFun callFun;
    std::shared_ptr<luabind::LuaValueRef> luaTable;
    std::shared_ptr<luabind::LuaValueRef> luaFunction;

private:
    void callBoth(AnimalPlayer* actor);
    void dropLua();
};
