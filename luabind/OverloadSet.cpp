/*
 * Routes a script's call to one of the native callables registered under a name. The closure
 * carries the set as its first upvalue; dispatch passes the stack to run, which calls the first
 * candidate that fits and returns its result count, or stores a message and returns -1. The Lua
 * error is raised only after run has returned, so the jump does not skip destructors there and no
 * C++ exception leaves run. Mismatch messages are worked out afterwards by checking the arguments
 * on the stack again.
 */
#include "OverloadSet.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <new>

#include "ObjectBox.h"
#include "engine/SafeMath.h"

namespace luabind {

namespace {
// Holds the message between run's return and the raise. Being thread-local rather than a local of
// the raising function, it needs no destructor when lua_error jumps away. There is one slot per
// thread, so a later message replaces an earlier one.
thread_local std::string g_pending;

int gcSet(lua_State* L) {
    if (auto* p = static_cast<OverloadSet**>(lua_touserdata(L, 1))) {
        // The userdata stores only a pointer, so the set is deleted here; the null left behind
        // makes a second run harmless.
        delete *p;
        *p = nullptr;
    }
    return 0;
}

// Only the address matters: it is the registry key of the metatable shared by all sets, and the
// mark by which find knows them.
const char kSetMeta = 0;

// What the argument at `i` is: its type, a number's kind, and for a finite number that a form
// refuses for float's range (`pastFloat`) the number itself, as "finite number" would not say
// what is wrong with it.
std::string typeOf(lua_State* L, int i, bool pastFloat) {
    if (ObjectBox* b = ObjectBox::at(L, i)) return b->isGone() ? "destroyed " + b->info()->name : b->info()->name;
    if (lua_type(L, i) == LUA_TNUMBER) {
        if (lua_isinteger(L, i)) return "integer";
        const lua_Number v = lua_tonumber(L, i);
        if (std::isnan(v)) return "nan";
        if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
        // For example, 1e300 reads as "1e+300 beyond the float range" when pastFloat is set, and
        // as plain "number" otherwise.
        if (pastFloat && !engine::safe::finiteFloat(static_cast<double>(v))) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(v)).ptr;
            return std::string(text, end) + " beyond the float range";
        }
        return "number";
    }
    return luaL_typename(L, i);
}

// "bad argument #i to 'name' (<what the form's parameter i takes> expected, got <type>)".
std::string badArgument(lua_State* L, const std::string& name, const Callable& c, int i) {
    return "bad argument #" + std::to_string(i) + " to '" + name + "' (" + c.expected(i) + " expected, got " +
           typeOf(L, i, c.refusesAsNotFinite(L, i)) + ")";
}
}  // namespace

void setPendingError(const std::string& message) { g_pending = message; }

int raisePendingError(lua_State* L) {
    // Level 1 is the function that called the running closure, so the message starts with the
    // script's own position.
    luaL_where(L, 1);
    lua_pushlstring(L, g_pending.data(), g_pending.size());
    lua_concat(L, 2);
    return lua_error(L);
}

std::string OverloadSet::describeMismatch(lua_State* L) const {
    int top = lua_gettop(L);
    if (candidates_.size() == 1) {
        const Callable& c = *candidates_[0];
        // A negative result means the argument count is wrong, 0 means the call fits, and a
        // positive one is the position of the first refused argument.
        int r = c.check(L);
        if (r < 0) {
            // A form with 1 required parameter out of 3, called with 4 arguments, gives "1 to 3
            // expected, got 4".
            std::string want = std::to_string(c.required());
            if (c.variadic())
                want += " or more";
            else if (c.required() != c.arity())
                want += " to " + std::to_string(c.arity());
            return "wrong number of arguments to '" + name_ + "' (" + want + " expected, got " +
                   std::to_string(top) + ")";
        }
        if (ObjectBox* b = ObjectBox::at(L, r); b && b->isGone())
            return "bad argument #" + std::to_string(r) + " to '" + name_ + "' (" + b->info()->name +
                   " object is destroyed)";
        return badArgument(L, name_, c, r);
    }
    // A number refused only as not finite by the one form that takes every other argument
    // gets that form's own text, as the member would give it with that form alone.
    const Callable* only = nullptr;
    int refused = 0;
    for (const auto& c : candidates_) {
        const int r = c->check(L);
        if (r <= 0 || !c->refusesAsNotFinite(L, r) || !c->fitsBesides(L, r)) continue;
        // A second form that qualifies makes the choice ambiguous, so neither one's text is used
        // and the general message below lists the argument types.
        if (only) {
            only = nullptr;
            break;
        }
        only = c.get();
        refused = r;
    }
    if (only) return badArgument(L, name_, *only, refused);
    std::string got;
    for (int i = 1; i <= top; ++i) {
        bool pastFloat = false;
        for (const auto& c : candidates_) pastFloat = pastFloat || c->refusesAsNotFinite(L, i);
        got += (i > 1 ? ", " : "") + typeOf(L, i, pastFloat);
    }
    return "no overload of '" + name_ + "' takes (" + got + ")";
}

// Stops a number one form refuses as not finite from slipping into another form that takes
// anything. With forms for a float and for any value, a NaN fits only the second, yet the call
// fails with the first form's message. The other form must fit in every other argument, or its
// refusal says nothing about this call.
bool OverloadSet::notFiniteTakenAsAny(lua_State* L, const Callable& chosen) const {
    const int top = lua_gettop(L);
    for (int i = 1; i <= top; ++i) {
        if (!chosen.takesAnyValue(i)) continue;
        const int type = lua_type(L, i);
        if (type != LUA_TNUMBER && type != LUA_TTABLE) continue;
        for (const auto& c : candidates_) {
            if (c.get() == &chosen || !c->refusesAsNotFinite(L, i) || !c->fitsBesides(L, i)) continue;
            setPendingError(badArgument(L, name_, *c, i));
            return true;
        }
    }
    return false;
}

int OverloadSet::failMismatch(lua_State* L) const noexcept {
    try {
        setPendingError(describeMismatch(L));
    } catch (...) {
        // Building the full text may itself throw, and this method is noexcept, so a short fixed
        // text stands in.
        setPendingError("bad arguments");
    }
    return -1;
}

int OverloadSet::failUnknown() const noexcept {
    try {
        setPendingError("unknown native exception in '" + name_ + "'");
    } catch (...) {
        setPendingError("unknown native exception");
    }
    return -1;
}

int OverloadSet::run(lua_State* L) noexcept {
    try {
        if (candidates_.size() == 1) {
            // A lone candidate is called without a separate check, as call() reports a mismatch by
            // itself; the reason is looked up only on failure.
            int n = candidates_[0]->call(L);
            if (n != Callable::kMismatch) return n;
            return failMismatch(L);
        }
        Callable* chosen = nullptr;
        for (auto& c : candidates_) {
            if (c->check(L) == 0) {
                chosen = c.get();
                break;
            }
        }
        if (!chosen) return failMismatch(L);
        // The message is already stored at this point, so -1 is returned without describing the
        // mismatch again.
        if (notFiniteTakenAsAny(L, *chosen)) return -1;
        int n = chosen->call(L);
        if (n != Callable::kMismatch) return n;
        return failMismatch(L);
    } catch (const std::exception& e) {
        setPendingError(e.what());
    } catch (...) {
        return failUnknown();
    }
    return -1;
}

OverloadSet* OverloadSet::pushUserdata(lua_State* L, std::unique_ptr<OverloadSet> set) {
    auto** slot = static_cast<OverloadSet**>(lua_newuserdatauv(L, sizeof(OverloadSet*), 0));
    *slot = set.release();
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kSetMeta) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 2);
        lua_pushcfunction(L, gcSet);
        lua_setfield(L, -2, "__gc");
        lua_pushliteral(L, "luabind.function");
        lua_setfield(L, -2, "__name");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kSetMeta);
    }
    // Attached last, when the slot already holds its pointer, so gcSet does not read an unset one.
    lua_setmetatable(L, -2);
    return *slot;
}

const OverloadSet* OverloadSet::find(lua_State* L, int idx) {
    // Room for the userdata, its metatable and the shared one. The index is made absolute next
    // because these pushes would shift a negative one.
    if (!lua_checkstack(L, 3)) return nullptr;
    idx = lua_absindex(L, idx);
    const int type = lua_type(L, idx);
    if (type == LUA_TFUNCTION) {
        if (!lua_iscfunction(L, idx) || !lua_getupvalue(L, idx, 1)) return nullptr;
    } else if (type == LUA_TUSERDATA) {
        lua_pushvalue(L, idx);
    } else {
        return nullptr;
    }
    const OverloadSet* set = nullptr;
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_getmetatable(L, -1)) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, &kSetMeta);
        // The two metatables lie on top, so the userdata is at -3. It is read as a set only after
        // the metatables prove identical.
        if (lua_rawequal(L, -1, -2)) set = *static_cast<OverloadSet**>(lua_touserdata(L, -3));
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return set;
}

void OverloadSet::pushClosure(lua_State* L, std::unique_ptr<OverloadSet> set) {
    // Read before the set is moved away below. A single candidate may supply its own entry
    // function; a null one, or several candidates, leads to dispatch.
    lua_CFunction f = set->size() == 1 ? set->first()->thunk() : nullptr;
    pushUserdata(L, std::move(set));
    lua_pushcclosure(L, f ? f : dispatch, 1);
}

int OverloadSet::dispatch(lua_State* L) {
    int n = fromUpvalue(L)->run(L);
    if (n < 0) return raisePendingError(L);
    return n;
}

int OverloadSet::dispatchSkipFirst(lua_State* L) {
    // The remaining arguments move down by one, so checks and messages number the script's second
    // argument as #1. The upvalue is unaffected, as dispatch runs here as a plain call inside the
    // same closure.
    lua_remove(L, 1);
    return dispatch(L);
}

}  // namespace luabind
