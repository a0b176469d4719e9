// The scroll view for the scripts: its settings, position, callbacks and masks.
#include "luabind/ClassBinder.h"
#include "ui/widgets/ScrollContainer.h"
#include "ui/widgets/WidgetBindings.h"

// Registers thin lambdas that forward to the widget, so the null checks and range checks stay in
// ScrollContainer and a script may use a property after the widget is disposed and simply read
// false, 0 or nothing. The horizontal and vertical positions are read-only one by one and are
// written together through setNormalizedPosition. Reading scrollRect is not a pure read: it can
// create the content rectangle when creation is on.
void WidgetBindings::bindScrollContainer(luabind::LuaState& st) {
    using C = ScrollContainer;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // Registered without members of its own: the scripts receive this type from the scrollArea
    // property and can pass it around, while its settings are reached through the container.
    luabind::ClassBinder<ScrollRectComponent>(st, "ScrollRectComponent").end();
    // Names SimpleComponent as the base. movementType and movementTypeValue are two names for one
    // setting: both read 0 without a scroll component, and both ignore writes outside the accepted
    // range, so writing 5 leaves the former mode in place. setScrollAnchor takes the minimum x and
    // y first, then the maximum x and y. The owner is held weakly by the widget, so a script that
    // sets it has to make sure something else keeps the outer container alive.
    luabind::ClassBinder<C, SimpleComponent>(st, "ScrollContainer")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<C>(parent); })
        .property("scrollArea", [](const C& c) { return c.scrollArea(); })
        .property("scrollContent", [](const C& c) { return c.scrollContent(); })
        .property("scrollRect", [](const C& c) { return c.scrollRect(); })
        .property(
            "bCreateContent", [](const C& c) { return c.bCreateContent(); }, [](C& c, bool v) { c.setBCreateContent(v); })
        .property(
            "horizontal", [](const C& c) { return c.horizontal(); }, [](C& c, bool v) { c.setHorizontal(v); })
        .property(
            "vertical", [](const C& c) { return c.vertical(); }, [](C& c, bool v) { c.setVertical(v); })
        .property(
            "movementType",
            [](const C& c) { return c.scrollArea() ? static_cast<int32_t>(c.scrollArea()->movementType()) : 0; },
            [](C& c, int32_t v) { c.setMovementTypeValue(v); })
        .property(
            "movementTypeValue",
            [](const C& c) { return c.scrollArea() ? static_cast<int32_t>(c.scrollArea()->movementType()) : 0; },
            [](C& c, int32_t v) { c.setMovementTypeValue(v); })
        .property(
            "elasticity", [](const C& c) { return c.elasticity(); }, [](C& c, float v) { c.setElasticity(v); })
        .property(
            "inertia", [](const C& c) { return c.inertia(); }, [](C& c, bool v) { c.setInertia(v); })
        .property(
            "canDrag", [](const C& c) { return c.canDrag(); }, [](C& c, bool v) { c.setCanDrag(v); })
        .property(
            "raycastTarget", [](const C& c) { return c.raycastTarget(); }, [](C& c, bool v) { c.setRaycastTarget(v); })
        .property("horizontalNormalizedPosition", [](const C& c) { return c.horizontalNormalizedPosition(); })
        .property("verticalNormalizedPosition", [](const C& c) { return c.verticalNormalizedPosition(); })
        .method("setNormalizedPosition", [](C& c, float x, float y) { c.setNormalizedPosition(x, y); })
        .method("stopMovement", [](C& c) { c.stopMovement(); })
        .method("setScrollPosition", [](C& c, float x, float y, float z) { c.setScrollPosition(x, y, z); })
        .method("setScrollSize", [](C& c, float w, float h) { c.setScrollSize(w, h); })
        .method("setScrollAnchor",
                [](C& c, float a, float b, float x, float y) { c.setScrollAnchor(a, b, x, y); })
        .method("setScrollPivot", [](C& c, int32_t p) { c.setScrollPivot(p); })
        .property(
            "ownerConteiner", [](const C& c) { return c.ownerConteiner(); },
            [](C& c, const std::shared_ptr<C>& o) { c.setOwnerConteiner(o); })
        .property(
            "canLongPress", [](const C& c) { return c.canLongPress(); }, [](C& c, bool v) { c.setCanLongPress(v); })
        .method("addValueChangedFun", [](C& c, Ref t, Ref f) { c.addValueChangedFun(t, f); })
        .method("removeValueChangedFun", [](C& c) { c.removeValueChangedFun(); })
        .method("addDragFun", [](C& c, Ref t, Ref b, Ref d, Ref e) { c.addDragFun(t, b, d, e); })
        .method("removeDragFun", [](C& c) { c.removeDragFun(); })
        .method("addAlphaChangedFun", [](C& c, Ref t, Ref f) { c.addAlphaChangedFun(t, f); })
        .method("removeAlphaChangedFun", [](C& c) { c.removeAlphaChangedFun(); })
        .method("addMask", [](C& c) { c.addMask(); })
        .method("addRectMask2D", [](C& c) { c.addRectMask2D(); })
        .end();
}
