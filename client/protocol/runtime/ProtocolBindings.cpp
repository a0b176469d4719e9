#include "protocol/runtime/ProtocolBindings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/SafeMath.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoFieldType.h"
#include "protocol/runtime/ProtoListBase.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtoMessage.h"
#include "protocol/runtime/ProtoRefBase.h"

namespace {

using luabind::LuaState;

template <class T>
void pushNumberList(lua_State* L, const std::vector<T>* v) {
    lua_createtable(L, static_cast<int>(v->size()), 0);
    for (size_t i = 0; i < v->size(); ++i) {
        luabind::push(L, (*v)[i]);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
}

void pushBytes(lua_State* L, const ProtoBytes& b) {
    lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
}

// Pushes field i of the message; false when its type is not one a script can read.
bool pushField(lua_State* L, ProtoMessage& m, size_t i) {
    switch (m.classInfo()->fields[i].type) {
        case 1: lua_pushinteger(L, *m.fieldAs<int32_t>(i)); return true;
        case 2: lua_pushinteger(L, *m.fieldAs<int64_t>(i)); return true;
        case 3: lua_pushinteger(L, *m.fieldAs<uint32_t>(i)); return true;
        case 4: lua_pushinteger(L, static_cast<lua_Integer>(*m.fieldAs<uint64_t>(i))); return true;
        case 5: lua_pushnumber(L, *m.fieldAs<float>(i)); return true;
        case 6: lua_pushnumber(L, *m.fieldAs<double>(i)); return true;
        case 7: luabind::push(L, *m.fieldAs<std::string>(i)); return true;
        case 8: luabind::push(L, m.fieldAs<ProtoRefBase>(i)->sharedBase()); return true;
        case 9: pushBytes(L, *m.fieldAs<ProtoBytes>(i)); return true;
        case 10: lua_pushboolean(L, *m.fieldAs<bool>(i)); return true;
        case 101: pushNumberList(L, m.fieldAs<std::vector<int32_t>>(i)); return true;
        case 102: pushNumberList(L, m.fieldAs<std::vector<int64_t>>(i)); return true;
        case 103: pushNumberList(L, m.fieldAs<std::vector<uint32_t>>(i)); return true;
        case 104: pushNumberList(L, m.fieldAs<std::vector<uint64_t>>(i)); return true;
        case 105: pushNumberList(L, m.fieldAs<std::vector<float>>(i)); return true;
        case 106: pushNumberList(L, m.fieldAs<std::vector<double>>(i)); return true;
        case 107: pushNumberList(L, m.fieldAs<std::vector<std::string>>(i)); return true;
        case 108: {
            const auto& items = m.fieldAs<ProtoListBase>(i)->items();
            lua_createtable(L, static_cast<int>(items.size()), 0);
            for (size_t k = 0; k < items.size(); ++k) {
                luabind::push(L, items[k]);
                lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
            }
            return true;
        }
        case 109: {
            const auto* v = m.fieldAs<std::vector<ProtoBytes>>(i);
            lua_createtable(L, static_cast<int>(v->size()), 0);
            for (size_t k = 0; k < v->size(); ++k) {
                pushBytes(L, (*v)[k]);
                lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
            }
            return true;
        }
        case 110: pushNumberList(L, m.fieldAs<std::vector<bool>>(i)); return true;
        default: return false;
    }
}

// The readers below leave the field as it was and answer why when the value does not fit
// it ("got string", "out of float's range"); they answer an empty text when it was written.
using Why = std::string;

Why got(lua_State* L, int idx) { return std::string("got ") + luaL_typename(L, idx); }

/// The schema name of a base type code (a nested message is named by its class).
std::string baseTypeName(uint64_t base, const ProtoClassInfo* nested) {
    switch (base) {
        case ProtoFieldType::INT32: return "int32";
        case ProtoFieldType::INT64: return "int64";
        case ProtoFieldType::UINT32: return "uint32";
        case ProtoFieldType::UINT64: return "uint64";
        case ProtoFieldType::FLOAT: return "float";
        case ProtoFieldType::DOUBLE: return "double";
        case ProtoFieldType::STRING: return "string";
        case ProtoFieldType::MESSAGE: return nested ? nested->name : "message";
        case ProtoFieldType::BYTES: return "bytes";
        case ProtoFieldType::BOOL: return "bool";
        default: return "unknown";
    }
}

std::string typeName(const ProtoFieldInfo& f) {
    const std::string base = baseTypeName(ProtoFieldType::base(f.type), f.nested);
    return ProtoFieldType::isArray(f.type) ? "list of " + base : base;
}

template <class T>
constexpr const char* integerName() {
    if constexpr (std::is_same_v<T, int32_t>) return "int32";
    else if constexpr (std::is_same_v<T, int64_t>) return "int64";
    else if constexpr (std::is_same_v<T, uint32_t>) return "uint32";
    else return "uint64";
}

template <class T>
Why readInteger(lua_State* L, int idx, T& out) {
    if (lua_type(L, idx) != LUA_TNUMBER) return got(L, idx);
    if (luabind::Stack<T>::tryGet(L, idx, out)) return {};
    if (!lua_isinteger(L, idx)) {
        const lua_Number v = lua_tonumber(L, idx);
        if (!std::isfinite(v)) return "not a finite number";
        if (v != std::floor(v)) return "not a whole number";
    }
    return std::string("out of ") + integerName<T>() + "'s range";
}

// A double field holds every number, NaN and the infinities included, as the wire does.
Why readDouble(lua_State* L, int idx, double& out) {
    if (lua_type(L, idx) != LUA_TNUMBER) return got(L, idx);
    out = static_cast<double>(lua_tonumber(L, idx));
    return {};
}

// A float field holds NaN, the infinities and every number that narrows to a finite float
// (3.4028235e38, the largest float as usually printed, narrows to it). A finite number
// beyond that would become infinity.
Why readFloat(lua_State* L, int idx, float& out) {
    if (lua_type(L, idx) != LUA_TNUMBER) return got(L, idx);
    const double v = static_cast<double>(lua_tonumber(L, idx));
    if (std::isfinite(v) && !engine::safe::finiteFloat(v)) return "out of float's range";
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    out = std::isfinite(v) ? static_cast<float>(std::clamp(v, -kMax, kMax)) : static_cast<float>(v);
    return {};
}

Why readBool(lua_State* L, int idx, bool& out) {
    if (lua_type(L, idx) != LUA_TBOOLEAN) return got(L, idx);
    out = lua_toboolean(L, idx) != 0;
    return {};
}

Why readText(lua_State* L, int idx, std::string& out) {
    if (lua_type(L, idx) != LUA_TSTRING) return got(L, idx);
    out = luabind::Stack<std::string>::get(L, idx);
    return {};
}

Why readBytes(lua_State* L, int idx, ProtoBytes& out) {
    if (lua_type(L, idx) != LUA_TSTRING) return got(L, idx);
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    out.assign(s, s + n);
    return {};
}

Why readMessage(lua_State* L, int idx, const ProtoClassInfo* nested, std::shared_ptr<ProtoMessage>& out) {
    auto msg = luabind::lockObject<ProtoMessage>(L, idx);
    if (!msg) return got(L, idx);
    if (!nested || std::strcmp(msg->className(), nested->name) != 0) return std::string("got ") + msg->className();
    out = std::move(msg);
    return {};
}

// A whole list: every element must fit, else the field keeps its old list.
template <class T, class R>
Why readList(lua_State* L, int idx, std::vector<T>& out, R read) {
    if (!lua_istable(L, idx)) return got(L, idx);
    std::vector<T> v;
    lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, idx));
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L, idx, k);
        T e{};
        Why why = read(L, lua_gettop(L), e);
        lua_pop(L, 1);
        if (!why.empty()) return "element " + std::to_string(k) + ": " + why;
        v.push_back(std::move(e));
    }
    out = std::move(v);
    return {};
}

template <class T>
Why integerList(lua_State* L, int idx, std::vector<T>* out) {
    return readList(L, idx, *out, readInteger<T>);
}

// Writes the value at `idx` into field i; the reason when the value does not fit the field.
Why setField(lua_State* L, ProtoMessage& m, size_t i, int idx) {
    const ProtoFieldInfo& f = m.classInfo()->fields[i];
    switch (f.type) {
        case 1: return readInteger(L, idx, *m.fieldAs<int32_t>(i));
        case 2: return readInteger(L, idx, *m.fieldAs<int64_t>(i));
        case 3: return readInteger(L, idx, *m.fieldAs<uint32_t>(i));
        case 4: return readInteger(L, idx, *m.fieldAs<uint64_t>(i));
        case 5: return readFloat(L, idx, *m.fieldAs<float>(i));
        case 6: return readDouble(L, idx, *m.fieldAs<double>(i));
        case 7: return readText(L, idx, *m.fieldAs<std::string>(i));
        case 8: {
            std::shared_ptr<ProtoMessage> msg;
            Why why = readMessage(L, idx, f.nested, msg);
            if (why.empty()) m.fieldAs<ProtoRefBase>(i)->setBase(std::move(msg));
            return why;
        }
        case 9: return readBytes(L, idx, *m.fieldAs<ProtoBytes>(i));
        case 10: return readBool(L, idx, *m.fieldAs<bool>(i));
        case 101: return integerList(L, idx, m.fieldAs<std::vector<int32_t>>(i));
        case 102: return integerList(L, idx, m.fieldAs<std::vector<int64_t>>(i));
        case 103: return integerList(L, idx, m.fieldAs<std::vector<uint32_t>>(i));
        case 104: return integerList(L, idx, m.fieldAs<std::vector<uint64_t>>(i));
        case 105: return readList(L, idx, *m.fieldAs<std::vector<float>>(i), readFloat);
        case 106: return readList(L, idx, *m.fieldAs<std::vector<double>>(i), readDouble);
        case 107: return readList(L, idx, *m.fieldAs<std::vector<std::string>>(i), readText);
        case 108: {
            std::vector<std::shared_ptr<ProtoMessage>> items;
            const ProtoClassInfo* nested = f.nested;
            Why why = readList(L, idx, items, [nested](lua_State* S, int k, std::shared_ptr<ProtoMessage>& e) {
                return readMessage(S, k, nested, e);
            });
            if (!why.empty()) return why;
            auto* list = m.fieldAs<ProtoListBase>(i);
            list->clear();
            for (auto& e : items) list->push_back_base(std::move(e));
            return {};
        }
        case 109: return readList(L, idx, *m.fieldAs<std::vector<ProtoBytes>>(i), readBytes);
        case 110: {
            // std::vector<bool> has no element references: read into bytes first.
            std::vector<char> bits;
            Why why = readList(L, idx, bits, [](lua_State* S, int k, char& e) {
                bool b = false;
                Why w = readBool(S, k, b);
                e = b;
                return w;
            });
            if (why.empty()) *m.fieldAs<std::vector<bool>>(i) = std::vector<bool>(bits.begin(), bits.end());
            return why;
        }
        default: return "a type scripts cannot write";
    }
}

const ProtoFieldInfo* fieldOf(ProtoMessage& m, lua_State* L, int keyIdx, size_t& index) {
    if (!m.classInfo() || lua_type(L, keyIdx) != LUA_TSTRING) return nullptr;
    const ProtoFieldInfo* f = m.classInfo()->findField(lua_tostring(L, keyIdx));
    if (f) index = static_cast<size_t>(f - m.classInfo()->fields);
    return f;
}

// __index: a schema field, else the class's own members (upvalue 1).
int protoIndex(lua_State* L) {
    {
        auto msg = luabind::lockObject<ProtoMessage>(L, 1);
        size_t i = 0;
        if (msg && fieldOf(*msg, L, 2, i) && pushField(L, *msg, i)) return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// __newindex: a schema field, else the class's own setters (upvalue 1).
int protoNewIndex(lua_State* L) {
    bool failed = false;
    bool handled = false;
    {
        auto msg = luabind::lockObject<ProtoMessage>(L, 1);
        size_t i = 0;
        if (msg && fieldOf(*msg, L, 2, i)) {
            handled = true;
            const Why why = setField(L, *msg, i, 3);
            if (!why.empty()) {
                std::string text = std::string("bad value for field '") + lua_tostring(L, 2) + "' of " +
                                   msg->className() + " (" + typeName(msg->classInfo()->fields[i]) +
                                   " expected: " + why + ")";
                lua_pushlstring(L, text.data(), text.size());
                failed = true;
            }
        }
    }
    if (failed) return lua_error(L);
    if (handled) return 0;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_call(L, 3, 0);
    return 0;
}

std::string encode(ProtoMessage& m) {
    ProtoMemoryStream stream;
    ProtoFactory::Instance()->Serialize(stream, m);
    return std::string(reinterpret_cast<const char*>(stream.data()), stream.length());
}

void bindMessages(LuaState& st) {
    luabind::ClassBinder<ProtoMessage>(st, "ProtoMessage")
        .method("className", [](const ProtoMessage& m) { return std::string(m.className()); })
        .method("msgId", &ProtoMessage::msgId)
        .method("encode", [](ProtoMessage& m) { return encode(m); })
        .end();
    lua_State* L = st.L();
    luabind::StackGuard guard(L);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &luabind::ClassInfo::of<ProtoMessage>());
    int mt = lua_gettop(L);
    lua_getfield(L, mt, "__index");
    lua_pushcclosure(L, protoIndex, 1);
    lua_setfield(L, mt, "__index");
    lua_getfield(L, mt, "__newindex");
    lua_pushcclosure(L, protoNewIndex, 1);
    lua_setfield(L, mt, "__newindex");

    luabind::ModuleBinder f(st, "ProtoFactory");
    f.function("create", [](const std::string& name) { return ProtoFactory::Instance()->create_instance(name); });
    f.function("encode", [](std::shared_ptr<ProtoMessage> m) { return m ? encode(*m) : std::string(); });
    f.function("messageId", [](const std::string& name) { return ProtoFactory::messageId(name); });
}

}  // namespace

void ProtocolBindings::queue(luabind::BindingRegistry& reg) { reg.enqueue({"ProtoMessage", {}, bindMessages}); }
