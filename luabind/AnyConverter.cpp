/*
 * Moves values between std::any and the Lua stack and compares two of them. Pushing and comparing
 * first try a fixed chain of built-in types, then look the type up in a table of registered
 * functions, so a registration for a type in the chain is not reached. Reading goes by the Lua
 * type instead and needs no registration here.
 */
#include "AnyConverter.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "LuaValueRef.h"
#include "ObjectBox.h"
#include "Stack.h"
#include "engine/Singletons.h"

namespace luabind {

namespace {
template <class T>
bool pushIf(lua_State* L, const std::any& v) {
    // The pointer form of any_cast gives null unless the held type is exactly T; an int16_t is not
    // found as an int.
    if (const T* p = std::any_cast<T>(&v)) {
        Stack<T>::push(L, *p);
        return true;
    }
    return false;
}

// With `a` holding a T: true and `out` set when `b` is the same value.
template <class T>
bool sameIf(const std::any& a, const std::any& b, bool& out) {
    const T* x = std::any_cast<T>(&a);
    if (!x) return false;
    // Reading `b` without a test relies on same() having compared the two types first.
    out = *x == *std::any_cast<T>(&b);
    return true;
}
}  // namespace

bool AnyConverter::same(const std::any& a, const std::any& b) const {
    // Types are compared before values: an int 1 and an int64_t 1 are not the same, which matters
    // because read() gives Lua integers as int64_t.
    if (a.type() != b.type()) return false;
    if (!a.has_value()) return true;
    if (auto* r = std::any_cast<std::shared_ptr<LuaRef>>(&a)) {
        const auto& o = *std::any_cast<std::shared_ptr<LuaRef>>(&b);
        // Pointer equality covers one shared reference and two null ones. Two separate references
        // can still stand for one Lua value, so sameValue decides, but just when both are
        // non-null.
        return *r == o || (*r && o && (*r)->sameValue(*o));
    }
    if (auto* r = std::any_cast<std::shared_ptr<LuaValueRef>>(&a)) {
        const auto& o = *std::any_cast<std::shared_ptr<LuaValueRef>>(&b);
        return *r == o || (*r && o && (*r)->sameValue(*o));
    }
    // The return value of sameIf says that the type was found, `out` whether the values match. The
    // chain therefore stops at the held type even when the values differ. const char* is compared
    // by address, not by text.
    bool out = false;
    if (sameIf<std::string>(a, b, out) || sameIf<int>(a, b, out) || sameIf<bool>(a, b, out) ||
        sameIf<double>(a, b, out) || sameIf<float>(a, b, out) || sameIf<int64_t>(a, b, out) ||
        sameIf<uint32_t>(a, b, out) || sameIf<uint64_t>(a, b, out) || sameIf<int16_t>(a, b, out) ||
        sameIf<uint16_t>(a, b, out) || sameIf<int8_t>(a, b, out) || sameIf<uint8_t>(a, b, out) ||
        sameIf<long long>(a, b, out) || sameIf<unsigned long long>(a, b, out) || sameIf<const char*>(a, b, out) ||
        sameIf<void*>(a, b, out) || sameIf<const void*>(a, b, out) || sameIf<std::shared_ptr<void>>(a, b, out))
        return out;
    auto it = identities_.find(std::type_index(a.type()));
    return it != identities_.end() && it->second(a, b);
}

AnyConverter* AnyConverter::getInstance() { return &engine::Singletons::get<AnyConverter>(); }

void AnyConverter::push(lua_State* L, const std::any& v) const {
    if (!v.has_value()) {
        lua_pushnil(L);
        return;
    }
    // Both int64_t and long long are listed because they are distinct types on some platforms;
    // where they are one type, the second test has no effect.
    if (pushIf<std::string>(L, v) || pushIf<int>(L, v) || pushIf<bool>(L, v) || pushIf<double>(L, v) ||
        pushIf<float>(L, v) || pushIf<int64_t>(L, v) || pushIf<uint32_t>(L, v) || pushIf<uint64_t>(L, v) ||
        pushIf<int16_t>(L, v) || pushIf<uint16_t>(L, v) || pushIf<int8_t>(L, v) || pushIf<uint8_t>(L, v) ||
        pushIf<long long>(L, v) || pushIf<unsigned long long>(L, v) || pushIf<const char*>(L, v) ||
        pushIf<std::vector<uint8_t>>(L, v) || pushIf<engine::Vector3>(L, v) ||
        pushIf<std::shared_ptr<LuaRef>>(L, v) || pushIf<std::shared_ptr<LuaValueRef>>(L, v))
        return;
    auto it = pushers_.find(std::type_index(v.type()));
    // Nothing has been pushed at this point, so the stack is unchanged when this throws.
    if (it == pushers_.end()) throw std::runtime_error(std::string("no Lua conversion for ") + v.type().name());
    it->second(L, v);
}

std::any AnyConverter::read(lua_State* L, int idx) const {
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER:
            // The number's stored form decides, not its value: 3 gives an int64_t, 3.0 a double.
            if (lua_isinteger(L, idx)) return static_cast<int64_t>(lua_tointeger(L, idx));
            return static_cast<double>(lua_tonumber(L, idx));
        case LUA_TSTRING: return Stack<std::string>::get(L, idx);
        case LUA_TUSERDATA:
            if (ObjectBox* b = ObjectBox::at(L, idx)) {
                std::shared_ptr<void> p = b->lock();
                // The box can outlive its object; such a userdata reads as an empty any, just like
                // nil.
                if (!p) return {};
                return b->info()->toAny(p);
            }
            // Userdata that is no ObjectBox is kept as a Lua reference, as tables and functions
            // are.
            [[fallthrough]];
        default: return makeRef(L, idx);
    }
}

void pushAny(lua_State* L, const std::any& v) { AnyConverter::getInstance()->push(L, v); }
std::any readAny(lua_State* L, int idx) { return AnyConverter::getInstance()->read(L, idx); }

}  // namespace luabind
