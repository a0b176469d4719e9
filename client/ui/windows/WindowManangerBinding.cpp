// The window manager for the scripts: registration of script windows and their tables, the
// resources they preload, the queries of the shown set, the layer order and the back stage,
// and the screen state of the last check. `LuaWindow` is the proxy `addLuaWindow` answers.
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/LuaValueRef.h"
#include "ui/windows/LuaWindow.h"
#include "ui/windows/UiBindings.h"
#include "ui/windows/WindowMananger.h"

namespace {

/// A table of window names: an array's elements or a set's keys (nil: none).
struct WinNames {
    // The names stand in the order `lua_next` visits them, which Lua leaves unspecified for set
    // keys, and repeats are kept. So this fits lists where only membership counts, such as the
    // windows to keep open, and not lists whose order matters.
    std::vector<std::string> names;
};

}  // namespace

// Lets a bound function take `WinNames` as a parameter, so scripts may pass an array or a set for
// the same argument.
template <>
struct luabind::Stack<WinNames> {
    // An absent argument passes as well as nil; `get` then answers an empty list, so the bound
    // function never has to handle a missing table.
    static bool is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || lua_type(L, idx) == LUA_TTABLE; }
    static WinNames get(lua_State* L, int idx) {
        WinNames out;
        if (lua_type(L, idx) != LUA_TTABLE) return out;
        // A relative index would drift once the nil key is pushed: -1 would then mean that nil
        // instead of the table. The absolute form stays right while the loop pushes and pops.
        idx = lua_absindex(L, idx);
        lua_pushnil(L);
        // Each round leaves the key at -2 and its value at -1. When the table is exhausted,
        // `lua_next` pops the last key and pushes nothing, so the stack ends as it began.
        while (lua_next(L, idx) != 0) {
            // Array entries name the window by value, set entries by key.
            const int named = lua_type(L, -2) == LUA_TNUMBER ? -1 : -2;
            // Both {"A", "B"} and {A = true, B = true} give A and B. A set entry's value is not
            // looked at, so {A = false} names A too. The exact type test also keeps `lua_tostring`
            // away from number keys, which it would convert in place and so upset `lua_next`.
            if (lua_type(L, named) == LUA_TSTRING) out.names.push_back(lua_tostring(L, named));
            // Only the value goes; the key must stay on top because the next `lua_next` call
            // continues from it.
            lua_pop(L, 1);
        }
        return out;
    }
    static std::string name() { return "table of window names"; }
};

namespace {

using M = WindowMananger;
using S = std::string;
using Names = std::optional<std::vector<std::string>>;
using Ref = std::shared_ptr<luabind::LuaValueRef>;

// Turns nil into a null pointer, which the manager takes as no list. The pointer aims into the
// optional itself, so it must not outlive the argument it came from.
const std::vector<std::string>* ptr(const Names& n) { return n ? &*n : nullptr; }

// Overloaded members go through lambdas, which settle the overload and stand in for C++ default
// arguments, since a member pointer carries none. The properties here have getters only, so
// scripts can read the manager's state but not assign it.
void bindManager(luabind::LuaState& st) {
    luabind::ClassBinder<M>(st, "WindowMananger")
        .singleton(&M::getInstance)
        .method("addLuaWindow", [](M& m, const S& name, const S& cls) { return m.addLuaWindow(name, cls); })
        .method("setWinTable", [](M& m, const S& name, const Ref& t) { m.setWinTable(name, t); })
        .method("addWinPreLoadResInfo",
                [](M& m, const S& name, int32_t type, const S& url) { m.addWinPreLoadResInfo(name, type, url); })
        .method("addWinPreLoadResInfo", [](M& m, const S& name, int32_t type, const S& url, int32_t keep, bool one) {
            m.addWinPreLoadResInfo(name, type, url, keep, one);
        })
        .method("removeWinPreLoadResInfo", &M::removeWinPreLoadResInfo)
        .method("isWindowShowing", &M::isWindowShowing)
        .method("isOpenWin", &M::isOpenWin)
        .method("isActiveWin", &M::isActiveWin)
        .method("isWinInitComplete", &M::isWinInitComplete)
        .method("getWindowDepth", &M::getWindowDepth)
        .method("findBoneInWinByPath", [](const M& m, const S& w, const S& p) { return m.findBoneInWinByPath(w, p); })
        .method("findBoneInWinByPath", [](const M& m, const S& w, const S& p, const std::optional<S>& ig) {
            return m.findBoneInWinByPath(w, p, ig);
        })
        .method("returnToPool", [](M&, engine::Transform* tf) { M::returnToPool(tf); })
        .method("resortLayer", [](M& m) { m.resortLayer(); })
        .method("resortLayer", [](M& m, const std::optional<S>& name) { m.resortLayer(name.value_or(S())); })
        .method("hideWinsToBackStage",
                [](M& m, const std::optional<S>& ig) { m.hideWinsToBackStage(ig.value_or(S())); })
        .method("hideWinsToBackStage", [](M& m, const std::optional<S>& ig, const Names& more) {
            // A nil name becomes the empty string and a nil list a null pointer, whereas the
            // `WinNames` methods below turn nil into an empty list that is still passed by
            // address.
            m.hideWinsToBackStage(ig.value_or(S()), ptr(more));
        })
        .method("showBackStageWins", [](M& m, const Names& ig) { m.showBackStageWins(ptr(ig)); })
        .method("closeWinsExcept", [](M& m, const WinNames& keep) { return m.closeWinsExcept(&keep.names); })
        .method("closeWinsExcept",
                [](M& m, const WinNames& a, const WinNames& b) {
                    // Both forms, (list, set) and (set, array), keep the names of either table.
                    std::vector<std::string> keep = a.names;
                    // For example {"A", "B"} with {C = true} keeps A, B and C; a name found in
                    // both tables is merely listed twice.
                    keep.insert(keep.end(), b.names.begin(), b.names.end());
                    // The merged list is a local, so its address is good only for the duration of
                    // this call.
                    return m.closeWinsExcept(&keep);
                })
        .method("closeWinsExceptSkip", [](M& m, const WinNames& keep) { return m.closeWinsExceptSkip(&keep.names); })
        .method("closeWinsExceptIgnore",
                [](M& m, const WinNames& keep) { return m.closeWinsExceptIgnore(&keep.names); })
        .method("closeWinsExceptNever", [](M& m, const WinNames& keep) { return m.closeWinsExceptNever(&keep.names); })
        .method("closeWinsExceptBySceneId", &M::closeWinsExceptBySceneId)
        .method("removeAllWindow", &M::removeAllWindow)
        .method("showFullPavingWinsInfo", &M::showFullPavingWinsInfo)
        .property("bLoadingWindow", [](const M& m) { return m.bLoadingWindow(); })
        .property("bFullPavingWin", [](const M& m) { return m.bFullPavingWin; })
        .property("curScreenWidth", [](const M& m) { return m.curScreenWidth; })
        .property("curScreenHeight", [](const M& m) { return m.curScreenHeight; })
        .property("curViewValue", [](const M& m) { return m.curViewValue; })
        .property("isOrthographic", [](const M& m) { return m.isOrthographic; })
        .end();
}

// Scripts may rename the proxy through `winName`, while `windowClass` has no setter here and stays
// read-only to them.
void bindLuaWindow(luabind::LuaState& st) {
    luabind::ClassBinder<LuaWindow>(st, "LuaWindow")
        .property("winName", [](LuaWindow& w) { return w.winName(); }, [](LuaWindow& w, const S& n) { w.setWinName(n); })
        .property("windowClass", &LuaWindow::windowClass)
        .method("setWinTable", [](LuaWindow& w, const Ref& t) { w.setWinTable(t); })
        .method("getWinTable", [](const LuaWindow& w) { return w.getWinTable(); })
        .end();
}

}  // namespace

// Hands the two bind functions to the registry without calling them, so neither class is
// registered by this call itself.
void WindowManangerBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"LuaWindow", {}, bindLuaWindow});
    reg.enqueue({"WindowMananger", {}, bindManager});
}
