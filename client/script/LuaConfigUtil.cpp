/*
 * Calls named Lua functions with a cache of their references. A call goes through begin, which
 * leaves the error handler and the function on the stack, then the caller pushes its arguments,
 * and finish runs the call, converts one result and restores the stack. The handler and base
 * values from begin must reach finish unchanged.
 */
#include "script/LuaConfigUtil.h"

#include "core/LogManager.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "luabind/ProtectedCall.h"
#include "script/LuaManager.h"

namespace {
struct FunctionCache {
    std::map<std::string, std::shared_ptr<luabind::LuaValueRef>> funs;
};
}  // namespace

std::map<std::string, std::shared_ptr<luabind::LuaValueRef>>& LuaConfigUtil::funDic() {
    return engine::Singletons::get<FunctionCache>().funs;
}

std::shared_ptr<luabind::LuaValueRef> LuaConfigUtil::getLuaFunction(const std::string& name) {
    auto& dic = funDic();
    auto it = dic.find(name);
    // A null or released entry fails this test and is looked up again, so a function that was
    // missing earlier can still be found later.
    if (it != dic.end() && it->second && !it->second->isReleased()) return it->second;
    auto f = LuaManager::getInstance()->getFuntion(name);
    dic[name] = f;
    return f;
}

bool LuaConfigUtil::begin(const char* fun, lua_State*& L, int& handler, int& base) {
    auto f = getLuaFunction(fun);
    if (!f || !f->state()) return false;
    L = f->state();
    base = lua_gettop(L);
    // Makes room for the handler, the function and the arguments before anything is pushed, so a
    // false return leaves the stack as it was.
    if (!lua_checkstack(L, 12)) return false;
    handler = luabind::ProtectedCall::pushHandler(L);
    f->push(L);
    return true;
}

void LuaConfigUtil::finish(const char* fun, lua_State* L, int handler, int base, int nargs, Result kind,
                           std::optional<std::string>* text, double* num, int64_t* integer) {
    if (lua_pcall(L, nargs, 1, handler) != LUA_OK) {
        // Copied into a std::string before the stack is cut, since Lua may collect the message
        // once it is popped.
        std::string msg = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "error object";
        lua_settop(L, base);
        LogManager::LogError(TextValue(std::string(fun) + " failed: " + msg), false);
        return;
    }
    int t = lua_type(L, -1);
    switch (kind) {
        case Result::Text:
            if (t == LUA_TSTRING || t == LUA_TNUMBER) {
                // The length is taken from Lua so that text with embedded zero bytes is kept
                // whole.
                size_t n = 0;
                const char* s = lua_tolstring(L, -1, &n);
                *text = std::string(s, n);
            }
            break;
        case Result::Number:
            if (t == LUA_TNUMBER || t == LUA_TSTRING) *num = lua_tonumber(L, -1);
            break;
        case Result::Integer:
            // Real integers are read directly, because a trip through double would lose precision
            // above 2^53.
            if (lua_isinteger(L, -1))
                *integer = lua_tointeger(L, -1);
            else if (t == LUA_TNUMBER || t == LUA_TSTRING) {
                // Cut to the 64-bit range (NaN reads as 0) before converting.
                *integer = engine::safe::toIntClamped<int64_t>(lua_tonumber(L, -1));
            }
            break;
        case Result::Bool:
            // True is signalled by giving *text a value at all; for false or nil it is left
            // untouched.
            if (lua_toboolean(L, -1)) *text = std::string();
            break;
    }
    // Drops the result and the handler together, back to the height begin recorded.
    lua_settop(L, base);
}
