/*
 * Lets native code hold a Lua value by parking it in the registry under an integer key and
 * reaching it through that key for every push, comparison or call. The state pointer is read
 * through a shared anchor and tested first, so a reference that outlives its state reads as
 * released. Calls stack up a handler, the function, self and the arguments, then run protected.
 */
#include "LuaValueRef.h"

#include "LuaState.h"

namespace luabind {

LuaValueRef::LuaValueRef(std::shared_ptr<StateAnchor> anchor, int ref) : anchor_(std::move(anchor)), ref_(ref) {}

LuaValueRef::~LuaValueRef() { release(); }

std::shared_ptr<LuaValueRef> LuaValueRef::fromStack(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return nullptr;
    LuaState* st = LuaState::from(L);
    if (!st) return nullptr;
    // luaL_ref pops what it stores, so a copy is pushed and the caller's stack stays as it was.
    lua_pushvalue(L, idx);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return std::make_shared<LuaValueRef>(st->anchor(), ref);
}

bool LuaValueRef::isReleased() const { return ref_ == LUA_NOREF || !anchor_ || !anchor_->L; }

void LuaValueRef::release() {
    if (ref_ != LUA_NOREF && anchor_ && anchor_->L) luaL_unref(anchor_->L, LUA_REGISTRYINDEX, ref_);
    // Clearing the key makes the destructor's release() a no-op after an explicit one; freeing a
    // key twice could drop a value stored under it since.
    ref_ = LUA_NOREF;
}

void LuaValueRef::push(lua_State* L) const {
    if (isReleased())
        lua_pushnil(L);
    else
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
}

int LuaValueRef::type() const {
    if (isReleased()) return LUA_TNIL;
    lua_State* L = anchor_->L;
    int t = lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_pop(L, 1);
    return t;
}

bool LuaValueRef::sameValue(const LuaRef& o) const {
    auto* other = dynamic_cast<const LuaValueRef*>(&o);
    if (!other || isReleased() || other->isReleased() || other->anchor_ != anchor_) return false;
    if (other->ref_ == ref_) return true;
    // luaL_ref hands out a new key each time, so one value taken twice has two keys and only the
    // values themselves can settle it.
    lua_State* L = anchor_->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_rawgeti(L, LUA_REGISTRYINDEX, other->ref_);
    bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

void LuaValueRef::callWithAnys(const LuaRef* self, std::initializer_list<const std::any*> args) {
    lua_State* L = state();
    if (!L || ref_ == LUA_NOREF) throw LuaError("call through a released reference", "");
    StackGuard guard(L);
    // Three slots beyond the arguments hold the handler, the function and self: two arguments
    // reserve five, and run() is told three, since self counts as an argument.
    luaL_checkstack(L, static_cast<int>(args.size()) + 3, "too many arguments");
    int h = ProtectedCall::pushHandler(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    pushRef(L, self);
    for (const std::any* a : args) pushAny(L, *a);
    ProtectedCall::run(L, h, static_cast<int>(args.size()) + 1, 0);
}

void LuaValueRef::call(const LuaRef* self, const std::any& arg) { callWithAnys(self, {&arg}); }

void LuaValueRef::callArgs(const LuaRef* self, const std::any& a, const std::any& b) { callWithAnys(self, {&a, &b}); }

std::shared_ptr<LuaValueRef> LuaValueRef::getField(const std::string& name) const {
    lua_State* L = state();
    if (!L || type() != LUA_TTABLE) return nullptr;
    StackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    // The new reference gets its own key before the guard unwinds the stack.
    return fromStack(L, -1);
}

std::shared_ptr<LuaRef> makeRef(lua_State* L, int idx) { return LuaValueRef::fromStack(L, idx); }

void pushRef(lua_State* L, const LuaRef* ref) {
    auto* v = dynamic_cast<const LuaValueRef*>(ref);
    // A coroutine's L differs from the anchored one, so main threads are compared; a key from
    // another state would name an unrelated value here.
    if (!v || v->state() != LuaState::mainThread(L))
        lua_pushnil(L);
    else
        v->push(L);
}

}  // namespace luabind
