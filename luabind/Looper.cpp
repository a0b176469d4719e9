/*
 * Turns engine beats into calls of Lua globals: beat first looks the name up and drops the result,
 * so an undefined function is skipped quietly and callGlobal runs only when one was found.
 */
#include "Looper.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace luabind {

// Holding the anchor instead of the LuaState lets beat notice a closed state by its null pointers.
void Looper::setState(LuaState* st) { anchor_ = st ? st->anchor() : nullptr; }

template <class... A>
void Looper::beat(const char* name, A... args) {
    if (!ready_ || !anchor_ || !anchor_->L || !anchor_->owner) return;
    lua_State* L = anchor_->L;
    if (lua_getglobal(L, name) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    try {
        anchor_->owner->callGlobal<void>(name, args...);
    } catch (const LuaError& e) {
        engine::Debug::logError(std::string(name) + ": " + e.message() + "\n" + e.traceback());
    } catch (const std::exception& e) {
        engine::Debug::logError(std::string(name) + ": " + e.what());
    }
}

void Looper::update() { beat(UPDATE_FUNCTION, engine::Time::deltaTime()); }
void Looper::lateUpdate() { beat(LATE_UPDATE_FUNCTION); }
void Looper::fixedUpdate() { beat(FIXED_UPDATE_FUNCTION, engine::Time::fixedDeltaTime()); }

}  // namespace luabind
