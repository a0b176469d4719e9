/*
 * Builds the widget around one scroll component, subscribes to its signals and translates them
 * into script calls. Settings pass straight through to that component and quietly do nothing when
 * it is absent. Script callbacks are kept as references that have to be released explicitly, so
 * replacing, returning and disposing all go through the same release helper. Every handler that
 * runs a script first takes a strong pointer to the widget, because the script may drop the last
 * other owner. Drag events go to the script first and then to the outer container's scroll
 * component.
 */
#include "ui/widgets/ScrollContainer.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "ui/widgets/HandlerCalls.h"
#include "ui/widgets/UIUtils.h"

namespace {
// Gives the Lua reference back and then empties this holder. An empty holder is accepted, so the
// remove methods can be called repeatedly.
void release(SimpleComponent::LuaRefPtr& r) {
    if (r) r->release();
    r.reset();
}
}  // namespace

ScrollContainer::ScrollContainer(engine::SceneObject* parent) : SimpleComponent(parent) {
    buildShowItem();
    setMouseEnable(false);
}

void ScrollContainer::buildShowItem() {
    UIComponent::buildShowItem();
    // Without a display object there is nothing to attach to; _scrollArea stays null and the
    // methods below fall back on their null checks.
    if (!content) return;
    content->setName("ScrollContainer");
    _scrollArea = content->addComponent<ScrollRectComponent>();
    // The flag has to be set before contentRect(), which creates the content on demand only while
    // creation is on.
    _scrollArea->setBCreateContent(true);
    _scrollArea->contentRect();
    _scrollArea->setHorizontal(false);
    _scrollArea->setVertical(false);
    _scrollArea->setMovementType(ScrollRectBase::Elastic);
    _scrollArea->setElasticity(0.3f);
    _scrollArea->setInertia(true);
    // The position setters return early without a content rectangle, so they come after its
    // creation.
    _scrollArea->setHorizontalNormalizedPosition(0);
    _scrollArea->setVerticalNormalizedPosition(0);
    listen(true);
}

// Adds or removes all six handlers together. Both directions bind the same methods to the same
// object, so remove() is given the counterparts of what add() registered; a handler added to one
// branch belongs in the other too.
void ScrollContainer::listen(bool on) {
    if (!_scrollArea) return;
    auto& s = *_scrollArea;
    using V = engine::Signal<engine::Vector2>::Handler;
    const V changed = V::bind<&ScrollContainer::onValueChanged>(this);
    const Event down = Event::bind<&ScrollContainer::onDown>(this), up = Event::bind<&ScrollContainer::onUp>(this),
                begin = Event::bind<&ScrollContainer::onBeginDrag>(this),
                drag = Event::bind<&ScrollContainer::onDrag>(this), end = Event::bind<&ScrollContainer::onEndDrag>(this);
    if (on) {
        s.m_OnValueChanged.add(changed);
        s.m_OnPointerDown.add(down);
        s.m_OnPointerUp.add(up);
        s.m_OnBeginDrag.add(begin);
        s.m_OnDrag.add(drag);
        s.m_OnEndDrag.add(end);
    } else {
        s.m_OnValueChanged.remove(changed);
        s.m_OnPointerDown.remove(down);
        s.m_OnPointerUp.remove(up);
        s.m_OnBeginDrag.remove(begin);
        s.m_OnDrag.remove(drag);
        s.m_OnEndDrag.remove(end);
    }
}

// The position is not passed on: the script gets an empty value and has to read the normalized
// position itself.
void ScrollContainer::onValueChanged(engine::Vector2) {
    if (!valueChangedTab || !valueChangedFun) return;
    // Holds the widget until the call returns, since the script may release or dispose it.
    auto keep = weak_from_this().lock();
    HandlerCalls::callScript("scroll value callback", valueChangedFun, valueChangedTab.get(), std::any());
}

void ScrollContainer::onDown(engine::PointerEventData*) {
    auto keep = weak_from_this().lock();
    HandlerCalls::callScripts("scroll press handler", mouseDownLuaList, std::any());
}

void ScrollContainer::onUp(engine::PointerEventData*) {
    auto keep = weak_from_this().lock();
    HandlerCalls::callScripts("scroll release handler", mouseUpLuaList, std::any());
}

namespace {
// Calls the script step when set, then hands the same pointer event to the outer view.
template <class Step>
void dragStep(const SimpleComponent::LuaRefPtr& table, const SimpleComponent::LuaRefPtr& fun,
              engine::PointerEventData* e, ScrollContainer* owner, Step step) {
    // Both the table and the function are needed; with either missing the script step is skipped
    // but the outer view still gets the event.
    if (table && fun) HandlerCalls::callScript("scroll drag callback", fun, table.get(), std::any());
    // The owner's scroll component is looked up after the script has run. If the script disposed
    // the owner, scrollArea() is null by now and the event is dropped.
    if (e && owner && owner->scrollArea()) step(*owner->scrollArea(), *e);
}
}  // namespace

void ScrollContainer::onBeginDrag(engine::PointerEventData* e) {
    auto keep = weak_from_this().lock();
    // The strong pointer keeps the outer container alive through both the script call and the
    // forwarded step; it is null when no owner is set or the owner is gone.
    auto owner = _ownerConteiner.lock();
    dragStep(_luaTab, _beginDragFun, e, owner.get(),
             [](ScrollRectComponent& s, engine::PointerEventData& ev) { s.onBeginDrag(ev); });
}

void ScrollContainer::onDrag(engine::PointerEventData* e) {
    auto keep = weak_from_this().lock();
    auto owner = _ownerConteiner.lock();
    dragStep(_luaTab, _dragFun, e, owner.get(),
             [](ScrollRectComponent& s, engine::PointerEventData& ev) { s.onDrag(ev); });
}

void ScrollContainer::onEndDrag(engine::PointerEventData* e) {
    auto keep = weak_from_this().lock();
    auto owner = _ownerConteiner.lock();
    dragStep(_luaTab, _endDragFun, e, owner.get(),
             [](ScrollRectComponent& s, engine::PointerEventData& ev) { s.onEndDrag(ev); });
}

engine::SceneObject* ScrollContainer::scrollContent() const { return _scrollArea ? _scrollArea->content() : nullptr; }
engine::RectTransform* ScrollContainer::scrollRect() const {
    return _scrollArea ? _scrollArea->contentRect() : nullptr;
}
bool ScrollContainer::bCreateContent() const { return _scrollArea && _scrollArea->bCreateContent(); }
void ScrollContainer::setBCreateContent(bool v) {
    if (!_scrollArea) return;
    _scrollArea->setBCreateContent(v);
    // Builds the content at once if the flag now allows it; an existing rectangle is simply
    // returned.
    _scrollArea->contentRect();
}
bool ScrollContainer::horizontal() const { return _scrollArea && _scrollArea->horizontal(); }
void ScrollContainer::setHorizontal(bool v) {
    if (_scrollArea) _scrollArea->setHorizontal(v);
}
bool ScrollContainer::vertical() const { return _scrollArea && _scrollArea->vertical(); }
void ScrollContainer::setVertical(bool v) {
    if (_scrollArea) _scrollArea->setVertical(v);
}
void ScrollContainer::setMovementType(ScrollRectBase::MovementType t) {
    if (_scrollArea) _scrollArea->setMovementType(t);
}
void ScrollContainer::setMovementTypeValue(int32_t v) {
    if (v >= 0 && v <= 2) setMovementType(static_cast<ScrollRectBase::MovementType>(v));
}
float ScrollContainer::elasticity() const { return _scrollArea ? _scrollArea->elasticity() : 0; }
void ScrollContainer::setElasticity(float v) {
    if (_scrollArea) _scrollArea->setElasticity(v);
}
bool ScrollContainer::inertia() const { return _scrollArea && _scrollArea->inertia(); }
void ScrollContainer::setInertia(bool v) {
    if (_scrollArea) _scrollArea->setInertia(v);
}
bool ScrollContainer::canDrag() const { return _scrollArea && _scrollArea->canDrag(); }
void ScrollContainer::setCanDrag(bool v) {
    if (_scrollArea) _scrollArea->setCanDrag(v);
}
bool ScrollContainer::raycastTarget() const { return _scrollArea && _scrollArea->raycastTarget(); }
void ScrollContainer::setRaycastTarget(bool v) {
    if (_scrollArea) _scrollArea->setRaycastTarget(v);
}
float ScrollContainer::horizontalNormalizedPosition() const {
    return _scrollArea ? _scrollArea->horizontalNormalizedPosition() : 0;
}
float ScrollContainer::verticalNormalizedPosition() const {
    return _scrollArea ? _scrollArea->verticalNormalizedPosition() : 0;
}
// The axes are set one after the other, and each step measures the bounds again before it moves
// the content.
void ScrollContainer::setNormalizedPosition(float x, float y) {
    if (!_scrollArea) return;
    _scrollArea->setHorizontalNormalizedPosition(x);
    _scrollArea->setVerticalNormalizedPosition(y);
}
void ScrollContainer::stopMovement() {
    if (_scrollArea) _scrollArea->StopMovement();
}
void ScrollContainer::setScrollPosition(float x, float y, float z) {
    // scrollRect() goes through contentRect(), so this setter and the ones below can create the
    // content as a side effect.
    if (auto* r = scrollRect()) r->setAnchoredPosition3D({x, y, z});
}
void ScrollContainer::setScrollSize(float w, float h) {
    if (auto* r = scrollRect()) r->setSizeDelta({w, h});
}
void ScrollContainer::setScrollAnchor(float minX, float minY, float maxX, float maxY) {
    if (auto* r = scrollRect()) {
        r->setAnchorMin({minX, minY});
        r->setAnchorMax({maxX, maxY});
    }
}
void ScrollContainer::setScrollPivot(int32_t pivot) {
    if (auto* r = scrollRect()) UIUtils::setComponentPivot(r, pivot);
}

namespace {
// Unless both equal the kept pair: releases it and keeps the new one.
void replacePair(SimpleComponent::LuaRefPtr& keptTable, SimpleComponent::LuaRefPtr& keptFun,
                 const SimpleComponent::LuaRefPtr& table, const SimpleComponent::LuaRefPtr& fun) {
    // Registering the same pair again leaves the kept references as they are, neither released nor
    // replaced.
    if (luabind::refEquals(table, keptTable) && luabind::refEquals(fun, keptFun)) return;
    release(keptFun);
    release(keptTable);
    keptTable = table;
    keptFun = fun;
}
}  // namespace

void ScrollContainer::addValueChangedFun(const LuaRefPtr& table, const LuaRefPtr& fun) {
    replacePair(valueChangedTab, valueChangedFun, table, fun);
}

void ScrollContainer::removeValueChangedFun() {
    release(valueChangedFun);
    release(valueChangedTab);
}

void ScrollContainer::addDragFun(const LuaRefPtr& table, const LuaRefPtr& begin, const LuaRefPtr& drag,
                                 const LuaRefPtr& end) {
    // The table alone decides. A call with the table already kept is ignored even if its functions
    // differ, so new functions for the same table need removeDragFun() first.
    if (luabind::refEquals(table, _luaTab)) return;
    removeDragFun();
    _luaTab = table;
    _beginDragFun = begin;
    _dragFun = drag;
    _endDragFun = end;
}

void ScrollContainer::removeDragFun() {
    release(_beginDragFun);
    release(_dragFun);
    release(_endDragFun);
    release(_luaTab);
}

void ScrollContainer::addAlphaChangedFun(const LuaRefPtr& table, const LuaRefPtr& fun) {
    replacePair(alphaChangedTab, alphaChangedFun, table, fun);
}

void ScrollContainer::removeAlphaChangedFun() {
    release(alphaChangedFun);
    release(alphaChangedTab);
}

// The graphic's own render alpha wins; the stored value answers only when there is no display
// object or no graphic on it.
float ScrollContainer::alpha() const {
    if (content)
        if (auto g = content->getComponent<engine::Graphic>()) return g->renderAlpha();
    return _alpha;
}

// Stores the value first, so alpha() can still report it without a graphic, and calls the script
// last, when the new alpha is already in effect. Setting 0.5 passes 0.5 to the callback.
void ScrollContainer::setAlphaValue(float a) {
    _alpha = a;
    if (content)
        if (auto g = content->getComponent<engine::Graphic>()) g->setRenderAlpha(a);
    if (alphaChangedTab && alphaChangedFun) {
        auto keep = weak_from_this().lock();
        HandlerCalls::callScript("scroll alpha callback", alphaChangedFun, alphaChangedTab.get(), std::any(a));
    }
}

void ScrollContainer::addMask() { masks_.addMask(content.get()); }

void ScrollContainer::addRectMask2D() { masks_.addRectMask2D(content.get()); }

void ScrollContainer::releaseScripts() {
    removeValueChangedFun();
    removeDragFun();
    removeAlphaChangedFun();
}

// Puts mouse handling back to off, as in the constructor, and clears the long-press flag.
void ScrollContainer::doWhenGetOutPool() {
    SimpleComponent::doWhenGetOutPool();
    setMouseEnable(false);
    _canLongPress = false;
}

void ScrollContainer::doWhenReturnPool() {
    // A second return is ignored. The flag is tested before the base method runs.
    if (_isReturnToPool) return;
    SimpleComponent::doWhenReturnPool();
    _canLongPress = false;
    if (content) content->setName("ScrollContainer");
    if (_scrollArea) _scrollArea->clean();
    // Callbacks belong to the previous user, so none is carried over to the next. Unlike
    // dispose(), this method neither calls listen(false) nor destroys the scroll component.
    releaseScripts();
    masks_.disable();
}

void ScrollContainer::dispose() {
    if (isDispose) return;
    // Releasing references and listeners below may drop the last outside owner, so the widget
    // holds itself until the end.
    auto keep = weak_from_this().lock();
    if (_scrollArea) {
        _scrollArea->clean();
        // Has to run while _scrollArea is still set, because listen() returns at once without it.
        // The handlers are bound to this widget and must not outlive it in the signals.
        listen(false);
        engine::SceneObject::destroy(_scrollArea.get());
        _scrollArea.reset();
    }
    _ownerConteiner.reset();
    releaseScripts();
    masks_.clear();
    SimpleComponent::dispose();
}
