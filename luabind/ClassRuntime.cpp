/*
 * Each metamethod takes the object from stack slot 1 as an ObjectBox and works from the tables or
 * the ClassInfo tied to it. Reads and writes look the key up raw in the closure's upvalues, then
 * run the OverloadSet found there on a stack trimmed to the arguments the accessor expects. A
 * negative result from run becomes a Lua error through raisePendingError.
 */
#include "ClassRuntime.h"

#include "Callable.h"
#include "ObjectBox.h"
#include "OverloadSet.h"

namespace luabind {

namespace {
// Null when the value at idx is not userdata, so callers can tell an accessor from a plain value.
OverloadSet* setAt(lua_State* L, int idx) {
    auto** p = static_cast<OverloadSet**>(lua_touserdata(L, idx));
    return p ? *p : nullptr;
}

const ClassInfo* rootOf(const ClassInfo* c) {
    while (c->parent) c = c->parent;
    return c;
}
}  // namespace

int ClassRuntime::index(lua_State* L) {
    // Members first: one raw lookup, then the liveness of the object (a raw lookup runs no
    // script code, so the order is not visible).
    lua_pushvalue(L, 2);
    bool member = lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL;
    ObjectBox* box = ObjectBox::at(L, 1);
    // This outranks a member already found, so even methods read as nil on a destroyed object.
    if (box && box->isGone()) {
        lua_pushnil(L);
        return 1;
    }
    if (member) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TNIL) return 1;
    OverloadSet* getter = setAt(L, -1);
    if (!getter) return 1;
    // Drops the key and the lookup results, leaving the object as the getter's only argument.
    lua_settop(L, 1);
    int n = getter->run(L);
    if (n < 0) return raisePendingError(L);
    return n;
}

int ClassRuntime::newIndex(lua_State* L) {
    ObjectBox* box = ObjectBox::at(L, 1);
    const char* cls = box ? box->info()->name.c_str() : "object";
    if (box && box->isGone())
        return luaL_error(L, "cannot set '%s' on a destroyed %s", luaL_tolstring(L, 2, nullptr), cls);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TNIL) {
        lua_pushvalue(L, 2);
        // Upvalue 1 holds the getters here: a name with a getter but no setter is read-only, any
        // other is unknown.
        bool readable = lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL;
        return luaL_error(L, readable ? "property '%s' of %s is read-only" : "%s has no property '%s'",
                          readable ? luaL_tolstring(L, 2, nullptr) : cls, readable ? cls : luaL_tolstring(L, 2, nullptr));
    }
    OverloadSet* setter = setAt(L, -1);
    lua_pop(L, 1);
    // Object, key, value becomes object, value, the two arguments a setter takes.
    lua_remove(L, 2);
    int n = setter->run(L);
    if (n < 0) return raisePendingError(L);
    return 0;
}

int ClassRuntime::eq(lua_State* L) {
    ObjectBox* a = ObjectBox::at(L, 1);
    ObjectBox* b = ObjectBox::at(L, 2);
    bool same = false;
    // A Hero and an Actor reference to one object may hold different addresses, so both are
    // converted to their shared root class before comparing; unrelated roots are unequal.
    if (a && b && rootOf(a->info()) == rootOf(b->info())) {
        const ClassInfo* root = rootOf(a->info());
        void* pa = a->lockAs(root).get();
        void* pb = b->lockAs(root).get();
        // Null never matches, so two references without a live object are unequal.
        same = pa && pa == pb;
    }
    lua_pushboolean(L, same);
    return 1;
}

int ClassRuntime::toString(lua_State* L) {
    ObjectBox* box = ObjectBox::at(L, 1);
    if (!box) return luaL_error(L, "not a native object");
    void* p = box->lock().get();
    if (p)
        lua_pushfstring(L, "%s: %p", box->info()->name.c_str(), p);
    else
        lua_pushfstring(L, "%s (destroyed)", box->info()->name.c_str());
    return 1;
}

}  // namespace luabind
