/*
 * Builds a toggle from two child widgets, a sprite box and a label, and keeps the sprite in step
 * with the selected flag. Construction and each return from the pool both end in doWhenGetOutPool,
 * which applies the style, binds the click handler to both children and clears the selection. From
 * then on a click runs onBoxClick, which flips the flag, redraws through initShow and reports the
 * result. Most methods use the children without a null check, so the children must exist before
 * any of those run.
 */
#include "ui/widgets/CheckBox.h"

#include "engine/Debug.h"
#include "media/TweenUtil.h"
#include "script/LanUtil.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/MyUISettings.h"
#include "ui/widgets/Style.h"

CheckBox::CheckBox(engine::SceneObject* parent) : UIComponent(parent) { buildShowItem(); }

void CheckBox::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    content->setName("CheckBox");
    box = UIComponent::make<AtlasImage>(content.get());
    box->setIsPool(false);
    box->setLocation(0, 0, 0);
    initTextField();
    // Must come last: it calls setStyle, which uses both box and textField without checking them.
    doWhenGetOutPool();
}

void CheckBox::initTextField() {
    if (!content) return;
    // This runs at build time and again on return to the pool, so an existing label is reused
    // unless it has itself been disposed into a pool.
    if (!textField || textField->isPoolDispose()) textField = UIComponent::make<TextField>(content.get());
    auto& t = *textField;
    t.setEnable(true);
    t.setIsPool(false);
    t.SetDimensions(_w, _h);
    t.setRot(0, 0, 0);
    t.setScale(1, 1);
    t.setAnchor(UIUtils::A_Center);
    t.setFontName(MyUISettings::huakangFontName);
    t.setFontStyle(0);
    t.setFontSize(28);
    t.setBSupportRichText(true);
    t.setLineSpacing(1);
    t.setHorizontalOverflow(1);
    t.setVerticalOverflow(1);
    t.setWordSpacing(0);
    t.setEffectStyle(0);
    t.clickScale = false;
    t.setMouseEnable(true);
    t.clearTween();
    t.clearListener();
    t.dispathUIClickEvent = false;
    setDir(0);
}

void CheckBox::initShow() {
    const StyleStruct& s = Style::getInstance()->getStyleSkin(_style);
    // The flag doubles as the sprite index. With a one-sprite style, a clear box needs index 0 and
    // draws, while a selected one needs index 1, which fails the size test and is logged.
    const size_t need = _selected ? 1 : 0;
    // A style without the sprite this state needs keeps the box as it is.
    if (s.spriteNames.size() <= need) {
        engine::Debug::logError("CheckBox: style " + std::to_string(_style) + " lacks the sprite for this state");
        return;
    }
    box->setAltas(s.uiatlas, s.spriteNames[need]);
    box->resetSize();
}

// Changes the state from code: no callback is called, and _canSelected is not consulted because it
// only restricts clicks.
void CheckBox::setSelected(bool on) {
    if (on == _selected) return;
    _selected = on;
    initShow();
}

void CheckBox::setStyle(int32_t style) {
    _style = style;
    initShow();
    textField->setColorStr(Style::getInstance()->getStyleSkin(_style).colorStr);
}

void CheckBox::setLabel(const std::string& l) {
    _label = l;
    textField->setText(l);
    textField->resetSize();
}

void CheckBox::setLangValue(int32_t id) { setLabel(LanUtil::getValue(id)); }

void CheckBox::setTextField(bool show) { textField->setEnable(show); }

// Moves the label around the box: 1 puts it to the left, 2 below, and any other value to the
// right. The pivot is the label edge facing the box for left and right, so longer text grows away
// from the box.
void CheckBox::setDir(int32_t dir) {
    auto& t = *textField;
    if (dir == 1) {
        t.setPivot(UIUtils::Right);
        t.setAlignment(5);
        t.setLocation(-41.5f, 0);
    } else if (dir == 2) {
        t.setPivot(UIUtils::Center);
        t.setAlignment(4);
        t.setLocation(0, -41.5f);
    } else {
        t.setPivot(UIUtils::Left);
        t.setAlignment(3);
        t.setLocation(41.5f, 0);
    }
}

void CheckBox::setBoxEnable(bool on) {
    box->setMouseEnable(on);
    textField->setMouseEnable(on);
}

void CheckBox::addBoxChange(const LuaRefPtr& table, const LuaRefPtr& fun) {
    _changeTable = table;
    _changeLuaFun = fun;
}

// With _canSelected off the state stays put, yet both callbacks still run and receive the
// unchanged value. Otherwise the flag and sprite change first, so a clear box that is clicked
// already shows as selected when the callbacks receive true.
void CheckBox::onBoxClick(engine::PointerEventData*) {
    // Holds a reference for the whole call, since a callback may release the last outside one.
    auto keep = weak_from_this().lock();
    if (_canSelected) {
        _selected = !_selected;
        initShow();
    }
    HandlerCalls::callNative("check box change", _changeFun, _selected);
    // Tested after the native callback because that callback may dispose this widget, which
    // empties both references.
    if (_changeTable && _changeLuaFun && !_changeTable->isReleased())
        HandlerCalls::callScript("check box change", _changeLuaFun, _changeTable.get(), std::any(_selected));
}

void CheckBox::callUIItemClick(engine::PointerEventData* e) { onBoxClick(e); }

// Only the label takes this size; the box is sized from its sprite in initShow. The values are
// kept so that initTextField can apply them to a label made later.
void CheckBox::SetDimensions(int32_t w, int32_t h) {
    _w = w, _h = h;
    if (textField) textField->SetDimensions(w, h);
}

void CheckBox::setGray(bool bGray) {
    if (isGray == bGray) return;
    isGray = bGray;
    if (box) box->setGray(bGray);
    if (textField) textField->setGray(bGray);
}

void CheckBox::setAlpha(float a) {
    if (box) box->setAlpha(a);
    if (textField) textField->setAlpha(a);
}

void CheckBox::setColorValue(const engine::Color& c) {
    UIComponent::setColorValue(c);
    if (textField) textField->setColorValue(c);
    if (box) box->setColorValue(c);
}

void CheckBox::clearListener() {
    if (box) box->clearListener();
    if (textField) textField->clearListener();
}

int32_t CheckBox::addAlphaTween(float time, float delay, float change, bool bChangeStart, float offect) {
    return addAlphaTweens({textField.get(), box.get()}, time, delay, change, bChangeStart, offect);
}

void CheckBox::doWhenGetOutPool() {
    UIComponent::doWhenGetOutPool();
    setStyle(_style);
    const auto click = UIEventListener::VoidDelegatData::bind<&CheckBox::onBoxClick>(this);
    box->addClickFuntion(click);
    textField->addClickFuntion(click);
    textField->clickScale = false;
    // Returning to the pool leaves the flag as it was, so a reused box is cleared here, without a
    // callback.
    if (_selected) {
        _selected = false;
        initShow();
    }
}

void CheckBox::doWhenReturnPool() {
    if (_isReturnToPool) return;
    UIComponent::doWhenReturnPool();
    if (content) content->setName("CheckBox");
    SetDimensions(120, 40);
    box->setMouseEnable(true);
    box->clearListener();
    box->clearAtlas();
    box->clearTween();
    initTextField();
    setLabel("");
    // Only the number is reset here; the sprite and text colour follow when doWhenGetOutPool calls
    // setStyle.
    _style = 2;
    _changeFun = {};
    _changeTable.reset();
    _changeLuaFun.reset();
}

void CheckBox::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    // The parts are disposed but kept: every member keeps reaching a part, which answers
    // as a disposed widget does.
    if (textField) textField->dispose();
    if (box) box->dispose();
    _label.clear();
    _changeFun = {};
    _changeTable.reset();
    _changeLuaFun.reset();
    UIComponent::dispose();
}
