/*
 * Keeps a widget's size, pivot, colour and pool state in fields, and passes size, pivot and pool
 * flag on to the content object when there is one. Size and pool flag set earlier are applied when
 * the content is built. Returning to the pool resets the widget and hides its content; taking it
 * out shows it again. Disposal cuts the pool link first, then stops the tween while the content
 * pointer is still at hand, then runs the base teardown.
 */
#include "ui/widgets/UIComponent.h"

#include "engine/Time.h"
#include "media/TweenUtil.h"
#include "ui/widgets/SimpleComponent.h"
#include "ui/widgets/WidgetTweenLink.h"

UIComponent::UIComponent(engine::SceneObject* parent) : DisplayObject(parent) { WidgetTweenLink::ensureInstalled(); }

void UIComponent::buildShowItem() {
    DisplayObject::buildShowItem();
    if (!content) return;
    _rectTf = content->addComponent<engine::RectTransform>();
    _bCheckRectTf = true;
    _rectTf->setSizeDelta({static_cast<float>(_w), static_cast<float>(_h)});
    pc = content->addComponent<PoolConnect>();
    pc->poolTarget = this;
    pc->isPool = _isPool;
}

void UIComponent::setParent(engine::SceneObject* parent) {
    setStoredParent(parent);
    DisplayObject::setParent(parent);
}

void UIComponent::SetDimensions(int32_t w, int32_t h) {
    _w = w, _h = h;
    if (auto* r = rectTf()) r->setSizeDelta({static_cast<float>(w), static_cast<float>(h)});
}

void UIComponent::setPivotValue(int32_t v) {
    if (v >= UIUtils::TopLeft && v <= UIUtils::BottomRight) setPivot(static_cast<UIUtils::Pivot>(v));
}

// Changing the pivot is followed by setting the stored position again through setLocation. Without
// a rect transform only the field changes.
void UIComponent::setPivot(UIUtils::Pivot p) {
    _pivot = p;
    if (auto* r = rectTf()) {
        UIUtils::setComponentPivot(r, p);
        setLocation(_posX, _posY, _posZ);
    }
}

void UIComponent::setColorValue(const engine::Color& c) {
    _color = c;
    oldColor = c;
}

void UIComponent::setColor(float r, float g, float b, float a) {
    setColorValue({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
}

void UIComponent::setGray(bool bGray) {
    if (isGray == bGray) return;
    isGray = bGray;
    if (bGray) {
        // setColorValue overwrites oldColor too, so the colour is saved first and put back after.
        // A red widget turns gray with oldColor still red, and leaving gray mode restores red.
        const engine::Color remembered = _color;
        setColorValue(engine::Color::gray());
        oldColor = remembered;
    } else {
        setColorValue(oldColor);
    }
}

void UIComponent::clearTween() {
    if (!_isTweenState) return;
    TweenUtil::getInstance()->stop(content.get());
    _isTweenState = false;
}

int32_t UIComponent::addAlphaTween(float, float, float, bool, float) { return 0; }

int32_t UIComponent::addAlphaTweens(std::initializer_list<SimpleComponent*> parts, float time, float delay, float change,
                                    bool bChangeStart, float offect) {
    int32_t n = 0;
    for (SimpleComponent* c : parts) {
        if (!c) continue;
        TweenUtil::getInstance()->addTweenTargetAlpha(c, time, delay, change, bChangeStart, offect);
        ++n;
    }
    return n;
}

void UIComponent::setReturnTime() { returnTime = engine::Time::realtimeSinceStartup(); }

// A widget returned at 10.0 s answers false at 10.4 s and true at 10.6 s.
bool UIComponent::checkGetInternval() const { return engine::Time::realtimeSinceStartup() - returnTime > 0.5f; }

void UIComponent::setIsPool(bool val) {
    _isPool = val;
    if (pc) pc->isPool = val;
}

void UIComponent::doWhenReturnPool() {
    // A second return without a take in between does nothing, so the reset runs once per trip.
    if (_isReturnToPool) return;
    setAnchor(UIUtils::A_Center);
    setPivot(UIUtils::Center);
    _isReturnToPool = true;
    if (content) content->setActive(false);
    setAlpha(1);
    clearTween();
    setParent(nullptr);
    setLocation(0, 0, 0);
    if (auto* t = tf()) t->setLocalRotation(engine::Quaternion::identity());
    setScale(1, 1, 1);
    setGray(false);
    oldColor = engine::Color::white();
    setSiblingIndex(99999);
}

void UIComponent::doWhenGetOutPool() {
    _isReturnToPool = false;
    if (content) content->setActive(true);
}

void UIComponent::dispose() {
    // Destroying the link lets go of the content object's hold on this widget.
    auto keep = weak_from_this().lock();
    if (pc) {
        // Moving the link out leaves pc null before the destruction starts, while the local
        // pointer keeps the link alive through the call.
        auto link = std::move(pc);
        engine::SceneObject::destroyImmediate(link.get());
    }
    clearTween();
    DisplayObject::dispose();
}
