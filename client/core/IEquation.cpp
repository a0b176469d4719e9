#include "core/IEquation.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <lua.hpp>

#include "core/TextValue.h"
#include "luabind/LuaValueRef.h"
#include "luabind/StackGuard.h"

namespace {

[[noreturn]] void missing(const std::string& name) { throw std::runtime_error("formula variable '" + name + "' is missing"); }

[[noreturn]] void notNumber(const std::string& name, const std::string& text) {
    throw std::runtime_error("formula variable '" + name + "' is not a number: " + text);
}

float fromText(const std::string& name, const std::string& text) {
    float v = 0;
    if (!IEquation::parseFloat(text, v)) notNumber(name, text);
    return v;
}

class HashValues final : public IEquation::Values {
public:
    explicit HashValues(const IEquation::Hashtable& t) : t_(t) {}
    float valueOf(const std::string& name) const override {
        auto it = t_.find(name);
        if (it == t_.end() || !it->second.has_value()) missing(name);
        const std::any& v = it->second;
        // Numbers go straight to float: the same value their text form parses to.
        if (auto* d = std::any_cast<double>(&v)) return static_cast<float>(*d);
        if (auto* f = std::any_cast<float>(&v)) return *f;
        if (auto* i = std::any_cast<int>(&v)) return static_cast<float>(*i);
        if (auto* l = std::any_cast<int64_t>(&v)) return static_cast<float>(*l);
        return fromText(name, TextValue::fromAny(v).text());
    }

private:
    const IEquation::Hashtable& t_;
};

class LuaValues final : public IEquation::Values {
public:
    LuaValues(lua_State* L, int idx) : L_(L), idx_(lua_absindex(L, idx)) {}
    float valueOf(const std::string& name) const override {
        lua_pushlstring(L_, name.data(), name.size());
        const int t = lua_rawget(L_, idx_);
        if (t == LUA_TNUMBER) {
            const float v = static_cast<float>(lua_tonumber(L_, -1));
            lua_pop(L_, 1);
            return v;
        }
        std::string text;
        if (t == LUA_TSTRING) {
            size_t n = 0;
            const char* s = lua_tolstring(L_, -1, &n);
            text.assign(s, n);
        } else if (t == LUA_TBOOLEAN) {
            text = lua_toboolean(L_, -1) ? "True" : "False";
        }
        lua_pop(L_, 1);
        if (t == LUA_TNIL) missing(name);
        if (t != LUA_TSTRING && t != LUA_TBOOLEAN) notNumber(name, lua_typename(L_, t));
        return fromText(name, text);
    }

private:
    lua_State* L_;
    int idx_;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

float IEquation::getRsValue(const Hashtable& objs) const { return evaluate(HashValues(objs)); }

float IEquation::getRsValue(lua_State* L, int tableIndex) const {
    if (lua_type(L, tableIndex) != LUA_TTABLE) throw std::runtime_error("formula values must be a table");
    return evaluate(LuaValues(L, tableIndex));
}

float IEquation::getRsValue(const luabind::LuaValueRef& objs) const {
    lua_State* L = objs.state();
    if (!L || !objs.isTable()) throw std::runtime_error("formula values must be a table");
    luabind::StackGuard guard(L);
    objs.push(L);
    return getRsValue(L, -1);
}

bool IEquation::parseFloat(std::string_view text, float& out) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s == "Infinity" || s == "NaN") {
        out = s == "NaN" ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        if (negative) out = -out;
        return true;
    }
    // Only the plain decimal form: digits, a point, an exponent (from_chars alone would also
    // take "inf", "nan" and their spellings).
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.')) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (p != s.data() + s.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too large is an infinity, too small a zero, as the platform parser gives them.
        v = static_cast<float>(std::strtod(std::string(s).c_str(), nullptr));
    } else if (ec != std::errc()) {
        return false;
    }
    out = negative ? -v : v;
    return true;
}
