#pragma once
// Typed reads of the script-held configuration tables. A place is (table name, row id,
// column name, element indexes or keys), indexes 1-based; every read is one call of a
// script global ("getConfigInLua", "getConfigInLuaInt", "getConfigInLuaLen",
// "getConfigInLuaContain") with exactly the read's arguments, its one answer converted to
// the read's type. Only the four function references are cached, never the values.
//
// Before the binding is complete there is no function and the read fails: it answers the
// type's empty value (0, "", false) and caches the null, which the next read after the
// binding replaces. A Lua error in the script function is logged and answers the empty value.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/SafeMath.h"
#include "luabind/LuaValueRef.h"

class LuaConfigUtil {
public:
    static constexpr const char* FUN_VALUE = "getConfigInLua";
    static constexpr const char* FUN_INT = "getConfigInLuaInt";
    static constexpr const char* FUN_LEN = "getConfigInLuaLen";
    static constexpr const char* FUN_CONTAIN = "getConfigInLuaContain";

    /// The cached function of a global, fetched again while null or released.
    static std::shared_ptr<luabind::LuaValueRef> getLuaFunction(const std::string& name);
    /// Does nothing.
    static void clearConfigInfo(const std::string&) {}
    /// The cache of the four functions.
    static std::map<std::string, std::shared_ptr<luabind::LuaValueRef>>& funDic();

    /// Text at the place ("getConfigInLua"); numbers read as their text, anything else "".
    template <class... A>
    static std::string getConfigString(const A&... a) {
        return getConfigStringOpt(a...).value_or(std::string());
    }
    /// As getConfigString; null when the answer is nil or not text.
    template <class... A>
    static std::optional<std::string> getConfigStringOpt(const A&... a) {
        std::optional<std::string> out;
        call(FUN_VALUE, Result::Text, &out, a...);
        return out;
    }
    /// Integer at the place ("getConfigInLuaInt"; the form (t, t, t, i, i) asks "getConfigInLua").
    /// A number beyond the 32-bit range reads as the nearest end of it.
    template <class... A>
    static int32_t getConfigInt(const A&... a) {
        const char* fun = isTTTII<A...>() ? FUN_VALUE : FUN_INT;
        return toInt32(number(fun, a...));
    }
    template <class... A>
    static int64_t getConfigLong(const A&... a) {
        int64_t v = 0;
        run(FUN_INT, Result::Integer, nullptr, nullptr, &v, a...);
        return v;
    }
    template <class... A>
    static float getConfigFloat(const A&... a) {
        return static_cast<float>(number(FUN_INT, a...));
    }
    /// Number of elements of the list at the place ("getConfigInLuaLen").
    template <class... A>
    static int32_t getConfigLen(const A&... a) {
        return toInt32(number(FUN_LEN, a...));
    }
    /// The place exists ("getConfigInLuaContain").
    template <class... A>
    static bool hasConfig(const A&... a) {
        std::optional<std::string> out;
        call(FUN_CONTAIN, Result::Bool, &out, a...);
        return out.has_value();
    }

private:
    enum class Result { Text, Number, Integer, Bool };

    /// The number cut to the 32-bit range (NaN reads as 0).
    static int32_t toInt32(double v) { return engine::safe::toIntClamped<int32_t>(v); }

    template <class... A>
    static constexpr bool isTTTII() {
        if constexpr (sizeof...(A) != 5) {
            return false;
        } else {
            using T = std::tuple<std::decay_t<A>...>;
            auto text = []<class X>() { return std::is_convertible_v<X, std::string> && !std::is_arithmetic_v<X>; };
            return text.template operator()<std::tuple_element_t<0, T>>() &&
                   text.template operator()<std::tuple_element_t<1, T>>() &&
                   text.template operator()<std::tuple_element_t<2, T>>() &&
                   std::is_integral_v<std::tuple_element_t<3, T>> && std::is_integral_v<std::tuple_element_t<4, T>>;
        }
    }

    template <class X>
    static decltype(auto) arg(const X& x) {
        if constexpr (std::is_array_v<X>)
            return static_cast<const char*>(x);
        else
            return (x);
    }
    template <class... A>
    static double number(const char* fun, const A&... a) {
        double v = 0;
        run(fun, Result::Number, nullptr, &v, nullptr, a...);
        return v;
    }
    template <class... A>
    static void call(const char* fun, Result kind, std::optional<std::string>* out, const A&... a) {
        run(fun, kind, out, nullptr, nullptr, a...);
    }
    template <class... A>
    static void run(const char* fun, Result kind, std::optional<std::string>* text, double* num, int64_t* integer,
                    const A&... a) {
        lua_State* L = nullptr;
        int h = 0, base = 0;
        if (!begin(fun, L, h, base)) return;
        (luabind::push(L, arg(a)), ...);
        finish(fun, L, h, base, static_cast<int>(sizeof...(A)), kind, text, num, integer);
    }

    /// Pushes the message handler and the function; false (nothing pushed) without a function.
    static bool begin(const char* fun, lua_State*& L, int& handler, int& base);
    /// Calls with `nargs` arguments, converts the answer and restores the stack to `base`.
    static void finish(const char* fun, lua_State* L, int handler, int base, int nargs, Result kind,
                       std::optional<std::string>* text, double* num, int64_t* integer);
};
