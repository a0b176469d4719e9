#pragma once
// Maps keyed by an integer (parts, role ids) go to the scripts as tables of key -> value.
#include <map>
#include <string>
#include <type_traits>

#include <lua.hpp>

#include "luabind/Stack.h"

namespace luabind {
template <class K, class V>
    requires std::is_integral_v<K>
struct Stack<std::map<K, V>> {
    static void push(lua_State* L, const std::map<K, V>& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            Stack<V>::push(L, v);
            lua_rawseti(L, -2, static_cast<lua_Integer>(k));
        }
    }
    static std::string name() { return "table of integer to " + Stack<V>::name(); }
};
}  // namespace luabind
