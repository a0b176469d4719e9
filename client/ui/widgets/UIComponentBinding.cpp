// The widget bases for the scripts: size, pivot, colour, gray mode and the handler lists.
// A handler comes as a (table, function) pair or as a function alone (the native form).
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "script/LuaUtil.h"
#include "ui/widgets/SimpleComponent.h"
#include "ui/widgets/WidgetBindings.h"

// Both pivot names read and write the same value as a plain number, and writes pass through
// setPivotValue: 8 is taken, 9 is ignored and the old pivot stays. Gray mode has a getter only, so
// scripts switch it with the setGray method.
void WidgetBindings::bindUIComponent(luabind::LuaState& st) {
    using U = UIComponent;
    // Construction goes through make, which stores the widget in the holder of its pool link; the
    // content object then keeps it alive until dispose destroys that link. setColor takes channels
    // in 0..255 while the color property takes an engine colour in 0..1: setColor(255, 0, 0, 255)
    // equals the colour (1, 0, 0, 1).
    luabind::ClassBinder<U, DisplayObject>(st, "UIComponent")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<U>(parent); })
        .method("checkTweenState", [](const U& u) { return u.checkTweenState(); })
        .method("SetDimensions", [](U& u, int32_t w, int32_t h) { u.SetDimensions(w, h); })
        .method("clearTween", [](U& u) { u.clearTween(); })
        .method("setGray", [](U& u, bool on) { u.setGray(on); })
        .method("setColor", [](U& u, float r, float g, float b, float a) { u.setColor(r, g, b, a); })
        .method("setAlpha", [](U& u, float a) { u.setAlpha(a); })
        .property("width", [](U& u) { return u.width(); })
        .property("height", [](U& u) { return u.height(); })
        .property(
            "pivot", [](const U& u) { return static_cast<int32_t>(u.pivot()); },
            [](U& u, int32_t v) { u.setPivotValue(v); })
        .property(
            "pivotValue", [](const U& u) { return static_cast<int32_t>(u.pivot()); },
            [](U& u, int32_t v) { u.setPivotValue(v); })
        .property("gray", [](const U& u) { return u.gray(); })
        .property(
            "color", [](const U& u) { return u.color(); }, [](U& u, const engine::Color& c) { u.setColorValue(c); })
        .end();
}

// Each handler list is reached by a (table, function) pair or by one native delegate. Removal
// takes the same two forms.
void WidgetBindings::bindSimpleComponent(luabind::LuaState& st) {
    using S = SimpleComponent;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using H = S::VoidDelegatData;
    // The method names are the keys scripts call by, so their spelling must stay as it is. For
    // mouse down, the pair form is added under addMousDownFuntion and the native form under
    // addMouseDownFuntion, while both are removed under removeMouseDownFuntion. Writing the alpha
    // property calls setAlphaValue, not the setAlpha method that the base class binds.
    luabind::ClassBinder<S, UIComponent>(st, "SimpleComponent")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<S>(parent); })
        .method("addClickFuntion", [](S& s, Ref t, Ref f) { s.addClickFuntion(t, f); })
        .method("addClickFuntion", [](S& s, const H& h) { s.addClickFuntion(h); })
        .method("addMouseUpFuntion", [](S& s, Ref t, Ref f) { s.addMouseUpFuntion(t, f); })
        .method("addMouseUpFuntion", [](S& s, const H& h) { s.addMouseUpFuntion(h); })
        .method("addMousDownFuntion", [](S& s, Ref t, Ref f) { s.addMousDownFuntion(t, f); })
        .method("addMouseDownFuntion", [](S& s, const H& h) { s.addMouseDownFuntion(h); })
        .method("removeClickFuntion", [](S& s, Ref t, Ref f) { s.removeClickFuntion(t, f); })
        .method("removeClickFuntion", [](S& s, const H& h) { s.removeClickFuntion(h); })
        .method("removeMouseUpFuntion", [](S& s, Ref t, Ref f) { s.removeMouseUpFuntion(t, f); })
        .method("removeMouseUpFuntion", [](S& s, const H& h) { s.removeMouseUpFuntion(h); })
        .method("removeMouseDownFuntion", [](S& s, Ref t, Ref f) { s.removeMouseDownFuntion(t, f); })
        .method("removeMouseDownFuntion", [](S& s, const H& h) { s.removeMouseDownFuntion(h); })
        .method("clearListener", [](S& s) { s.clearListener(); })
        .property("clickScale", &S::clickScale)
        .property("clickScaleVal", &S::clickScaleVal)
        .property(
            "alpha", [](const S& s) { return s.alpha(); }, [](S& s, float a) { s.setAlphaValue(a); })
        .property("component", [](const S& s) { return s.component(); })
        .property(
            "mouseEnable", [](const S& s) { return s.mouseEnable(); }, [](S& s, bool on) { s.setMouseEnable(on); })
        .property(
            "clickSound", [](const S& s) { return s.clickSound(); },
            [](S& s, const std::string& v) { s.setClickSound(v); })
        .property(
            "maskable", [](const S& s) { return s.maskable(); }, [](S& s, bool on) { s.setMaskable(on); })
        .property(
            "colorStr", [](S& s) { return s.colorStr(); },
            [](S& s, const std::optional<std::string>& v) {
                // A text that is no colour number raises to the script.
                if (v && !v->empty()) LuaUtil::transColor(*v);
                // A nil from the script arrives as an empty optional and is stored as an empty
                // text, without the colour check. When the check raises, this line is not reached
                // and the widget keeps its colour.
                s.setColorStr(v.value_or(""));
            })
        .end();
}
