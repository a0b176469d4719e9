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
    if (const T* p = std::any_cast<T>(&v)) {
        Stack<T>::push(L, *p);
        return true;
    }
    return false;
}
}  // namespace

AnyConverter* AnyConverter::getInstance() { return &engine::Singletons::get<AnyConverter>(); }

void AnyConverter::push(lua_State* L, const std::any& v) const {
    if (!v.has_value()) {
        lua_pushnil(L);
        return;
    }
    if (pushIf<std::string>(L, v) || pushIf<int>(L, v) || pushIf<bool>(L, v) || pushIf<double>(L, v) ||
        pushIf<float>(L, v) || pushIf<int64_t>(L, v) || pushIf<uint32_t>(L, v) || pushIf<uint64_t>(L, v) ||
        pushIf<int16_t>(L, v) || pushIf<uint16_t>(L, v) || pushIf<int8_t>(L, v) || pushIf<uint8_t>(L, v) ||
        pushIf<long long>(L, v) || pushIf<unsigned long long>(L, v) || pushIf<const char*>(L, v) ||
        pushIf<std::vector<uint8_t>>(L, v) || pushIf<engine::Vector3>(L, v) ||
        pushIf<std::shared_ptr<LuaRef>>(L, v) || pushIf<std::shared_ptr<LuaValueRef>>(L, v))
        return;
    auto it = pushers_.find(std::type_index(v.type()));
    if (it == pushers_.end()) throw std::runtime_error(std::string("no Lua conversion for ") + v.type().name());
    it->second(L, v);
}

std::any AnyConverter::read(lua_State* L, int idx) const {
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER:
            if (lua_isinteger(L, idx)) return static_cast<int64_t>(lua_tointeger(L, idx));
            return static_cast<double>(lua_tonumber(L, idx));
        case LUA_TSTRING: return Stack<std::string>::get(L, idx);
        case LUA_TUSERDATA:
            if (ObjectBox* b = ObjectBox::at(L, idx)) {
                std::shared_ptr<void> p = b->lock();
                if (!p) return {};
                return b->info()->toAny(p);
            }
            [[fallthrough]];
        default: return makeRef(L, idx);
    }
}

void pushAny(lua_State* L, const std::any& v) { AnyConverter::getInstance()->push(L, v); }
std::any readAny(lua_State* L, int idx) { return AnyConverter::getInstance()->read(L, idx); }

}  // namespace luabind
