/*
 * Builds a button from an atlas image and a text field and passes most operations on to them. The
 * caption, style, font size and background scale are also kept in the button, because
 * initTextField and updateBackground write them into the parts again when the button is built or
 * leaves the pool. A timed disable runs on a frame timer: setDisableTime starts it, tick rewrites
 * the caption, and stopCountdown ends it, also on return to the pool and on dispose.
 */
#include "ui/widgets/Button.h"

#include <algorithm>
#include <cmath>

#include "core/FrameTimerManager.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "media/TweenUtil.h"
#include "script/LanUtil.h"
#include "ui/widgets/MyUISettings.h"
#include "ui/widgets/Style.h"

Button::Button(engine::SceneObject* parent) : UIComponent(parent) { buildShowItem(); }

void Button::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    content->setName("Button");
    bg = UIComponent::make<AtlasImage>(content.get());
    bg->setIsPool(false);
    bg->SetDimensions(_w, _h);
    bg->setMouseEnable(true);
    initTextField();
    updateBackground();
}

// Makes a new field only if there is none or the old one was disposed by the pool. A field that is
// reused may carry settings from its last use, so its layout, font, tween and listeners are all
// set afresh.
void Button::initTextField() {
    if (!content) return;
    if (!textField || textField->isPoolDispose()) textField = UIComponent::make<TextField>(content.get());
    auto& t = *textField;
    t.setIsPool(false);
    t.setLocation(0, 3, 0);
    t.setRot(0, 0, 0);
    t.setScale(1, 1);
    t.SetDimensions(_w, _h);
    t.setAnchor(UIUtils::A_Center);
    t.setPivot(UIUtils::Center);
    t.setText(_label);
    t.setFontName(MyUISettings::huakangFontName);
    t.setFontStyle(0);
    t.setFontSize(_fontSize);
    t.setLineSpacing(1);
    t.setAlignment(4);
    t.setHorizontalOverflow(1);
    t.setVerticalOverflow(1);
    t.setWordSpacing(0);
    t.setEffectStyle(0);
    t.setMouseEnable(false);
    t.clearTween();
    t.clearListener();
    t.dispathUIClickEvent = false;
}

// The first sprite name is the normal look and the second the pressed one. A style without names
// returns early, so the previous sprites and caption colour stay although _style already holds the
// new number.
void Button::updateBackground() {
    const StyleStruct& s = Style::getInstance()->getStyleSkin(_style);
    if (s.spriteNames.empty()) {
        engine::Debug::logError("Button: style " + std::to_string(_style) + " has no sprite names");
        return;
    }
    bg->setAltas(s.uiatlas, s.spriteNames[0]);
    // A style with one sprite name has no pressed sprite: the remaining steps still run.
    if (s.spriteNames.size() < 2)
        engine::Debug::logError("Button: style " + std::to_string(_style) + " has no pressed sprite");
    else
        bg->setClickSprite(s.spriteNames[1]);
    restBackground();
    textField->setColorStr(s.colorStr);
}

void Button::restBackground() { bg->setScale(_bgScale.x, _bgScale.y, _bgScale.z); }

void Button::setStyle(int32_t style) {
    _style = style;
    updateBackground();
}

void Button::setLabel(const std::string& l) {
    _label = l;
    if (textField) textField->setText(l);
}

void Button::setLangValue(int32_t id) { setLabel(LanUtil::getValue(id)); }

void Button::setFontSize(int32_t s) {
    _fontSize = s;
    if (textField) textField->setFontSize(s);
}

void Button::setColorValue(const engine::Color& c) {
    UIComponent::setColorValue(c);
    if (textField) textField->setColorValue(c);
    if (bg) bg->setColorValue(c);
}

std::string Button::name() const { return DisplayObject::name(); }

void Button::setName(const std::string& n) {
    if (bg) bg->setName(n);
    DisplayObject::setName(n);
}

void Button::SetDimensions(int32_t w, int32_t h) {
    UIComponent::SetDimensions(w, h);
    if (bg) bg->SetDimensions(w, h);
    if (textField) textField->SetDimensions(w, h);
}

int32_t Button::width() { return bg ? bg->width() : _w; }
int32_t Button::height() { return bg ? bg->height() : _h; }

void Button::setEnable(bool value) {
    if (value != _isActive && bg) restBackground();
    DisplayObject::setEnable(value);
}

void Button::setGray(bool bGray) {
    if (isGray == bGray) return;
    isGray = bGray;
    if (bg) bg->setGray(bGray);
    if (textField) textField->setGray(bGray);
}

void Button::setAlpha(float a) {
    if (bg) bg->setAlpha(a);
    if (textField) textField->setAlpha(a);
}

void Button::setMouseEnable(bool on) {
    // An unchanged value returns here, so the background scale is put back only on a real switch.
    if (on == _btnEnable) return;
    _btnEnable = on;
    if (bg) {
        bg->setMouseEnable(on);
        restBackground();
    }
}

void Button::setBtnEnable(bool on) {
    setMouseEnable(on);
    setGray(!on);
}

void Button::setDisableTime(float t) {
    auto* timers = FrameTimerManager::getInstance();
    const OnTick0 cb = OnTick0::bind<&Button::tick>(this);
    // Only the first call adds the timer. A call during a countdown finds startDisTime at zero or
    // above and just restarts the clock with the new length.
    if (startDisTime < 0) timers->add("btn_dis", 0.5f, cb, -1, nullptr, 10);
    startDisTime = engine::Time::realtimeSinceStartup();
    disLen = t;
    // Applies the state at once, without waiting for the timer. With t at 0 or less nothing
    // remains, so this call removes the timer just added and enables the button.
    tick(0);
}

void Button::tick(float) {
    // Measured from the clock, not by counting ticks, so a late tick does not lengthen the wait.
    // With disLen 5 and 1.2 seconds gone, 3.8 remain and a caption "OK" reads "OK(3s)"; in the
    // last second it reads "OK(0s)".
    const float remaining = disLen - (engine::Time::realtimeSinceStartup() - startDisTime);
    if (remaining > 0) {
        setMouseEnable(false);
        setGray(true);
        // Whole seconds, kept in range before the conversion.
        const auto secs = static_cast<int64_t>(std::floor(std::min(remaining, 1.0e9f)));
        // Written to the field only, so _label keeps the plain caption that is put back at the
        // end.
        if (textField) textField->setText(_label + "(" + std::to_string(secs) + "s)");
        return;
    }
    stopCountdown();
    setMouseEnable(true);
    setGray(false);
    if (textField) textField->setText(_label);
}

void Button::stopCountdown() {
    startDisTime = -1;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&Button::tick>(this));
}

void Button::setClickScale(bool on) { bg->clickScale = on; }
void Button::setClickSound(const std::string& s) { bg->setClickSound(s); }

void Button::setBgScale(float x, float y, float z) {
    _bgScale = {x, y, z};
    restBackground();
}

void Button::clearListener() {
    if (bg) bg->clearListener();
    if (textField) textField->clearListener();
}

void Button::callUIItemClick(engine::PointerEventData* e) { bg->callUIItemClick(e); }
void Button::callUIItemMouseDown(engine::PointerEventData* e) { bg->callUIItemMouseDown(e); }
void Button::callUIItemMouseUp(engine::PointerEventData* e) { bg->callUIItemMouseUp(e); }

int32_t Button::addAlphaTween(float time, float delay, float change, bool bChangeStart, float offect) {
    return addAlphaTweens({bg.get(), textField.get()}, time, delay, change, bChangeStart, offect);
}

void Button::doWhenGetOutPool() {
    UIComponent::doWhenGetOutPool();
    initTextField();
    updateBackground();
    setMouseEnable(true);
    setGray(false);
}

void Button::doWhenReturnPool() {
    if (_isReturnToPool) return;
    UIComponent::doWhenReturnPool();
    setLabel("");
    if (content) content->setName("Button");
    if (textField) textField->clearTween();
    // A timer left running would go on writing captions into a button that waits in the pool, and
    // would disable it again.
    stopCountdown();
    // Set directly, because setStyle would load sprites for a button not in use; doWhenGetOutPool
    // applies style 1 later.
    _style = 1;
    setMouseEnable(true);
    setGray(false);
    // The background is marked as not pooled and stays with the button, so its name, listeners,
    // atlas, tweens and scale are reset by hand.
    if (bg) {
        bg->setName("AtlasImage");
        bg->clearListener();
        bg->clearAtlas();
        bg->clearTween();
        bg->setScale(1, 1);
    }
    _bgScale = {1, 1, 1};
}

void Button::dispose() {
    if (isDispose) return;
    auto keep = weak_from_this().lock();
    // The parts are disposed but kept: every member keeps reaching a part, which answers
    // as a disposed widget does.
    if (bg) bg->dispose();
    if (textField) textField->dispose();
    // The timer's callback is bound to this object, so it has to be removed before the button can
    // be freed.
    stopCountdown();
    _label.clear();
    UIComponent::dispose();
}
