// UIUtils for the scripts, in every form: the pivot and anchor codes as the tables
// UIUtils.Pivot and UIUtils.Anchor, sibling operations on scene objects and transforms, and
// bounds as tables {center = {x, y, z}, size = {x, y, z}}. getRect's in-out box comes back
// as its two results (min, max).
#include <lua.hpp>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "luabind/ModuleBinder.h"
#include "script/engine/EngineBindings.h"
#include "ui/widgets/UIUtils.h"

namespace {
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

SceneObject* objectOf(Transform* t) { return t ? t->sceneObject() : nullptr; }
/// Bounds cross as the engine's (a table {center, size}).
engine::Bounds bounds(const UIUtils::Bounds& b) { return {b.center, b.size}; }

void pointTable(luabind::LuaState& st, const char* name, int count) {
    static const char* const names[] = {"TopLeft", "Top",        "TopRight", "Left",        "Center",
                                        "Right",   "BottomLeft", "Bottom",   "BottomRight", "StretchStretch"};
    luabind::ModuleBinder m(st, name);
    for (int i = 0; i < count; ++i) m.constant(names[i], i);
}
/// UIUtils.getRect(content, min, max) -> min, max: the box widened by the rectangle tree.
int getRect(lua_State* L) {
    // Every check that can raise comes before anything that needs destroying.
    if (!lua_isnoneornil(L, 1) && !luabind::isBoxOf<RectTransform>(L, 1))
        return luaL_argerror(L, 1, "RectTransform or nil expected");
    for (int i : {2, 3})
        if (!luabind::Stack<Vector2>::is(L, i)) return luaL_argerror(L, i, "Vector2 expected");
    Vector2 min = luabind::Stack<Vector2>::get(L, 2), max = luabind::Stack<Vector2>::get(L, 3);
    {
        auto content = luabind::lockObject<RectTransform>(L, 1);
        UIUtils::getRect(content.get(), min, max);
    }
    luabind::Stack<Vector2>::push(L, min);
    luabind::Stack<Vector2>::push(L, max);
    return 2;
}
}  // namespace

void EngineBindings::bindUIUtils(luabind::LuaState& st) {
    st.beginModule("UIUtils");
    pointTable(st, "Pivot", 9);
    pointTable(st, "Anchor", 10);
    st.endModule();
    using U = UIUtils;
    luabind::ModuleBinder m(st, "UIUtils");
    m.function("setComponentPivot", [](RectTransform* rtf, int32_t pt) { U::setComponentPivot(rtf, pt); });
    m.function("swapObjSiblingIndex", [](SceneObject* a, SceneObject* b) { U::swapObjSiblingIndex(a, b); });
    m.function("swapObjSiblingIndex", [](Transform* a, Transform* b) { U::swapObjSiblingIndex(a, b); });
    m.function("setObjSiblingIndex", [](SceneObject* o, int32_t idx) { return U::setObjSiblingIndex(o, idx); });
    m.function("setObjSiblingIndex", [](Transform* t, int32_t idx) { return U::setObjSiblingIndex(t, idx); });
    m.function("setObjSiblingIndex",
               [](SceneObject* o, SceneObject* refer, int32_t d) { return U::setObjSiblingIndex(o, refer, d); });
    m.function("setObjSiblingIndex",
               [](Transform* t, Transform* refer, int32_t d) { return U::setObjSiblingIndex(t, refer, d); });
    m.cfunction("getRect", getRect);
    m.function("calculateWorldBounds", [](RectTransform* content) { return bounds(U::calculateWorldBounds(content)); });
    m.function("calculateRelativeBounds", [](Transform* relativeTo, RectTransform* content) {
        return bounds(U::calculateRelativeBounds(objectOf(relativeTo), content));
    });
    m.function("calculateRelativeBounds", [](SceneObject* relativeTo, RectTransform* content) {
        return bounds(U::calculateRelativeBounds(relativeTo, content));
    });
    m.function("calculateRelativeBounds",
               [](RectTransform* content) { return bounds(U::calculateRelativeBounds(content)); });
    m.function("calculateRelativeBounds", [](SceneObject* obj) { return bounds(U::calculateRelativeBounds(obj)); });
}
