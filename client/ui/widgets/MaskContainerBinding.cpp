// The clipping container for the scripts.
#include "luabind/ClassBinder.h"
#include "ui/widgets/MaskContainer.h"
#include "ui/widgets/WidgetBindings.h"

// The sub and subRect properties hand out plain pointers. They are null before buildSub and again
// after the container went back to the pool or was disposed, so a script should read them afresh
// and not keep them. refreshTouchPosInverseSubTf has to be called before touchSubRectPx and
// touchSubRectPy are read, as those two only return the stored point.
void WidgetBindings::bindMaskContainer(luabind::LuaState& st) {
    using M = MaskContainer;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // Instances are made through UIComponent::make because the container's methods use
    // weak_from_this, which yields a handle only for an object owned by a shared pointer. The
    // setAltas form without a priority uses 99.
    luabind::ClassBinder<M, SimpleComponent>(st, "MaskContainer")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<M>(parent); })
        .method("addImage", [](M& m) { m.addImage(); })
        .method("buildSub", [](M& m) { m.buildSub(); })
        .property("sub", [](const M& m) { return m.sub(); })
        .property("subRect", [](const M& m) { return m.subRect(); })
        .method("setSubRectPivot", [](M& m, float x, float y) { m.setSubRectPivot(x, y); })
        .method("refreshTouchPosInverseSubTf", [](M& m) { m.refreshTouchPosInverseSubTf(); })
        .property("touchSubRectPx", [](const M& m) { return m.touchSubRectPx(); })
        .property("touchSubRectPy", [](const M& m) { return m.touchSubRectPy(); })
        .method("addAlphaChangeFun", [](M& m, Ref t, Ref f) { m.addAlphaChangeFun(t, f); })
        .method("removeAlphaChangeFun", [](M& m) { m.removeAlphaChangeFun(); })
        .method("setAltas", [](M& m, S atlas, S sprite) { m.setAltas(atlas, sprite); })
        .method("setAltas", [](M& m, S atlas, S sprite, int32_t priority) { m.setAltas(atlas, sprite, priority); })
        .method("resetSize", [](M& m) { m.resetSize(); })
        .method("addMask", [](M& m) { m.addMask(); })
        .method("addRectMask2D", [](M& m) { m.addRectMask2D(); })
        .method("setPadding", [](M& m, float l, float r, float t, float b) { m.setPadding(l, r, t, b); })
        .property("dispathUIClickEvent", &M::dispathUIClickEvent)
        .end();
}
