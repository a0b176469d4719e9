/*
 * Draws a value as a bar, by the width of a left-aligned sprite or, in type 3, by the fill amount
 * of a centred one, and lets a knob drag it. setValue and setPercent both go through drawRatio,
 * which also moves the knob and the model view to the bar's end. A drag runs the other way:
 * onSliderDown starts a timer, onSlideStep turns the pointer's place into a value, sets and
 * reports it, and onSliderUp stops the timer. Background, bar and text are made at build; the
 * other parts stay null until their create call.
 */
#include "ui/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "core/CommonUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "media/ModelEffImage.h"
#include "media/TweenUtil.h"
#include "script/LanUtil.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/MyUISettings.h"
#include "ui/widgets/UICreate.h"

// Inside a constructor the virtual call resolves to this class's own buildShowItem, so an override
// in a subclass is not reached from here.
ProgressBar::ProgressBar(engine::SceneObject* parent) : UIComponent(parent) { buildShowItem(); }

void ProgressBar::buildShowItem() {
    UIComponent::buildShowItem();
    if (!content) return;
    content->setName("ProgressBar");
    barBg = UIComponent::make<AtlasImage>(content.get());
    barBg->setName("barBg");
    barBg->setIsPool(false);
    barBg->setType(1);
    bar = UIComponent::make<AtlasImage>(content.get());
    bar->setName("bar");
    bar->setIsPool(false);
    bar->setPivot(UIUtils::Left);
    bar->setType(1);
    barTxt = UIComponent::make<TextField>(content.get());
    initTextField();
}

// Runs at build and again on return to the pool, so each property a user of the bar may have
// changed on the label has to be set back here. The closing setText without a text hides the
// label.
void ProgressBar::initTextField() {
    auto& t = *barTxt;
    t.setName("barTxt");
    t.setIsPool(false);
    t.setLocation(0, 0, 0);
    t.setRot(0, 0, 0);
    t.setScale(1, 1);
    t.setAnchor(UIUtils::A_Center);
    t.setPivot(UIUtils::Center);
    t.setFontName(MyUISettings::defaultFontName);
    t.setFontStyle(0);
    t.setFontSize(18);
    t.setLineSpacing(1);
    t.setAlignment(4);
    t.setHorizontalOverflow(1);
    t.setVerticalOverflow(1);
    t.setColorValue(engine::Color::white());
    t.setWordSpacing(0);
    t.setEffectStyle(0);
    t.setMouseEnable(false);
    t.clearTween();
    t.clearListener();
    setText(std::nullopt);
}

// With an inner width of 180 and a maximum of 100, a value of 25 gives 45. A value above the
// maximum stops at 180, a negative one at 0.
int32_t ProgressBar::barWidth(int64_t v, int64_t max) const {
    // The product first, then the quotient: 7 x 108 / 12 is 63 where 7 / 12 x 108 is 62.99.
    const float w = static_cast<float>(v) * static_cast<float>(innerWidth()) / static_cast<float>(max);
    return std::isfinite(w) ? clampedWidth(w) : 0;  // a quotient by a maximum of 0 counts as 0
}

// An offset larger than the bar makes the inner width negative; the upper bound is then raised to
// 0, so the range stays valid and the width is 0.
int32_t ProgressBar::clampedWidth(float w) const {
    // An infinite width (a ratio of 1/0) reaches the clamp; NaN (0 x inf) has no width.
    return engine::safe::toIntClamped<int32_t>(
        engine::safe::clampOr(w, 0.0f, static_cast<float>(std::max(innerWidth(), 0)), 0.0f));
}

// The main bar takes the full inner width here, whatever the value; the next setValue or
// setPercent sizes it to the value again. For a width of 200 and an offset of 20 the inner width
// is 180, and the left edge sits at -90.
void ProgressBar::SetDimensions(int32_t w, int32_t h) {
    UIComponent::SetDimensions(w, h);
    barBg->SetDimensions(w, h);
    bar->SetDimensions(innerWidth(), innerHeight());
    if (_type == 1)
        for (AtlasImage* b : {bar.get(), secBar.get(), aniBar.get()})
            if (b) b->setLocation(static_cast<float>(-halfInner()), 0);
}

// The inner size is derived from these offsets on each call, so running SetDimensions again with
// the current size is enough to apply them.
void ProgressBar::setBarOffset(int32_t w, int32_t h) {
    _barOffsetWidth = w;
    _barOffsetHeight = h;
    SetDimensions(_w, _h);
}

// The offset is stored because setType and placeExtra read it again later. The bars pivot on their
// left edge: with an inner width of 180 and x = 5 they start at -85.
void ProgressBar::setBarPosOffset(float x, float y) {
    _barOffsetPosX = x;
    _barOffsetPosY = y;
    bar->setLocation(x - static_cast<float>(halfInner()), y);
    for (AtlasImage* b : {secBar.get(), aniBar.get()})
        if (b) {
            b->setPivot(UIUtils::Left);
            b->setLocation(x - static_cast<float>(halfInner()), y);
        }
}

// Type 3 keeps the sprite whole around the centre and shows the value as fill amount, which starts
// at 0 until the next value is set. The other types pivot on the left edge, so that a change of
// width moves the right end only.
void ProgressBar::setType(int32_t t) {
    _type = t;
    bar->setType(t);
    if (t == 3) {
        bar->setPivot(UIUtils::Center);
        bar->setLocation(0, 0);
        bar->setFillAmount(0);
        for (AtlasImage* b : {secBar.get(), aniBar.get()})
            if (b) {
                b->setPivot(UIUtils::Center);
                b->setLocation(0, 0);
                b->setType(3);
                b->setFillAmount(0);
            }
        return;
    }
    for (AtlasImage* b : {bar.get(), secBar.get(), aniBar.get()})
        if (b) {
            b->setPivot(UIUtils::Left);
            b->setLocation(_barOffsetPosX - static_cast<float>(halfInner()), _barOffsetPosY);
        }
}

// A number outside 0..3 leaves the current type in place; setType itself takes its argument
// unchecked.
void ProgressBar::setTypeValue(int32_t t) {
    if (t >= 0 && t <= 3) setType(t);
}

// Has no effect unless the type is already 3, so setType comes first.
void ProgressBar::setFillMethod(int32_t m) {
    if (_type != 3) return;
    _fillMethod = m;
    for (AtlasImage* b : {bar.get(), secBar.get(), aniBar.get()})
        if (b) b->setFillMethod(m);
    // A new method puts the main bar's origin back to 0, so setFillOrigin has to follow
    // setFillMethod, not precede it.
    bar->setFillOrigin(0);
}

void ProgressBar::setFillMethodValue(int32_t m) {
    if (m >= 0 && m <= 4) setFillMethod(m);
}

// The origin is remembered as well as applied, because placeExtra hands it to bars created later.
void ProgressBar::setFillOrigin(int32_t o) {
    if (_type != 3) return;
    _fillOrigin = o;
    for (AtlasImage* b : {bar.get(), secBar.get(), aniBar.get()})
        if (b) b->setFillOrigin(o);
}

// The width counts in type 3 too: the fill comes from the ratio, while the knob and the model view
// are still placed by the width. With an inner width of 180, a width of 45 puts them at 45 - 90 =
// -45 plus their own offset.
void ProgressBar::drawRatio(float ratio, int32_t width) {
    if (_type == 3) {
        bar->setFillAmount(ratio);
    } else {
        bar->setEnable(width > 0);
        bar->SetDimensions(width, innerHeight());
    }
    if (slider) {
        // At width 0 the knob stays visible while the mouse is enabled, or it could not be dragged
        // up from the empty end.
        slider->setEnable(width > 0 || _mouseEnable);
        slider->setLocation(_sliderOffsetPosX + static_cast<float>(width - halfInner()), _sliderOffsetPosY);
    }
    if (followEffect_)
        followEffect_->setLocation(_modelOffsetPosX + static_cast<float>(width - halfInner()), _modelOffsetPosY);
}

// The offset is only stored here; drawRatio applies it, so the view reaches the bar's end with the
// next value or percent.
void ProgressBar::createFollowEffect(const std::string& url, const std::string& modelName, float rx, float ry,
                                     float rz, float sx, float sy, float sz, float ox, float oy) {
    if (!content) return;
    if (followEffect_)
        followEffect_->setUrl(url, modelName);
    else
        followEffect_ = UICreate::createModelEffImg(content.get(), url, modelName, 0, 0, 0, 0);
    followEffect_->setIsPool(false);
    followEffect_->setRot(rx, ry, rz);
    followEffect_->setScale(sx, sy, sz);
    _modelOffsetPosX = ox;
    _modelOffsetPosY = oy;
}

void ProgressBar::showSchedule(float ratio) {
    if (!_scheduleText || _scheduleText->empty()) return;
    setText(LanUtil::formateStr(*_scheduleText, ratio * 100.0f));
}

// The value is stored as given: neither the minimum nor the maximum bounds it here, only the drawn
// width is clamped. For 25 of 100 the ratio is 0.25 and the progress text receives 25.
void ProgressBar::setValue(int64_t v) {
    _value = v;
    const float ratio = static_cast<float>(v) / static_cast<float>(_maxValue);
    drawRatio(ratio, barWidth(v, _maxValue));
    showSchedule(ratio);
}

void ProgressBar::setPercent(float p) {
    drawRatio(p, clampedWidth(static_cast<float>(innerWidth()) * p));
    showSchedule(p);
}

// Shared by the second and the animation bar. The second maximum is taken unchecked and may be 0,
// so a fill that is not finite is replaced by 0, as barWidth does for the width.
void ProgressBar::drawExtra(AtlasImage* b, int64_t v, int64_t max) {
    const float ratio = static_cast<float>(v) / static_cast<float>(max);
    if (_type == 3) {
        b->setFillAmount(std::isfinite(ratio) ? ratio : 0);
        return;
    }
    const int32_t w = barWidth(v, max);
    b->SetDimensions(w, innerHeight());
    b->setEnable(w > 0);
}

// Measured against its own maximum, while the animation bar shares the main bar's. Before
// createSecondBar the call is logged and dropped.
void ProgressBar::setSecondValue(int64_t v) {
    if (!secBar) {
        engine::Debug::logError("ProgressBar: setSecondValue before createSecondBar");
        return;
    }
    drawExtra(secBar.get(), v, _secondMaxValue);
}

void ProgressBar::setAnimationValue(int64_t v) {
    if (!aniBar) {
        engine::Debug::logError("ProgressBar: setAnimationValue before createAnimationBar");
        return;
    }
    drawExtra(aniBar.get(), v, _maxValue);
}

std::shared_ptr<AtlasImage> ProgressBar::makeExtra(const char* name) {
    auto b = UIComponent::make<AtlasImage>(content.get());
    b->setName(name);
    // Taking over the main bar's sibling index puts the new bar just before it, so the main bar is
    // drawn on top.
    b->setSiblingIndex(bar->siblingIndex());
    b->setIsPool(false);
    b->SetDimensions(innerWidth(), innerHeight());
    return b;
}

// Gives a bar created after setType the same pivot, place and fill settings that setType gives to
// those already there.
void ProgressBar::placeExtra(AtlasImage& b) {
    if (_type == 3) {
        b.setPivot(UIUtils::Center);
        b.setLocation(0, 0);
        b.setType(3);
        b.setFillMethod(_fillMethod);
        b.setFillOrigin(_fillOrigin);
        b.setFillAmount(0);
    } else {
        b.setPivot(UIUtils::Left);
        b.setLocation(_barOffsetPosX - static_cast<float>(halfInner()), _barOffsetPosY);
    }
}

// A further call keeps the bar and its size, swaps the sprite and places it again; in type 3 that
// also empties its fill.
void ProgressBar::createSecondBar(const std::string& atlas, const std::string& sprite) {
    if (!content) return;
    if (!secBar) secBar = makeExtra("secBar");
    secBar->setAltas(atlas, sprite);
    placeExtra(*secBar);
}

void ProgressBar::createAnimationBar(const std::string& atlas, const std::string& sprite) {
    if (!content) return;
    if (!aniBar) aniBar = makeExtra("aniBar");
    aniBar->setAltas(atlas, sprite);
    placeExtra(*aniBar);
}

// The knob gets its place from the next drawRatio, which reads the offset stored here. A mouse
// setting made before the knob existed is applied on creation.
void ProgressBar::createSlider(const std::string& atlas, const std::string& sprite, float ox, float oy) {
    if (!content) return;
    if (!slider) {
        slider = UIComponent::make<AtlasImage>(content.get());
        slider->setName("slider");
        slider->setIsPool(false);
        slider->setMouseEnable(_mouseEnable);
    }
    slider->setAltas(atlas, sprite);
    slider->resetSize();
    slider->addMouseDownFuntion(SimpleComponent::VoidDelegatData::bind<&ProgressBar::onSliderDown>(this));
    slider->addMouseUpFuntion(SimpleComponent::VoidDelegatData::bind<&ProgressBar::onSliderUp>(this));
    _sliderOffsetPosX = ox;
    _sliderOffsetPosY = oy;
}

void ProgressBar::setSliderRot(float x, float y, float z) {
    if (slider) slider->setRot(x, y, z);
}

void ProgressBar::setMouseEnable(bool on) {
    _mouseEnable = on;
    if (slider) slider->setMouseEnable(on);
}

// No text and an empty text both hide the label; the next real text shows it again.
void ProgressBar::setText(const std::optional<std::string>& t) {
    if (!t || t->empty()) {
        barTxt->setEnable(false);
        return;
    }
    barTxt->setEnable(true);
    barTxt->setText(*t);
}

void ProgressBar::setLangValue(int32_t id) { setText(LanUtil::getValue(id)); }
// Only the template changes; the label is rewritten at the next setValue, setPercent or slider
// report.
void ProgressBar::setScheduleText(int32_t id) { _scheduleText = LanUtil::getValue(id); }

// The image is the graphic the mask works with, and its alpha of 1/255 keeps it all but invisible
// although showMaskGraphic is on. addRectMask2D shares the same image, so calling both adds just
// one.
void ProgressBar::addMask() {
    if (!content) return;
    if (!_maskImg) {
        _maskImg = content->addComponent<engine::Image>();
        _maskImg->setColor({0, 0, 0, 1.0f / 255});
    }
    if (!_mask) _mask = content->addComponent<engine::Mask>();
    _mask->showMaskGraphic = true;
}

void ProgressBar::addRectMask2D() {
    if (!content) return;
    if (!_maskImg) {
        _maskImg = content->addComponent<engine::Image>();
        _maskImg->setColor({0, 0, 0, 1.0f / 255});
    }
    if (!_rectMask2D) _rectMask2D = content->addComponent<engine::RectMask2D>();
}

// An equal delegate is added once only, so a single removeNative is enough to take it out.
void ProgressBar::addNative(std::vector<ProcessSliderDelegate>& l, const ProcessSliderDelegate& f) {
    for (auto& d : l)
        if (d == f) return;
    l.push_back(f);
}

void ProgressBar::removeNative(std::vector<ProcessSliderDelegate>& l, const ProcessSliderDelegate& f) {
    for (auto it = l.begin(); it != l.end(); ++it)
        if (*it == f) {
            // The erase invalidates the iterator, hence the return straight after it.
            l.erase(it);
            return;
        }
}

void ProgressBar::addSlidingFun(const LuaRefPtr& t, const LuaRefPtr& f) { SimpleComponent::addScript(slidingLuaFuns, t, f); }
void ProgressBar::addSlideEndFun(const LuaRefPtr& t, const LuaRefPtr& f) { SimpleComponent::addScript(slideEndLuaFuns, t, f); }
void ProgressBar::removeSlidingFun(const LuaRefPtr& t, const LuaRefPtr& f) {
    SimpleComponent::removeScript(slidingLuaFuns, t, f);
}
void ProgressBar::removeSlideEndFun(const LuaRefPtr& t, const LuaRefPtr& f) {
    SimpleComponent::removeScript(slideEndLuaFuns, t, f);
}

void ProgressBar::clearListener() {
    slidingCFuns.clear();
    slideEndCFuns.clear();
    LuaCallBack::returnObjects(&slidingLuaFuns);
    LuaCallBack::returnObjects(&slideEndLuaFuns);
}

// The result is in content's local space, the same space as the knob's local position, so
// onSlideStep can add the two. Without a camera the screen point is used as the world point.
float ProgressBar::pointerLocalX() const {
    // The first touch through the interface camera at depth 0.
    engine::Vector3 screen = CommonUtil::mousePosition();
    screen.z = 0;
    auto cam = GlobalVar::uiCamera();
    const engine::Vector3 world = cam ? cam->screenToWorldPoint(screen) : screen;
    return content ? content->transform().inverseTransformPoint(world).x : 0;
}

// The guard keeps a second press from registering the timer twice. Knob and pointer places are
// both kept, so the knob moves by the pointer's travel and does not jump when gripped off its
// centre.
void ProgressBar::onSliderDown(engine::PointerEventData*) {
    if (isSliding) return;
    isSliding = true;
    startSliderPos = slider->mainContent()->transform().localPosition().x;
    startMousePos = pointerLocalX();
    FrameTimerManager::getInstance()->add("slider", 0.001f, OnTick0::bind<&ProgressBar::onSlideStep>(this), -1,
                                          nullptr, 10);
}

// With an inner width of 200, a maximum of 100, the knob starting at -50 and the pointer moved by
// 30, the place is -20, the distance from the left end 80 and the value 40.
void ProgressBar::onSlideStep(float) {
    const float pointer = pointerLocalX();
    if (!std::isfinite(pointer)) return;  // no place to follow this step
    const float half = static_cast<float>(innerWidth()) * 0.5f;
    const float place = std::clamp(startSliderPos + pointer - startMousePos, -half, half);
    const float distance = std::clamp(half + place, 0.0f, static_cast<float>(std::max(innerWidth(), 0)));
    const int64_t inner = innerWidth();
    const int64_t d = engine::safe::toIntClamped<int64_t>(distance);
    // maximum x d / inner, truncated, without forming the product: d <= inner, so both
    // terms stay in range for any maximum.
    int64_t v = inner > 0 ? _maxValue / inner * d + _maxValue % inner * d / inner : 0;
    // The minimum is enforced here; as setValue redraws from the raised value, the knob stops
    // there too. The report comes after it, so handlers already see the new value.
    v = std::max(v, _minValue);
    setValue(v);
    report(slidingCFuns, slidingLuaFuns);
}

void ProgressBar::onSliderUp(engine::PointerEventData*) {
    if (isSliding) {
        isSliding = false;
        // The timer entry is found by an equal delegate, so this bind must name the same method
        // and object as the one in onSliderDown.
        FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ProgressBar::onSlideStep>(this));
    }
    report(slideEndCFuns, slideEndLuaFuns);
}

void ProgressBar::report(const std::vector<ProcessSliderDelegate>& natives, const SimpleComponent::ScriptList& scripts) {
    // Holds the bar alive in case a handler drops the last reference to it.
    auto keep = weak_from_this().lock();
    // All handlers get the value read before the first call, as a float, so whole numbers above
    // 16777216 may be rounded. The text below reads the value again and so shows what a handler
    // has set.
    const float v = static_cast<float>(_value);
    HandlerCalls::callNatives("slider callback", natives, v);
    HandlerCalls::callScripts("slider callback", scripts, std::any(v));
    showSchedule(static_cast<float>(_value) / static_cast<float>(_maxValue));
}

void ProgressBar::setColorValue(const engine::Color& c) {
    UIComponent::setColorValue(c);
    barBg->setColorValue(c);
    bar->setColorValue(c);
    barTxt->setColorValue(c);
}

// The casts give the list one element type; parts not created are null and skipped.
void ProgressBar::setGray(bool bGray) {
    if (isGray == bGray) return;
    isGray = bGray;
    for (UIComponent* p : {static_cast<UIComponent*>(barBg.get()), static_cast<UIComponent*>(bar.get()),
                           static_cast<UIComponent*>(barTxt.get()), static_cast<UIComponent*>(secBar.get()),
                           static_cast<UIComponent*>(aniBar.get()), static_cast<UIComponent*>(slider.get()),
                           static_cast<UIComponent*>(followEffect_.get())})
        if (p) p->setGray(bGray);
}

void ProgressBar::setAlpha(float a) {
    for (UIComponent* p : {static_cast<UIComponent*>(barBg.get()), static_cast<UIComponent*>(bar.get()),
                           static_cast<UIComponent*>(barTxt.get()), static_cast<UIComponent*>(secBar.get()),
                           static_cast<UIComponent*>(aniBar.get()), static_cast<UIComponent*>(slider.get())})
        if (p) p->setAlpha(a);
}

int32_t ProgressBar::addAlphaTween(float time, float delay, float change, bool bChangeStart, float offect) {
    return addAlphaTweens({barTxt.get(), barBg.get(), bar.get(), secBar.get(), aniBar.get(), slider.get(),
                           followEffect_.get()},
                          time, delay, change, bChangeStart, offect);
}

// The pointers are cleared after the components are destroyed, so that addMask and addRectMask2D
// make new ones on the next use.
void ProgressBar::destroyMasks() {
    if (_maskImg) {
        _maskImg->setSprite(nullptr);
        engine::SceneObject::destroyImmediate(_maskImg.get());
        _maskImg.reset();
    }
    if (_mask) {
        engine::SceneObject::destroyImmediate(_mask.get());
        _mask.reset();
    }
    if (_rectMask2D) {
        engine::SceneObject::destroyImmediate(_rectMask2D.get());
        _rectMask2D.reset();
    }
}

// Takes the member by reference and leaves it null, which the null checks elsewhere and the create
// calls rely on.
void ProgressBar::disposePart(std::shared_ptr<AtlasImage>& p) {
    if (p) p->dispose();
    p.reset();
}

// drawRatio disables the main bar at width 0, so a reused bar has to be enabled again.
void ProgressBar::doWhenGetOutPool() {
    UIComponent::doWhenGetOutPool();
    barBg->setEnable(true);
    bar->setEnable(true);
}

void ProgressBar::doWhenReturnPool() {
    if (_isReturnToPool) return;
    UIComponent::doWhenReturnPool();
    if (content) content->setName("ProgressBar");
    _barOffsetWidth = _barOffsetHeight = 0;
    _minValue = 0;
    _sliderOffsetPosX = _sliderOffsetPosY = 0;
    _modelOffsetPosX = _modelOffsetPosY = 0;
    _type = 1;
    _maxValue = 100;
    _value = 0;
    _secondMaxValue = 100;
    _scheduleText.reset();
    _mouseEnable = true;
    // Has to come before isSliding is cleared, or the timer would go on stepping a pooled bar.
    if (isSliding) FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ProgressBar::onSlideStep>(this));
    isSliding = false;
    startMousePos = startSliderPos = 0;
    for (AtlasImage* b : {barBg.get(), bar.get()}) {
        b->setLocation(0, 0, 0);
        b->setRot(0, 0, 0);
        b->setScale(1, 1);
        b->clearAtlas();
        b->clearTween();
    }
    bar->setPivot(UIUtils::Left);
    bar->setType(1);
    initTextField();
    // The parts made on demand do not survive pooling; the next user starts with the three fixed
    // ones.
    disposePart(slider);
    disposePart(secBar);
    disposePart(aniBar);
    disposeFollowEffect();
    clearListener();
    destroyMasks();
}

void ProgressBar::disposeFollowEffect() {
    if (followEffect_) followEffect_->dispose();
    followEffect_.reset();
}

void ProgressBar::dispose() {
    if (isDispose) return;
    // Keeps the bar alive to the end of the method, even if the clean-up drops the last outside
    // reference. Without a shared owner lock gives null and does not throw.
    auto keep = weak_from_this().lock();
    // The three parts every bar has are disposed but kept: every member keeps reaching
    // them, and they answer as disposed widgets do. The parts made on demand go; a disposed
    // bar has no content to make them again under.
    if (barBg) barBg->dispose();
    if (bar) bar->dispose();
    if (barTxt) barTxt->dispose();
    disposePart(slider);
    disposePart(secBar);
    disposePart(aniBar);
    disposeFollowEffect();
    _scheduleText.reset();
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&ProgressBar::onSlideStep>(this));
    clearListener();
    destroyMasks();
    // Comes last because the parts and mask components above sit on content, which is gone once
    // the base is disposed.
    UIComponent::dispose();
}
