/*
 * Collects functions by name and writes them into one module table, held by registry key for the
 * binder's whole life, so entering other modules meanwhile does not change the target.
 */
#include "ModuleBinder.h"

namespace luabind {

ModuleBinder::ModuleBinder(LuaState& st) : st_(st), path_(st.modulePath("")) {
    st_.pushModule();
    table_ = luaL_ref(st_.L(), LUA_REGISTRYINDEX);
}

ModuleBinder::ModuleBinder(LuaState& st, const std::string& name) : st_(st), path_(st.modulePath(name)) {
    // The module is entered just long enough to take its table; path_ was already worked out from
    // the enclosing module.
    st_.beginModule(name);
    st_.pushModule();
    table_ = luaL_ref(st_.L(), LUA_REGISTRYINDEX);
    st_.endModule();
}

ModuleBinder::~ModuleBinder() {
    if (!st_.L()) return;
    // Pending functions are written before the key is freed, because end() reaches the table
    // through it.
    end();
    luaL_unref(st_.L(), LUA_REGISTRYINDEX, table_);
}

void ModuleBinder::pushTable() { lua_rawgeti(st_.L(), LUA_REGISTRYINDEX, table_); }

ModuleBinder& ModuleBinder::cfunction(const std::string& name, lua_CFunction f) {
    StackGuard g(st_.L());
    pushTable();
    lua_pushcfunction(st_.L(), f);
    RawTable::setField(st_.L(), -2, name.c_str());
    st_.bound().note(path_, name, MemberKind::Function);
    return *this;
}

void ModuleBinder::end() {
    if (pending_.empty()) return;
    StackGuard g(st_.L());
    pushTable();
    pending_.flushClosures(st_.L(), -1);
}

}  // namespace luabind
