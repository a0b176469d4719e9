/*
 * Stands in for a script window: layer, flags and sounds are read from the script's table at each
 * call, so changes made there show at once. keyText turns a value into text, which readBool and
 * readInt parse, while readObject fetches scene objects and callTable runs the table's functions.
 * These helpers depend on _table, which is set through setWinTable, tested with live before use,
 * still held through dispose and released by clear. Depth, activation, index and the processed
 * flag are kept in the proxy itself.
 */
#include "ui/windows/LuaWindow.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Canvas.h"
#include "engine/SceneObject.h"
#include "luabind/Contained.h"
#include "luabind/LuaError.h"
#include "luabind/LuaValueRef.h"
#include "luabind/Stack.h"
#include "luabind/StackGuard.h"
#include "ui/windows/WindowMananger.h"

namespace {
bool live(const std::shared_ptr<luabind::LuaValueRef>& r) { return r && !r->isReleased() && r->state(); }
}  // namespace

LuaWindow::LuaWindow(std::string winName, std::string windowClass)
    : windowClass(std::move(windowClass)), _winName(std::move(winName)) {}

// The key alone decides whether to log, so a second, different complaint about the same key stays
// silent.
void LuaWindow::complain(const char* key, const std::string& why) {
    if (!complained_.insert(key).second) return;
    LogManager::LogError(TextValue("window " + _winName + " key \"" + key + "\" " + why), false);
}

// The text is copied out while the value is still on the Lua stack, since the pointer from
// lua_tostring is good only that long.
std::optional<std::string> LuaWindow::keyText(const char* key) {
    if (!live(_table)) return std::nullopt;
    lua_State* L = _table->state();
    luabind::StackGuard guard(L);
    _table->push(L);
    lua_getfield(L, -1, key);
    switch (lua_type(L, -1)) {
    case LUA_TBOOLEAN:
        return std::string(lua_toboolean(L, -1) ? "True" : "False");
    case LUA_TNUMBER: {
        if (lua_isinteger(L, -1)) return std::to_string(lua_tointeger(L, -1));
        const double d = lua_tonumber(L, -1);
        // Whole floats lose their fraction, so 4500.0 gives "4500" and readInt accepts it; 2.5,
        // infinities, NaN and sizes from 1e15 up take Lua's own text.
        if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
        return std::string(lua_tostring(L, -1));
    }
    case LUA_TSTRING:
        return std::string(lua_tostring(L, -1));
    case LUA_TNIL:
    case LUA_TNONE:
        return std::nullopt;
    default:
        return std::string(luaL_typename(L, -1));
    }
}

// noTable answers only when no live table is held; a key missing from a live table reads false. So
// isStickTop is true without a table, but false for a table that lacks the key.
bool LuaWindow::readBool(const char* key, bool noTable) {
    if (!live(_table)) return noTable;
    const auto text = keyText(key);
    if (!text) {
        complain(key, "is missing");
        return false;
    }
    if (strcasecmp(text->c_str(), "true") == 0) return true;
    if (strcasecmp(text->c_str(), "false") == 0) return false;
    complain(key, "is not a boolean: " + *text);
    return false;
}

int32_t LuaWindow::readInt(const char* key) {
    const auto text = keyText(key);
    if (!text) return 0;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text->c_str(), &end, 10);
    // An empty text leaves end at the terminator and would pass as 0, hence its own test. errno
    // reports an overflow of long long, and the limits then enforce 32 bits: "12x" and
    // "3000000000" both give 0.
    if (text->empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
        complain(key, "is not an integer: " + *text);
        return 0;
    }
    return static_cast<int32_t>(v);
}

std::shared_ptr<engine::SceneObject> LuaWindow::readObject(const char* key) {
    if (!live(_table)) return nullptr;
    lua_State* L = _table->state();
    luabind::StackGuard guard(L);
    _table->push(L);
    lua_getfield(L, -1, key);
    if (lua_isnoneornil(L, -1)) return nullptr;
    try {
        if (!luabind::Stack<std::shared_ptr<engine::SceneObject>>::is(L, -1)) return nullptr;
        return luabind::Stack<std::shared_ptr<engine::SceneObject>>::get(L, -1);
    } catch (const luabind::LuaError&) {
        return nullptr;
    }
}

// The stack is restored before the call, with the function kept by its own reference. The local
// copy of _table keeps the reference object alive if the script makes the proxy drop it during the
// call.
template <class... A>
void LuaWindow::callTable(const char* key, A&&... args) {
    if (!live(_table)) return;
    std::shared_ptr<luabind::LuaValueRef> fun;
    {
        lua_State* L = _table->state();
        luabind::StackGuard guard(L);
        _table->push(L);
        lua_getfield(L, -1, key);
        if (lua_type(L, -1) != LUA_TFUNCTION) return;
        fun = luabind::LuaValueRef::fromStack(L, -1);
    }
    auto table = _table;
    luabind::contained("window " + _winName + " " + key, [&] { fun->invoke(table, std::forward<A>(args)...); });
    fun->release();
}

std::string LuaWindow::winName() {
    if (!_winName.empty()) return _winName;
    if (auto t = keyText("windowName")) _winName = *t;
    return _winName;
}

int32_t LuaWindow::layer() { return readInt("layer"); }
bool LuaWindow::isStickTop() { return readBool("isStickTop", true); }
bool LuaWindow::showBlackMask() { return readBool("showBlackMask", true); }
bool LuaWindow::isFullSizeWin() { return readBool("isFullSizeWin", false); }
bool LuaWindow::isFullPaving() { return readBool("isFullPaving", false); }
bool LuaWindow::isSingleShowWin() { return readBool("isSingleShowWin", false); }
bool LuaWindow::bInitComplete() { return readBool("bInitComplete", false); }
bool LuaWindow::showWinBgComplete() { return readBool("showWinBgComplete", false); }

int32_t LuaWindow::winSceneId() {
    if (!live(_table)) return 0;
    if (!keyText("winSceneId")) {
        complain("winSceneId", "is missing");
        return 0;
    }
    return readInt("winSceneId");
}

std::string LuaWindow::openSound() { return keyText("openSound").value_or(std::string()); }
std::string LuaWindow::closeSound() { return keyText("closeSound").value_or(std::string()); }

std::shared_ptr<engine::SceneObject> LuaWindow::windowObj() { return readObject("windowObj"); }
std::shared_ptr<engine::SceneObject> LuaWindow::content() { return readObject("content"); }

void LuaWindow::setActive(bool v) {
    if (v == _bActive) return;
    // Stored before the script runs, so a nested call with the same state returns at the test
    // above.
    _bActive = v;
    if (content()) callTable("resetActive", v);
    MsgUtil::callFunc("WINDOW_ACTIVE_STATE", winName());
}

void LuaWindow::updateWindowDepth(int32_t depth, int32_t zIndex) {
    _depth = depth;
    if (!live(_table)) return;
    if (auto obj = windowObj()) obj->setSiblingIndex(zIndex);
    if (lua_State* L = _table->state()) {
        luabind::StackGuard guard(L);
        _table->push(L);
        lua_getfield(L, -1, "canvas");
        if (!lua_isnoneornil(L, -1) && luabind::Stack<std::shared_ptr<engine::Canvas>>::is(L, -1))
            if (auto c = luabind::Stack<std::shared_ptr<engine::Canvas>>::get(L, -1)) c->sortingOrder = depth;
    }
    callTable("updateWindowDepth", depth, zIndex);
}

void LuaWindow::setBlackMaskFun(bool value) { callTable("setBlackMaskFun", value); }

void LuaWindow::setShowData(const std::any& data) {
    if (!live(_table)) return;
    setActive(true);
    callTable("setShowData", data);
}

void LuaWindow::initPreLoadRes() { callTable("initSkinPreLoadRes"); }

void LuaWindow::dispose() {
    // Back to the starting state, with no event and no call of "resetActive".
    _bActive = true;
    if (!live(_table)) return;
    // Fetched before the script's own dispose, which may clear these keys; the held pointer lets
    // the object be destroyed afterwards.
    auto root = windowObj();
    if (!root) root = content();
    if (root) WindowMananger::returnToPool(&root->transform());
    callTable("dispose");
    if (root) engine::SceneObject::destroy(root.get());
    // The name can still be read from the table here, as dispose itself does not release it; clear
    // does.
    MsgUtil::callFunc("WIN_DISPOSE", winName());
}

void LuaWindow::clear(bool bShow) {
    if (bShow || !_table) return;
    _table->release();
    _table.reset();
}
