// The pointer relay, its pointer events and the graphic a widget draws with, for the scripts.
// Handlers are script functions (native delegates on this side).
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "ui/widgets/UIEventListener.h"
#include "ui/widgets/WidgetBindings.h"

namespace {
using engine::PointerEventData;
using L = UIEventListener;

// Makes a getter for the handler named by the member pointer. The lambda's return type is deduced
// as a plain value, so the script receives a copy of the delegate; changing what is installed
// takes an assignment through the setter.
template <auto Field>
auto handler() {
    return [](const L& l) { return l.*Field; };
}
// Makes the matching setter, which replaces the whole delegate. D cannot be deduced from the
// field, so the caller names it, and it must be assignable to that field's type.
template <auto Field, class D>
auto setHandler() {
    return [](L& l, const D& d) { l.*Field = d; };
}
}  // namespace

// Each property has a getter and no setter, so scripts read the event but cannot alter it through
// this binding.
void WidgetBindings::bindPointerEventData(luabind::LuaState& st) {
    luabind::ClassBinder<PointerEventData>(st, "PointerEventData")
        .property("pointerId", [](const PointerEventData& e) { return e.pointerId; })
        .property("position", [](const PointerEventData& e) { return e.position; })
        .property("pressPosition", [](const PointerEventData& e) { return e.pressPosition; })
        .property("delta", [](const PointerEventData& e) { return e.delta; })
        .property("scrollDelta", [](const PointerEventData& e) { return e.scrollDelta; })
        .property("dragging", [](const PointerEventData& e) { return e.dragging; })
        .end();
}

// Colour goes through color and setColor, so a script write takes the same path as a native one.
// raycastTarget is bound directly to the member, and maskable has a getter alone.
void WidgetBindings::bindGraphic(luabind::LuaState& st) {
    luabind::ClassBinder<engine::Graphic>(st, "Graphic")
        .property(
            "color", [](const engine::Graphic& g) { return g.color(); },
            [](engine::Graphic& g, const engine::Color& c) { g.setColor(c); })
        .property("raycastTarget", &engine::Graphic::raycastTarget)
        .property("maskable", [](const engine::Graphic& g) { return g.maskable(); })
        .end();
}

// Get is bound as a function because it needs no existing relay, while clean works on one. Most
// handlers take the event data; onLongPress receives the scene object and onPress the event with a
// pressed flag, so these two name their own delegate types.
void WidgetBindings::bindUIEventListener(luabind::LuaState& st) {
    using D = L::VoidDelegatData;
    luabind::ClassBinder<L>(st, "UIEventListener")
        .function("Get", [](engine::SceneObject* o) { return L::Get(o); })
        .method("clean", &L::clean)
        .property("onClick", handler<&L::onClick>(), setHandler<&L::onClick, D>())
        .property("onDown", handler<&L::onDown>(), setHandler<&L::onDown, D>())
        .property("onEnter", handler<&L::onEnter>(), setHandler<&L::onEnter, D>())
        .property("onLongPress", handler<&L::onLongPress>(), setHandler<&L::onLongPress, L::VoidDelegate>())
        .property("onExit", handler<&L::onExit>(), setHandler<&L::onExit, D>())
        .property("onUp", handler<&L::onUp>(), setHandler<&L::onUp, D>())
        .property("onPress", handler<&L::onPress>(), setHandler<&L::onPress, L::BoolDelegate>())
        .property("onDragStart", handler<&L::onDragStart>(), setHandler<&L::onDragStart, D>())
        .property("onDraging", handler<&L::onDraging>(), setHandler<&L::onDraging, D>())
        .property("onDragEnd", handler<&L::onDragEnd>(), setHandler<&L::onDragEnd, D>())
        .property("isDown", &L::isDown)
        .property("time", &L::time)
        .end();
}
