// The button and the check box for the scripts.
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/WidgetBindings.h"

// Exposes the button to scripts. Click listeners can be added and removed in two forms, a table
// with a function or a single delegate, and the argument count tells them apart. Down and up
// listeners take the table and function only.
void WidgetBindings::bindButton(luabind::LuaState& st) {
    using B = Button;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    using H = B::VoidDelegatData;
    // Scripts create buttons through UIComponent::make, as the C++ code does for its parts, so the
    // widget is owned by a shared pointer; dispose relies on that when it locks weak_from_this to
    // stay alive. label and setText both end in setLabel, but only label can be read. txt hands
    // out the caption field without a setter, so a script can change the field but not replace it.
    luabind::ClassBinder<B, UIComponent>(st, "Button")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<B>(parent); })
        .method("setStyle", [](B& b, int32_t s) { b.setStyle(s); })
        .property(
            "label", [](const B& b) { return b.label(); }, [](B& b, S l) { b.setLabel(l); })
        .method("setText", [](B& b, S l) { b.setText(l); })
        .method("setLangValue", [](B& b, int32_t id) { b.setLangValue(id); })
        .property("txt", [](const B& b) { return b.txt(); })
        .property(
            "fontSize", [](const B& b) { return b.fontSize(); }, [](B& b, int32_t v) { b.setFontSize(v); })
        .method("setMouseEnable", [](B& b, bool on) { b.setMouseEnable(on); })
        .method("setBtnEnable", [](B& b, bool on) { b.setBtnEnable(on); })
        // 0 or less enables the button at once: -inf does too.
        .method("setDisableTime",
                [](B& b, luabind::FloatOrNegInf t) { b.setDisableTime(t); })
        .method("setClickScale", [](B& b, bool on) { b.setClickScale(on); })
        .method("setClickSound", [](B& b, S s) { b.setClickSound(s); })
        .method("setBgScale", [](B& b, float x, float y, float z) { b.setBgScale(x, y, z); })
        .method("addClickFuntion", [](B& b, Ref t, Ref f) { b.addClickFuntion(t, f); })
        .method("addClickFuntion", [](B& b, const H& h) { b.addClickFuntion(h); })
        .method("removeClickFuntion", [](B& b, Ref t, Ref f) { b.removeClickFuntion(t, f); })
        .method("removeClickFuntion", [](B& b, const H& h) { b.removeClickFuntion(h); })
        .method("addMousDownFuntion", [](B& b, Ref t, Ref f) { b.addMousDownFuntion(t, f); })
        .method("removeMouseDownFuntion", [](B& b, Ref t, Ref f) { b.removeMouseDownFuntion(t, f); })
        .method("addMouseUpFuntion", [](B& b, Ref t, Ref f) { b.addMouseUpFuntion(t, f); })
        .method("removeMouseUpFuntion", [](B& b, Ref t, Ref f) { b.removeMouseUpFuntion(t, f); })
        .method("clearListener", [](B& b) { b.clearListener(); })
        .end();
}

// Exposes the check box in the same manner as the button. Its state is offered as the two
// read-write properties selected and canSelected, so assigning to them runs setSelected and
// setCanSelected and does not just write a field.
void WidgetBindings::bindCheckBox(luabind::LuaState& st) {
    using C = CheckBox;
    using S = const std::string&;
    using Ref = std::shared_ptr<luabind::LuaRef>;
    // addBoxChange takes either one delegate or a table with a function, told apart by argument
    // count. No call to remove a single change listener is bound here, unlike the button's click
    // listeners; clearListener is the one listener-clearing call a script gets from this binding.
    luabind::ClassBinder<C, UIComponent>(st, "CheckBox")
        .constructorFunction([](engine::SceneObject* parent) { return UIComponent::make<C>(parent); })
        .property(
            "selected", [](const C& c) { return c.selected(); }, [](C& c, bool on) { c.setSelected(on); })
        .property(
            "canSelected", [](const C& c) { return c.canSelected(); }, [](C& c, bool on) { c.setCanSelected(on); })
        .method("setStyle", [](C& c, int32_t s) { c.setStyle(s); })
        .property(
            "label", [](const C& c) { return c.label(); }, [](C& c, S l) { c.setLabel(l); })
        .method("setText", [](C& c, S l) { c.setText(l); })
        .method("setLangValue", [](C& c, int32_t id) { c.setLangValue(id); })
        .property("txt", [](const C& c) { return c.txt(); })
        .method("setTextField", [](C& c, bool on) { c.setTextField(on); })
        .method("setDir", [](C& c, int32_t d) { c.setDir(d); })
        .method("setBoxEnable", [](C& c, bool on) { c.setBoxEnable(on); })
        .method("addBoxChange", [](C& c, const C::CheckBoxChange& f) { c.addBoxChange(f); })
        .method("addBoxChange", [](C& c, Ref t, Ref f) { c.addBoxChange(t, f); })
        .method("clearListener", [](C& c) { c.clearListener(); })
        .end();
}
