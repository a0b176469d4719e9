#include "protocol/runtime/ProtocolBindings.h"

#include <cstring>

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

template <class T>
bool readScalar(lua_State* L, int idx, T& out) {
    if (!luabind::Stack<T>::is(L, idx)) return false;
    out = luabind::Stack<T>::get(L, idx);
    return true;
}

bool readBytes(lua_State* L, int idx, ProtoBytes& out) {
    if (lua_type(L, idx) != LUA_TSTRING) return false;
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    out.assign(s, s + n);
    return true;
}

std::shared_ptr<ProtoMessage> readMessage(lua_State* L, int idx, const ProtoClassInfo* nested) {
    auto msg = luabind::lockObject<ProtoMessage>(L, idx);
    if (!msg || !nested || std::strcmp(msg->className(), nested->name) != 0) return nullptr;
    return msg;
}

template <class T, class R>
bool readList(lua_State* L, int idx, std::vector<T>& out, R read) {
    if (!lua_istable(L, idx)) return false;
    std::vector<T> v;
    lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, idx));
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L, idx, k);
        T e{};
        bool ok = read(L, lua_gettop(L), e);
        lua_pop(L, 1);
        if (!ok) return false;
        v.push_back(std::move(e));
    }
    out = std::move(v);
    return true;
}

template <class T>
bool numberList(lua_State* L, int idx, std::vector<T>* out) {
    return readList(L, idx, *out, [](lua_State* S, int i, T& e) { return readScalar(S, i, e); });
}

// Writes the value at `idx` into field i; false when the value does not fit the field.
bool setField(lua_State* L, ProtoMessage& m, size_t i, int idx) {
    const ProtoFieldInfo& f = m.classInfo()->fields[i];
    switch (f.type) {
        case 1: return readScalar(L, idx, *m.fieldAs<int32_t>(i));
        case 2: return readScalar(L, idx, *m.fieldAs<int64_t>(i));
        case 3: return readScalar(L, idx, *m.fieldAs<uint32_t>(i));
        case 4: return readScalar(L, idx, *m.fieldAs<uint64_t>(i));
        case 5: return readScalar(L, idx, *m.fieldAs<float>(i));
        case 6: return readScalar(L, idx, *m.fieldAs<double>(i));
        case 7: return readScalar(L, idx, *m.fieldAs<std::string>(i));
        case 8: {
            auto msg = readMessage(L, idx, f.nested);
            if (!msg) return false;
            m.fieldAs<ProtoRefBase>(i)->setBase(std::move(msg));
            return true;
        }
        case 9: return readBytes(L, idx, *m.fieldAs<ProtoBytes>(i));
        case 10: return readScalar(L, idx, *m.fieldAs<bool>(i));
        case 101: return numberList(L, idx, m.fieldAs<std::vector<int32_t>>(i));
        case 102: return numberList(L, idx, m.fieldAs<std::vector<int64_t>>(i));
        case 103: return numberList(L, idx, m.fieldAs<std::vector<uint32_t>>(i));
        case 104: return numberList(L, idx, m.fieldAs<std::vector<uint64_t>>(i));
        case 105: return numberList(L, idx, m.fieldAs<std::vector<float>>(i));
        case 106: return numberList(L, idx, m.fieldAs<std::vector<double>>(i));
        case 107: return numberList(L, idx, m.fieldAs<std::vector<std::string>>(i));
        case 108: {
            std::vector<std::shared_ptr<ProtoMessage>> items;
            const ProtoClassInfo* nested = f.nested;
            bool ok = readList(L, idx, items, [nested](lua_State* S, int k, std::shared_ptr<ProtoMessage>& e) {
                e = readMessage(S, k, nested);
                return e != nullptr;
            });
            if (!ok) return false;
            auto* list = m.fieldAs<ProtoListBase>(i);
            list->clear();
            for (auto& e : items) list->push_back_base(std::move(e));
            return true;
        }
        case 109: return readList(L, idx, *m.fieldAs<std::vector<ProtoBytes>>(i), readBytes);
        case 110: {
            auto* v = m.fieldAs<std::vector<bool>>(i);
            std::vector<int> tmp;
            std::vector<bool> out;
            if (!lua_istable(L, idx)) return false;
            lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, idx));
            for (lua_Integer k = 1; k <= n; ++k) {
                lua_rawgeti(L, idx, k);
                bool isBool = lua_isboolean(L, -1);
                out.push_back(lua_toboolean(L, -1) != 0);
                lua_pop(L, 1);
                if (!isBool) return false;
            }
            *v = std::move(out);
            return true;
        }
        default: return false;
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
            if (!setField(L, *msg, i, 3)) {
                std::string text = std::string("bad value for field '") + lua_tostring(L, 2) + "' of " +
                                   msg->className() + " (got " + luaL_typename(L, 3) + ")";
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
