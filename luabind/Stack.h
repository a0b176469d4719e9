#pragma once
// Conversions between C++ values and Lua values.
//
// Stack<T> has push (C++ -> Lua), is (does the Lua value fit T) and get (Lua -> C++, only
// after is). None of them raises a Lua error: every read uses raw access, so the binding
// code can run them while C++ locals with destructors are alive. Types:
//   bool; integers (exact, range-checked: 3.0 fits an int, 3.5 does not); float, double;
//   enums as integers; std::string (binary-safe; byte arrays cross as Lua strings, also
//   std::vector<uint8_t>); std::optional<T> (nil or none is empty); std::vector<T> as a
//   1-based table; std::map<std::string, V> as a table with text keys; the engine's
//   vectors, colours, rectangles, rays and bounds as tables (EngineValues.h); std::any (see
//   AnyConverter);
//   std::shared_ptr<LuaRef> (any value; nil is null); bound classes as userdata (ObjectBox);
//   Varargs<T> (every argument from its place on, as the last parameter); Meaningful<T, K>
//   (a float or double that also takes NaN, -inf, +inf or both infinities, where its member
//   gives them a meaning).
// Arg<P> adapts a parameter type P of a bound function: it stores the converted value for
// the duration of the call (a bound object is kept alive by a shared_ptr while in use).
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <lua.hpp>

#include "ClassInfo.h"
// LuaRef.h is shared verbatim with the script host; its one-line bodies trip
// -Wmisleading-indentation, so it is read with that warning off.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include "LuaRef.h"
#pragma GCC diagnostic pop
#include "ObjectBox.h"
#include "engine/Math.h"
#include "engine/SafeMath.h"

namespace luabind {

// Glue defined with the reference and std::any support (LuaValueRef.cpp, AnyConverter.cpp).
/// A registry reference to the value at `idx`; null for nil or none.
std::shared_ptr<LuaRef> makeRef(lua_State* L, int idx);
/// Pushes the value a reference names; nil for null, released or foreign references.
void pushRef(lua_State* L, const LuaRef* ref);
/// Pushes a std::any; throws std::runtime_error for a type without a converter.
void pushAny(lua_State* L, const std::any& v);
/// Reads any Lua value into a std::any.
std::any readAny(lua_State* L, int idx);

template <class T>
struct Stack;

template <class T>
concept ObjectType = std::is_class_v<T> && requires { Stack<T>::kObject; };

/// For an object of a polymorphic bound class: the most derived bound class it really is,
/// with `v` pointing to that class (scripts then reach the kind's own members).
template <class U>
void dynamicClass(lua_State* L, U* q, const ClassInfo*& info, void*& v) {
    if constexpr (std::is_polymorphic_v<U>) {
        if (!info->derived.empty() && typeid(*q) != typeid(U)) ObjectBox::toMostDerived(L, info, v);
    } else {
        (void)L;
        (void)q;
        (void)info;
        (void)v;
    }
}

/// Pushes a native pointer the way its class allows (weak, singleton or raw), as its most
/// derived bound class; nil for null.
template <class T>
void pushPointer(lua_State* L, T* p) {
    if (!p) {
        lua_pushnil(L);
        return;
    }
    using U = std::remove_const_t<T>;
    U* q = const_cast<U*>(p);
    const ClassInfo* info = &ClassInfo::of<U>();
    void* v = q;
    dynamicClass<U>(L, q, info, v);
    if constexpr (requires { q->weak_from_this(); }) {
        if (auto owner = q->weak_from_this().lock()) {
            std::shared_ptr<void> aliased(owner, v);
            ObjectBox::push(L, ObjectBox::weak(info, aliased));
            return;
        }
    }
    if (info->instance && info->instance() == v)
        ObjectBox::push(L, ObjectBox::singleton(info));
    else
        ObjectBox::push(L, ObjectBox::raw(info, v));
}

/// The live object at `idx` as a T, or null (nil, destroyed, or another type).
template <class T>
std::shared_ptr<T> lockObject(lua_State* L, int idx) {
    ObjectBox* b = ObjectBox::at(L, idx);
    if (!b) return nullptr;
    return std::static_pointer_cast<T>(b->lockAs(&ClassInfo::of<T>()));
}

/// True when the value at `idx` is a box holding (or once holding) a T.
template <class T>
bool isBoxOf(lua_State* L, int idx) {
    ObjectBox* b = ObjectBox::at(L, idx);
    return b && b->info()->isA(&ClassInfo::of<T>());
}

// Bound classes, by value: pushing copies into a new script-owned object.
template <class T>
struct Stack {
    static_assert(std::is_class_v<T>, "no Lua conversion for this type");
    static constexpr bool kObject = true;
    static void push(lua_State* L, const T& v) {
        if constexpr (std::is_copy_constructible_v<T>)
            ObjectBox::push(L, ObjectBox::shared(&ClassInfo::of<T>(), std::make_shared<T>(v)));
        else
            static_assert(std::is_copy_constructible_v<T>, "push a pointer or shared_ptr instead");
    }
    static bool is(lua_State* L, int idx) { return static_cast<bool>(lockObject<T>(L, idx)); }
    static std::string name() { return ClassInfo::of<T>().name; }
};

template <class T>
    requires std::is_class_v<T>
struct Stack<T*> {
    static void push(lua_State* L, T* p) { pushPointer(L, p); }
    /// nil, none or any box of the class (a destroyed one reads as null).
    static bool is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || isBoxOf<std::remove_const_t<T>>(L, idx); }
    static std::string name() { return Stack<std::remove_const_t<T>>::name(); }
};

template <class T>
    requires(ObjectType<T>)
struct Stack<std::shared_ptr<T>> {
    static void push(lua_State* L, const std::shared_ptr<T>& p) {
        if (!p)
            lua_pushnil(L);
        else {
            using U = std::remove_const_t<T>;
            const ClassInfo* info = &ClassInfo::of<U>();
            void* v = const_cast<U*>(p.get());
            dynamicClass<U>(L, const_cast<U*>(p.get()), info, v);
            ObjectBox::push(L, ObjectBox::shared(info, std::shared_ptr<void>(std::const_pointer_cast<U>(p), v)));
        }
    }
    static bool is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || isBoxOf<std::remove_const_t<T>>(L, idx); }
    static std::shared_ptr<T> get(lua_State* L, int idx) { return lockObject<std::remove_const_t<T>>(L, idx); }
    static std::string name() { return Stack<std::remove_const_t<T>>::name(); }
};

template <class T>
    requires(ObjectType<T>)
struct Stack<std::weak_ptr<T>> {
    static void push(lua_State* L, const std::weak_ptr<T>& p) {
        auto s = p.lock();
        if (!s)
            lua_pushnil(L);
        else {
            const ClassInfo* info = &ClassInfo::of<T>();
            void* v = s.get();
            dynamicClass<T>(L, s.get(), info, v);
            ObjectBox::push(L, ObjectBox::weak(info, std::weak_ptr<void>(std::shared_ptr<void>(s, v))));
        }
    }
    static bool is(lua_State* L, int idx) { return Stack<std::shared_ptr<T>>::is(L, idx); }
    static std::weak_ptr<T> get(lua_State* L, int idx) { return lockObject<T>(L, idx); }
    static std::string name() { return Stack<T>::name(); }
};

template <>
struct Stack<bool> {
    static void push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TBOOLEAN; }
    static bool get(lua_State* L, int idx) { return lua_toboolean(L, idx) != 0; }
    static std::string name() { return "boolean"; }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Stack<T> {
    static void push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    static bool is(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TNUMBER) return false;
        int ok = 0;
        lua_Integer v = lua_tointegerx(L, idx, &ok);
        return ok && inRange(v);
    }
    static T get(lua_State* L, int idx) { return static_cast<T>(lua_tointegerx(L, idx, nullptr)); }
    /// is() and get() in one read.
    static bool tryGet(lua_State* L, int idx, T& out) {
        if (lua_type(L, idx) != LUA_TNUMBER) return false;
        int ok = 0;
        lua_Integer v = lua_tointegerx(L, idx, &ok);
        if (!ok || !inRange(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    static std::string name() { return "integer"; }

private:
    static bool inRange([[maybe_unused]] lua_Integer v) {
        if constexpr (sizeof(T) >= sizeof(lua_Integer)) {
            return true;  // 64-bit: every Lua integer (unsigned takes the bit pattern)
        } else if constexpr (std::is_unsigned_v<T>) {
            return v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
        } else {
            return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
        }
    }
};

/// True when a script's number fits a floating-point parameter of type T: finite, and for
/// float one that narrows to a finite float (1e300 would become infinity; 3.4028235e38
/// becomes FLT_MAX).
template <class T>
    requires std::is_floating_point_v<T>
inline bool finiteAs(lua_Number v) {
    if constexpr (std::is_same_v<T, float>)
        return engine::safe::finiteFloat(static_cast<double>(v));
    else
        return std::isfinite(v);
}

// Floating-point parameters and properties take finite numbers only: NaN, infinities and
// values past float's range are refused with a Lua error naming the member, so no stored
// value can later hang a loop or reach an undefined conversion (Meaningful below is the
// exception, for members whose rule gives such a value a meaning).
template <class T>
    requires std::is_floating_point_v<T>
struct Stack<T> {
    static void push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER && finiteAs<T>(lua_tonumber(L, idx)); }
    static T get(lua_State* L, int idx) { return static_cast<T>(lua_tonumber(L, idx)); }
    /// A number refused only for not being finite (see OverloadSet).
    static bool notFinite(lua_State* L, int idx) {
        return lua_type(L, idx) == LUA_TNUMBER && !finiteAs<T>(lua_tonumber(L, idx));
    }
    static std::string name() { return "finite number"; }
};

/// The values besides finite numbers that a Meaningful parameter takes: one of these, or
/// several joined with |.
enum class NonFinite : unsigned {
    NaN = 1,               // NaN: the member reads it as unset (a NaN keep time is the kind's default)
    NegativeInfinity = 2,  // -inf: the member's rule says what every number at or below a bound does
                           // (max(x, 0), "0 or less takes the default", "ignored below 0.4")
    PositiveInfinity = 4,  // +inf: the same for every number at or above a bound
    Infinity = NegativeInfinity | PositiveInfinity,  // both: the member clamps the value at both ends
};
constexpr NonFinite operator|(NonFinite a, NonFinite b) {
    return static_cast<NonFinite>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
/// True when `set` holds every value of `v`.
constexpr bool takesAll(NonFinite set, NonFinite v) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(v)) == static_cast<unsigned>(v);
}

/// A floating-point parameter that takes, besides finite numbers, the non-finite values its
/// member gives a meaning; every plain float or double parameter refuses them. Use it only
/// where the member's rule says what such a value does. A finite number past float's range is
/// the infinity of its sign, taken where that infinity is (it too lies beyond the bound); the
/// values the parameter does not take, NaN among them unless named, stay refused.
template <class T, NonFinite Takes>
    requires std::is_floating_point_v<T>
struct Meaningful {
    T value{};
    operator T() const { return value; }
    /// The value with an infinity as the largest finite number of its sign: for a native limit
    /// that refuses infinities (as arithmetic makes them) but takes those numbers to its end.
    T nearestFinite() const {
        constexpr T lo = std::numeric_limits<T>::lowest(), hi = std::numeric_limits<T>::max();
        return value < lo ? lo : (value > hi ? hi : value);
    }
};

/// Float kinds for members whose rule covers every number at or below a bound (-inf), at or
/// above one (+inf), or both.
using FloatOrNegInf = Meaningful<float, NonFinite::NegativeInfinity>;
using FloatOrPosInf = Meaningful<float, NonFinite::PositiveInfinity>;

template <class T, NonFinite Takes>
struct Stack<Meaningful<T, Takes>> {
    static void push(lua_State* L, const Meaningful<T, Takes>& v) { lua_pushnumber(L, static_cast<lua_Number>(v.value)); }
    static bool is(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TNUMBER) return false;
        const lua_Number v = lua_tonumber(L, idx);
        if (std::isnan(v)) return takesAll(Takes, NonFinite::NaN);
        if (finiteAs<T>(v)) return true;
        return takesAll(Takes, v < 0 ? NonFinite::NegativeInfinity : NonFinite::PositiveInfinity);
    }
    static Meaningful<T, Takes> get(lua_State* L, int idx) {
        const lua_Number v = lua_tonumber(L, idx);
        if (!std::isnan(v) && !finiteAs<T>(v))
            return {v < 0 ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity()};
        return {static_cast<T>(v)};
    }
    static bool notFinite(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER && !is(L, idx); }
    static std::string name() {
        constexpr bool nan = takesAll(Takes, NonFinite::NaN), lo = takesAll(Takes, NonFinite::NegativeInfinity),
                       hi = takesAll(Takes, NonFinite::PositiveInfinity);
        static_assert(nan || lo || hi, "a Meaningful parameter takes some non-finite value");
        if constexpr (lo && hi) return nan ? "number" : "number other than nan";
        if constexpr (!lo && !hi) return "finite number or nan";
        return std::string(nan ? "finite number, nan or " : "finite number or ") + (lo ? "-inf" : "inf");
    }
};

template <class T>
    requires std::is_enum_v<T>
struct Stack<T> {
    using U = std::underlying_type_t<T>;
    static void push(lua_State* L, T v) { Stack<U>::push(L, static_cast<U>(v)); }
    static bool is(lua_State* L, int idx) { return Stack<U>::is(L, idx); }
    static T get(lua_State* L, int idx) { return static_cast<T>(Stack<U>::get(L, idx)); }
    static std::string name() { return "integer"; }
};

template <>
struct Stack<std::string> {
    static void push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }
    static std::string get(lua_State* L, int idx) {
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        return std::string(s, n);
    }
    static std::string name() { return "string"; }
};

template <>
struct Stack<std::string_view> {
    static void push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Stack<const char*> {
    static void push(lua_State* L, const char* v) {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
    }
};

template <>
struct Stack<char*> : Stack<const char*> {};

template <>
struct Stack<std::nullptr_t> {
    static void push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

template <>
struct Stack<lua_CFunction> {
    static void push(lua_State* L, lua_CFunction f) { lua_pushcfunction(L, f); }
};

template <>
struct Stack<std::vector<uint8_t>> {
    static void push(lua_State* L, const std::vector<uint8_t>& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }
    static std::vector<uint8_t> get(lua_State* L, int idx) {
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        return std::vector<uint8_t>(s, s + n);
    }
    static std::string name() { return "string"; }
};

template <class T>
struct Stack<std::optional<T>> {
    static constexpr bool kOptional = true;
    static void push(lua_State* L, const std::optional<T>& v) {
        if (v)
            Stack<T>::push(L, *v);
        else
            lua_pushnil(L);
    }
    static bool is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || Stack<T>::is(L, idx); }
    static std::optional<T> get(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return std::nullopt;
        return Stack<T>::get(L, idx);
    }
    static bool notFinite(lua_State* L, int idx) {
        if constexpr (requires { Stack<T>::notFinite(L, idx); })
            return Stack<T>::notFinite(L, idx);
        else
            return false;
    }
    static std::string name() { return Stack<T>::name() + " or nil"; }
};

template <class T>
    requires(!std::is_same_v<T, uint8_t>)
struct Stack<std::vector<T>> {
    static void push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        lua_Integer i = 1;
        for (const auto& e : v) {
            Stack<T>::push(L, e);
            lua_rawseti(L, -2, i++);
        }
    }
    static bool is(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TTABLE) return false;
        if (!lua_checkstack(L, 2)) return false;
        idx = lua_absindex(L, idx);
        lua_Unsigned n = lua_rawlen(L, idx);
        for (lua_Unsigned i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
            bool ok = Stack<T>::is(L, -1);
            lua_pop(L, 1);
            if (!ok) return false;
        }
        return true;
    }
    static std::vector<T> get(lua_State* L, int idx) {
        idx = lua_absindex(L, idx);
        lua_Unsigned n = lua_rawlen(L, idx);
        std::vector<T> out;
        out.reserve(n);
        for (lua_Unsigned i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
            out.push_back(Stack<T>::get(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
    static std::string name() { return "table of " + Stack<T>::name(); }
};

/// A dictionary with text keys: a table (pushed fresh; read from string keys only, a table
/// with any other key or a value of another type does not fit).
template <class V>
struct Stack<std::map<std::string, V>> {
    static void push(lua_State* L, const std::map<std::string, V>& m) {
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            lua_pushlstring(L, k.data(), k.size());
            Stack<V>::push(L, v);
            lua_rawset(L, -3);
        }
    }
    static bool is(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TTABLE || !lua_checkstack(L, 3)) return false;
        idx = lua_absindex(L, idx);
        lua_pushnil(L);
        while (lua_next(L, idx) != 0) {
            bool ok = lua_type(L, -2) == LUA_TSTRING && Stack<V>::is(L, -1);
            lua_pop(L, 1);
            if (!ok) {
                lua_pop(L, 1);
                return false;
            }
        }
        return true;
    }
    static std::map<std::string, V> get(lua_State* L, int idx) {
        idx = lua_absindex(L, idx);
        std::map<std::string, V> out;
        lua_pushnil(L);
        while (lua_next(L, idx) != 0) {
            out.emplace(Stack<std::string>::get(L, -2), Stack<V>::get(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
    static std::string name() { return "table of string to " + Stack<V>::name(); }
};

template <>
struct Stack<std::shared_ptr<LuaRef>> {
    static constexpr bool kAnyValue = true;
    static void push(lua_State* L, const std::shared_ptr<LuaRef>& r) { pushRef(L, r.get()); }
    static bool is(lua_State*, int) { return true; }
    static std::shared_ptr<LuaRef> get(lua_State* L, int idx) { return makeRef(L, idx); }
    static std::string name() { return "value"; }
};

template <>
struct Stack<std::any> {
    static constexpr bool kAnyValue = true;
    static void push(lua_State* L, const std::any& v) { pushAny(L, v); }
    static bool is(lua_State*, int) { return true; }
    static std::any get(lua_State* L, int idx) { return readAny(L, idx); }
    static std::string name() { return "value"; }
};

/// The remaining arguments of a call, from its place to the last one (any number, none
/// included), each read as a T: the last parameter of a function taking any number of values.
template <class T>
struct Varargs {
    std::vector<T> values;
};

template <class T>
struct Stack<Varargs<T>> {
    static constexpr bool kOptional = true;
    static constexpr bool kVariadic = true;
    static bool is(lua_State* L, int idx) {
        for (int i = idx, top = lua_gettop(L); i <= top; ++i)
            if (!Stack<T>::is(L, i)) return false;
        return true;
    }
    static constexpr bool kAnyValue = requires { Stack<T>::kAnyValue; };
    static bool notFinite(lua_State* L, int idx) {
        if constexpr (requires { Stack<T>::notFinite(L, idx); })
            return Stack<T>::notFinite(L, idx);
        else
            return false;
    }
    static Varargs<T> get(lua_State* L, int idx) {
        Varargs<T> out;
        int top = lua_gettop(L);
        if (idx <= top) out.values.reserve(static_cast<size_t>(top - idx + 1));
        for (int i = idx; i <= top; ++i) out.values.push_back(Stack<T>::get(L, i));
        return out;
    }
    static std::string name() { return Stack<T>::name(); }
};

/// Pushes a value of any supported type (string literals, references to objects ...).
template <class V>
void push(lua_State* L, V&& v) {
    using D = std::decay_t<V>;
    if constexpr (std::is_lvalue_reference_v<V> && ObjectType<std::remove_cvref_t<V>>)
        pushPointer(L, &v);
    else
        Stack<D>::push(L, std::forward<V>(v));
}

/// A bound object held for one call: the pointer, and a keep-alive for weak holds.
template <class V>
struct ObjectRef {
    V* ptr = nullptr;
    std::shared_ptr<void> keep;
};

/// One parameter of a bound function: how it is checked, read into its held form in one
/// pass (tryGet answers false when the value does not fit) and passed to the function.
template <class P>
struct Arg {
    using V = std::remove_cvref_t<P>;
    static constexpr bool kObjectRef = ObjectType<V>;
    static constexpr bool kOptional = requires { Stack<V>::kOptional; };
    /// The parameter takes any Lua value (a reference, std::any).
    static constexpr bool kAnyValue = requires { Stack<V>::kAnyValue; } && !kObjectRef;
    using Stored = std::conditional_t<kObjectRef, ObjectRef<V>, V>;

    static bool is(lua_State* L, int idx) { return Stack<V>::is(L, idx); }
    /// The argument is refused only because a number in it is not finite (or, for a float,
    /// past float's range).
    static bool notFinite(lua_State* L, int idx) {
        if constexpr (!kObjectRef && requires { Stack<V>::notFinite(L, idx); })
            return Stack<V>::notFinite(L, idx);
        else
            return false;
    }
    static bool tryGet(lua_State* L, int idx, Stored& out) {
        if constexpr (kObjectRef) {
            ObjectBox* b = ObjectBox::at(L, idx);
            if (!b) return false;
            out.ptr = static_cast<V*>(b->resolve(&ClassInfo::of<V>(), out.keep));
            return out.ptr != nullptr;
        } else if constexpr (requires { Stack<V>::tryGet(L, idx, out); }) {
            return Stack<V>::tryGet(L, idx, out);
        } else {
            if (!Stack<V>::is(L, idx)) return false;
            out = Stack<V>::get(L, idx);
            return true;
        }
    }
    static decltype(auto) pass(Stored& s) {
        if constexpr (kObjectRef)
            return static_cast<P>(*s.ptr);
        else if constexpr (std::is_rvalue_reference_v<P> || !std::is_reference_v<P>)
            return static_cast<V&&>(s);
        else
            return static_cast<P>(s);
    }
    static std::string name() { return Stack<V>::name(); }
};

template <class T>
    requires std::is_class_v<T>
struct Arg<T*> {
    using V = std::remove_const_t<T>;
    static constexpr bool kOptional = false;
    static constexpr bool kAnyValue = false;
    using Stored = ObjectRef<V>;
    static bool is(lua_State* L, int idx) { return Stack<T*>::is(L, idx); }
    static bool notFinite(lua_State*, int) { return false; }
    static bool tryGet(lua_State* L, int idx, Stored& out) {
        if (lua_isnoneornil(L, idx)) return true;
        ObjectBox* b = ObjectBox::at(L, idx);
        if (!b || !b->info()->isA(&ClassInfo::of<V>())) return false;
        out.ptr = static_cast<V*>(b->resolve(&ClassInfo::of<V>(), out.keep));
        return true;
    }
    static T* pass(Stored& s) { return s.ptr; }
    static std::string name() { return Stack<V>::name() + " or nil"; }
};

/// Pushes the result of a bound function: references to objects push the object itself.
template <class R, class V>
int pushResult(lua_State* L, V&& r) {
    if constexpr (std::is_lvalue_reference_v<R> && ObjectType<std::remove_cvref_t<R>>)
        pushPointer(L, &r);
    else
        Stack<std::decay_t<R>>::push(L, std::forward<V>(r));
    return 1;
}

}  // namespace luabind

// The engine's value types (vectors, colours, rectangles) as tables.
#include "EngineValues.h"
