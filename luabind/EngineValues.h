#pragma once
// The engine's small value types cross to Lua as plain tables, copied each way:
//   Vector2 {x, y}, Vector3 {x, y, z}, Vector4 and Quaternion {x, y, z, w},
//   Color {r, g, b, a} (a may be left out: 1), Rect {x, y, width, height},
//   Ray {origin = Vector3, direction = Vector3}, Bounds {center = Vector3, size = Vector3}.
// A table is taken when every field without a default is a number (extra keys are ignored).
// Included at the end of Stack.h so every binding sees the same conversions.
#include <array>
#include <string>

#include <lua.hpp>

#include "Stack.h"
#include "engine/Math.h"

namespace luabind {

/// One float field of a value type: its key, its member and, when it may be left out, its value then.
template <class T>
struct ValueField {
    const char* key;
    float T::*member;
    bool optional = false;
    float fallback = 0;
};

template <class T>
struct ValueFields;

#define LUABIND_VALUE_FIELDS(Type, Name, ...)                                   \
    template <>                                                                 \
    struct ValueFields<Type> {                                                  \
        static constexpr const char* name = Name;                               \
        static constexpr ValueField<Type> fields[] = {__VA_ARGS__};             \
    };

LUABIND_VALUE_FIELDS(engine::Vector2, "Vector2", {"x", &engine::Vector2::x}, {"y", &engine::Vector2::y})
LUABIND_VALUE_FIELDS(engine::Vector3, "Vector3", {"x", &engine::Vector3::x}, {"y", &engine::Vector3::y},
                     {"z", &engine::Vector3::z})
LUABIND_VALUE_FIELDS(engine::Vector4, "Vector4", {"x", &engine::Vector4::x}, {"y", &engine::Vector4::y},
                     {"z", &engine::Vector4::z}, {"w", &engine::Vector4::w})
LUABIND_VALUE_FIELDS(engine::Quaternion, "Quaternion", {"x", &engine::Quaternion::x}, {"y", &engine::Quaternion::y},
                     {"z", &engine::Quaternion::z}, {"w", &engine::Quaternion::w})
LUABIND_VALUE_FIELDS(engine::Color, "Color", {"r", &engine::Color::r}, {"g", &engine::Color::g},
                     {"b", &engine::Color::b}, {"a", &engine::Color::a, true, 1.0f})
LUABIND_VALUE_FIELDS(engine::Rect, "Rect", {"x", &engine::Rect::x}, {"y", &engine::Rect::y},
                     {"width", &engine::Rect::width}, {"height", &engine::Rect::height})
#undef LUABIND_VALUE_FIELDS

template <class T>
concept FieldValue = requires { ValueFields<T>::fields; };

template <class T>
    requires FieldValue<T>
struct Stack<T> {
    static void push(lua_State* L, const T& v) {
        const auto& fields = ValueFields<T>::fields;
        lua_createtable(L, 0, static_cast<int>(std::size(fields)));
        for (const auto& f : fields) {
            lua_pushnumber(L, v.*(f.member));
            lua_setfield(L, -2, f.key);
        }
    }
    static bool is(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TTABLE || !lua_checkstack(L, 1)) return false;
        idx = lua_absindex(L, idx);
        for (const auto& f : ValueFields<T>::fields) {
            lua_pushstring(L, f.key);
            int t = lua_rawget(L, idx);
            const bool bad = t == LUA_TNUMBER ? !finiteAs<float>(lua_tonumber(L, -1)) : !(f.optional && t == LUA_TNIL);
            lua_pop(L, 1);
            if (bad) return false;
        }
        return true;
    }
    /// A table of the value's shape refused only for a field that is not a finite float.
    static bool notFinite(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TTABLE || !lua_checkstack(L, 1)) return false;
        idx = lua_absindex(L, idx);
        bool shaped = true, finite = true;
        for (const auto& f : ValueFields<T>::fields) {
            lua_pushstring(L, f.key);
            const int t = lua_rawget(L, idx);
            if (t == LUA_TNUMBER)
                finite = finite && finiteAs<float>(lua_tonumber(L, -1));
            else
                shaped = shaped && f.optional && t == LUA_TNIL;
            lua_pop(L, 1);
        }
        return shaped && !finite;
    }
    static T get(lua_State* L, int idx) {
        idx = lua_absindex(L, idx);
        T v{};
        for (const auto& f : ValueFields<T>::fields) {
            lua_pushstring(L, f.key);
            v.*(f.member) = lua_rawget(L, idx) == LUA_TNUMBER ? static_cast<float>(lua_tonumber(L, -1)) : f.fallback;
            lua_pop(L, 1);
        }
        return v;
    }
    static std::string name() { return ValueFields<T>::name; }
};

/// A value made of two vectors under two keys (rays and bounds).
template <class T, class Parts>
struct PairValue {
    static void push(lua_State* L, const T& v) {
        lua_createtable(L, 0, 2);
        Stack<engine::Vector3>::push(L, Parts::first(v));
        lua_setfield(L, -2, Parts::firstKey);
        Stack<engine::Vector3>::push(L, Parts::second(v));
        lua_setfield(L, -2, Parts::secondKey);
    }
    static bool is(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TTABLE || !lua_checkstack(L, 2)) return false;
        idx = lua_absindex(L, idx);
        bool ok = true;
        for (const char* k : {Parts::firstKey, Parts::secondKey}) {
            lua_getfield(L, idx, k);
            ok = ok && Stack<engine::Vector3>::is(L, -1);
            lua_pop(L, 1);
        }
        return ok;
    }
    /// Both parts are vector tables and at least one is refused only for a number that is
    /// not a finite float.
    static bool notFinite(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TTABLE || !lua_checkstack(L, 2)) return false;
        idx = lua_absindex(L, idx);
        bool shaped = true, finite = true;
        for (const char* k : {Parts::firstKey, Parts::secondKey}) {
            lua_pushstring(L, k);
            lua_rawget(L, idx);
            if (Stack<engine::Vector3>::notFinite(L, -1))
                finite = false;
            else
                shaped = shaped && Stack<engine::Vector3>::is(L, -1);
            lua_pop(L, 1);
        }
        return shaped && !finite;
    }
    static T get(lua_State* L, int idx) {
        idx = lua_absindex(L, idx);
        lua_getfield(L, idx, Parts::firstKey);
        engine::Vector3 a = Stack<engine::Vector3>::get(L, -1);
        lua_getfield(L, idx, Parts::secondKey);
        engine::Vector3 b = Stack<engine::Vector3>::get(L, -1);
        lua_pop(L, 2);
        return Parts::make(a, b);
    }
    static std::string name() { return Parts::name; }
};

struct RayParts {
    static constexpr const char* name = "Ray";
    static constexpr const char* firstKey = "origin";
    static constexpr const char* secondKey = "direction";
    static engine::Vector3 first(const engine::Ray& r) { return r.origin; }
    static engine::Vector3 second(const engine::Ray& r) { return r.direction; }
    static engine::Ray make(const engine::Vector3& o, const engine::Vector3& d) { return {o, d}; }
};

struct BoundsParts {
    static constexpr const char* name = "Bounds";
    static constexpr const char* firstKey = "center";
    static constexpr const char* secondKey = "size";
    static engine::Vector3 first(const engine::Bounds& b) { return b.center; }
    static engine::Vector3 second(const engine::Bounds& b) { return b.size(); }
    static engine::Bounds make(const engine::Vector3& c, const engine::Vector3& s) { return {c, s}; }
};

template <>
struct Stack<engine::Ray> : PairValue<engine::Ray, RayParts> {};
template <>
struct Stack<engine::Bounds> : PairValue<engine::Bounds, BoundsParts> {};

}  // namespace luabind
