#pragma once
// Calls from the widgets into their handlers. Each handler runs contained: an error it raises
// (a script error, or a native exception under a script delegate) is logged with the place,
// and the next handler of the list still runs. Lists are called over a copy, since a handler
// may change the list it is called from.
#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "luabind/Contained.h"
#include "luabind/LuaRef.h"
#include "script/LuaCallBack.h"

namespace HandlerCalls {

/// Calls one script function as fun(table, arg) when the function is set.
inline void callScript(std::string_view place, const std::shared_ptr<luabind::LuaRef>& fun,
                       const luabind::LuaRef* table, const std::any& arg) {
    if (!fun) return;
    const auto f = fun;
    luabind::contained(place, [&] { f->call(table, arg); });
}

/// Calls each script pair of the list as fun(table, arg).
inline void callScripts(std::string_view place, const std::vector<std::shared_ptr<LuaCallBack>>& list,
                        const std::any& arg) {
    const auto copy = list;
    for (const auto& r : copy)
        if (r) callScript(place, r->fun, r->table.get(), arg);
}

/// Calls each native handler of the list with the arguments.
template <class D, class... A>
void callNatives(std::string_view place, const std::vector<D>& list, const A&... args) {
    const auto copy = list;
    for (const auto& d : copy) luabind::contained(place, [&] { d(args...); });
}

/// Calls one native handler when it is set.
template <class D, class... A>
void callNative(std::string_view place, const D& d, const A&... args) {
    if (!d) return;
    const auto copy = d;
    luabind::contained(place, [&] { copy(args...); });
}

}  // namespace HandlerCalls
