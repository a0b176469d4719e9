#pragma once
// How script values cross into the text-minded members: a value's text form (as logs,
// joins and formats print it), a 1-based table as an array of values, and a table with
// text keys as a dictionary.
//   nil -> null; true/false -> "True"/"False"; integers in decimal; floats in their shortest
//   round-trip form ("1.5", "3"); texts as they are; a native object -> its class name;
//   other values (tables, functions ...) -> their Lua type name.
// A dictionary's entries come in the order of their keys' texts (a Lua table keeps none).
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "core/TextValue.h"
#include "luabind/Stack.h"

/// A table whose keys are all positive integers (an empty table included): elements 1 to #t.
struct ScriptArray {
    std::vector<TextValue> values;
};

/// A table with at least one key that is not a positive integer: its entries by key text.
struct ScriptDic {
    std::vector<std::pair<std::string, TextValue>> entries;
};

namespace ScriptValues {
/// The text form of the value at `idx` (never raises).
TextValue textAt(lua_State* L, int idx);
/// True when every key of the table at `idx` is a positive integer.
bool isArrayTable(lua_State* L, int idx);
}  // namespace ScriptValues

template <>
struct luabind::Stack<TextValue> {
    static void push(lua_State* L, const TextValue& v) {
        if (v.isNull())
            lua_pushnil(L);
        else
            lua_pushlstring(L, v.text().data(), v.text().size());
    }
    static bool is(lua_State*, int) { return true; }
    static TextValue get(lua_State* L, int idx) { return ScriptValues::textAt(L, idx); }
    static std::string name() { return "value"; }
};

template <>
struct luabind::Stack<ScriptArray> {
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE && ScriptValues::isArrayTable(L, idx); }
    static ScriptArray get(lua_State* L, int idx);
    static std::string name() { return "array table"; }
};

template <>
struct luabind::Stack<ScriptDic> {
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE && !ScriptValues::isArrayTable(L, idx); }
    static ScriptDic get(lua_State* L, int idx);
    static std::string name() { return "dictionary table"; }
};
