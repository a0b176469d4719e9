/*
 * Joins one graphic to click, press-down and release handlers. Adding or removing a handler ends
 * in checkListener, which enables the relay on the graphic's object while input is on and a
 * handler is listed, or when forced. A press or release then arrives through the relay at onPress,
 * which scales the widget, plays the sound and calls native handlers before script ones. Colour,
 * alpha and colour text describe one state: setColorValue is the common path and drops the cached
 * text. Returning to the pool resets this state, and dispose releases the graphic and the relay
 * before the handler lists.
 */
#include "ui/widgets/SimpleComponent.h"

#include <cmath>

#include "core/MsgUtil.h"
#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "resources/ShaderMananger.h"
#include "script/LuaUtil.h"
#include "ui/widgets/HandlerCalls.h"

SimpleComponent::SimpleComponent(engine::SceneObject* parent) : UIComponent(parent) {}

bool SimpleComponent::addScript(ScriptList& l, const LuaRefPtr& table, const LuaRefPtr& fun) {
    // A pair counts as listed only when both table and function match, so one function may be
    // added again with another table.
    for (auto& r : l)
        if (luabind::refEquals(r->table, table) && luabind::refEquals(r->fun, fun)) return false;
    if (l.empty()) l.reserve(1);
    auto rec = LuaCallBack::getObject();
    rec->table = table;
    rec->fun = fun;
    l.push_back(std::move(rec));
    return true;
}

bool SimpleComponent::removeScript(ScriptList& l, const LuaRefPtr& table, const LuaRefPtr& fun) {
    for (auto it = l.begin(); it != l.end(); ++it)
        if (luabind::refEquals((*it)->table, table) && luabind::refEquals((*it)->fun, fun)) {
            // Copied before the erase, which destroys the list's own pointer; the record must
            // still be held to go back to the pool.
            auto rec = *it;
            l.erase(it);
            LuaCallBack::returnObject(rec);
            return true;
        }
    return false;
}

bool SimpleComponent::addNative(std::vector<VoidDelegatData>& l, const VoidDelegatData& h) {
    for (auto& d : l)
        if (d == h) return false;
    if (l.empty()) l.reserve(1);
    l.push_back(h);
    return true;
}

bool SimpleComponent::removeNative(std::vector<VoidDelegatData>& l, const VoidDelegatData& h) {
    for (auto it = l.begin(); it != l.end(); ++it)
        if (*it == h) {
            l.erase(it);
            return true;
        }
    return false;
}

// A disposed widget takes no handlers: it would only hold them.
void SimpleComponent::addClickFuntion(const LuaRefPtr& t, const LuaRefPtr& f) {
    if (isDispose) return;
    addScript(luaList, t, f);
    checkListener(false);
}
void SimpleComponent::addMouseUpFuntion(const LuaRefPtr& t, const LuaRefPtr& f) {
    if (isDispose) return;
    addScript(mouseUpLuaList, t, f);
    checkListener(false);
}
void SimpleComponent::addMousDownFuntion(const LuaRefPtr& t, const LuaRefPtr& f) {
    if (isDispose) return;
    addScript(mouseDownLuaList, t, f);
    checkListener(false);
}
void SimpleComponent::addClickFuntion(const VoidDelegatData& h) {
    if (isDispose) return;
    addNative(list, h);
    checkListener(false);
}
void SimpleComponent::addMouseUpFuntion(const VoidDelegatData& h) {
    if (isDispose) return;
    addNative(mouseUpList, h);
    checkListener(false);
}
void SimpleComponent::addMouseDownFuntion(const VoidDelegatData& h) {
    if (isDispose) return;
    addNative(mouseDownList, h);
    checkListener(false);
}
void SimpleComponent::removeClickFuntion(const LuaRefPtr& t, const LuaRefPtr& f) {
    removeScript(luaList, t, f);
    checkListener(false);
}
void SimpleComponent::removeMouseUpFuntion(const LuaRefPtr& t, const LuaRefPtr& f) {
    removeScript(mouseUpLuaList, t, f);
    checkListener(false);
}
void SimpleComponent::removeMouseDownFuntion(const LuaRefPtr& t, const LuaRefPtr& f) {
    removeScript(mouseDownLuaList, t, f);
    checkListener(false);
}
void SimpleComponent::removeClickFuntion(const VoidDelegatData& h) {
    removeNative(list, h);
    checkListener(false);
}
void SimpleComponent::removeMouseUpFuntion(const VoidDelegatData& h) {
    removeNative(mouseUpList, h);
    checkListener(false);
}
void SimpleComponent::removeMouseDownFuntion(const VoidDelegatData& h) {
    removeNative(mouseDownList, h);
    checkListener(false);
}

void SimpleComponent::clearListener() {
    // The lists are emptied before checkListener runs, so it finds no handlers and turns the relay
    // off.
    list.clear();
    mouseDownList.clear();
    mouseUpList.clear();
    LuaCallBack::returnObjects(&luaList);
    LuaCallBack::returnObjects(&mouseDownLuaList);
    LuaCallBack::returnObjects(&mouseUpLuaList);
    checkListener(false);
    clickScale = true;
}

void SimpleComponent::attachRelay() {
    // The relay is fetched once and then reused: later calls only enable it again. It is bound to
    // this widget by plain pointer, which is why dispose has to clean it.
    if (!listener) {
        listener = UIEventListener::Get(_component->sceneObject());
        if (!listener) return;
        listener->onPress = UIEventListener::BoolDelegate::bind<&SimpleComponent::onPress>(this);
    }
    listener->setEnabled(true);
}

void SimpleComponent::checkListener(bool bForce) {
    if (!_component) return;
    // Brings the graphic in line with the field, which doWhenGetOutPool sets without touching the
    // graphic.
    if (_component->raycastTarget != _mouseEnable) _component->raycastTarget = _mouseEnable;
    const bool any = !list.empty() || !luaList.empty() || !mouseUpList.empty() || !mouseUpLuaList.empty() ||
                     !mouseDownList.empty() || !mouseDownLuaList.empty();
    // With bForce the relay runs even without a handler, for the press scale and the click sound.
    // Otherwise an idle widget keeps its relay disabled, not destroyed.
    if (_mouseEnable && (bForce || any))
        attachRelay();
    else if (listener)
        listener->setEnabled(false);
}

void SimpleComponent::onPress(engine::PointerEventData* e, bool state) {
    if (!_mouseEnable) return;
    if (clickScale && content && rectTf()) {
        // The scale is set from the stored base, not from the current one, so repeated presses do
        // not add up: with a base of 1 and a step of 0.1 a press gives 1.1 and the release gives 1
        // again.
        const float d = state ? clickScaleVal : 0;
        rectTf()->setLocalScale({_scaX + d, _scaY + d, 1});
    }
    if (!state) {
        // On a release the click handlers run before the release handlers.
        onMouseClickFun(e);
        onMouseUpFun(e);
    } else {
        if (!_clickSound.empty()) MsgUtil::callFunc("Audio_Play_Id", std::any(_clickSound));
        onMouseDownFun(e);
    }
}

void SimpleComponent::onMouseClickFun(engine::PointerEventData* e) {
    // A release counts as a click only when the pointer is still over the content object itself;
    // let go elsewhere, only the release handlers run.
    if (e && content && e->currentRaycastObject() == content.get()) callUIItemClick(e);
}

void SimpleComponent::onMouseDownFun(engine::PointerEventData* e) { callUIItemMouseDown(e); }
void SimpleComponent::onMouseUpFun(engine::PointerEventData* e) { callUIItemMouseUp(e); }

void SimpleComponent::callAll(std::string_view place, const std::vector<VoidDelegatData>& natives,
                              const ScriptList& scripts, engine::PointerEventData* e, const std::any& arg) {
    HandlerCalls::callNatives(place, natives, e);
    HandlerCalls::callScripts(place, scripts, arg);
}

void SimpleComponent::callUIItemClick(engine::PointerEventData* e) {
    // Holds the widget until the handlers are done, since one of them may drop the last other
    // reference to it. The press and release calls do the same.
    auto keep = weak_from_this().lock();
    callAll("click handler", list, luaList, e, std::any(content.get()));
}

void SimpleComponent::callUIItemMouseDown(engine::PointerEventData* e) {
    auto keep = weak_from_this().lock();
    callAll("press handler", mouseDownList, mouseDownLuaList, e, std::any(content.get()));
}

void SimpleComponent::callUIItemMouseUp(engine::PointerEventData* e) {
    auto keep = weak_from_this().lock();
    // Release scripts get an empty argument, where click and press scripts get the content object.
    callAll("release handler", mouseUpList, mouseUpLuaList, e, std::any());
}

void SimpleComponent::setMouseEnable(bool on) {
    _mouseEnable = on;
    if (_component) _component->raycastTarget = on;
    // Switching input on enables the relay only if a handler is listed. Switching it off leaves
    // the lists alone, so the same handlers work again later.
    if (on)
        checkListener(false);
    else if (listener)
        listener->setEnabled(false);
}

void SimpleComponent::setAlphaValue(float a) {
    if (a == _alpha) return;
    _alpha = a;
    // Only the alpha changes; going through setColorValue keeps the graphic and the cached colour
    // text in step.
    engine::Color c = _color;
    c.a = a;
    setColorValue(c);
}

void SimpleComponent::setColorValue(const engine::Color& c) {
    UIComponent::setColorValue(c);
    // The text no longer matches the colour, so it is dropped here and colorStr() makes it again
    // when asked.
    _hasColorStr = false;
    _colorStr.clear();
    _alpha = c.a;
    if (_component) _component->setColor(c);
}

std::string SimpleComponent::colorStr() {
    if (!_hasColorStr) {
        _colorStr = LuaUtil::transColorStr(_color);
        _hasColorStr = true;
    }
    return _colorStr;
}

void SimpleComponent::setColorStr(const std::string& s) {
    if (_hasColorStr && _colorStr == s) return;
    if (s.empty()) {
        setColorValue(engine::Color::white());
        return;
    }
    // A text that cannot be read is logged and leaves the previous colour and its text in place.
    try {
        setColorValue(LuaUtil::transColor(s));
    } catch (const std::exception& e) {
        engine::Debug::logError(std::string("colour text not set: ") + e.what());
        return;
    }
    // Stored after setColorValue, which clears the cached text and its flag; the other way round
    // the text would be lost at once.
    _colorStr = s;
    _hasColorStr = true;
}

void SimpleComponent::setGray(bool bGray) {
    if (isGray == bGray) return;
    isGray = bGray;
    if (_component) _component->setMaterial(bGray ? ShaderMananger::getInstance()->uiGrayMat() : nullptr);
}

void SimpleComponent::SetDimensions(int32_t w, int32_t h) {
    UIComponent::SetDimensions(w, h);
    // The graphic needs its own resize only when it sits on another object than the content.
    if (_component && content && _component->sceneObject() != content.get())
        if (auto* r = _component->rectTransform()) r->setSizeDelta({static_cast<float>(w), static_cast<float>(h)});
}

int32_t SimpleComponent::width() {
    // The laid-out rectangle wins over the stored width, rounded to a whole number: 99.6 gives
    // 100. The height is read the same way.
    if (auto* r = rectTf()) return engine::Mathf::roundToInt(r->rect().width);
    return _w;
}

int32_t SimpleComponent::height() {
    if (auto* r = rectTf()) return engine::Mathf::roundToInt(r->rect().height);
    return _h;
}

void SimpleComponent::setMaskable(bool on) {
    if (_maskable == on) return;
    _maskable = on;
    if (_component) _component->setMaskable(on);
}

float SimpleComponent::scaX() const { return _rectTf ? _rectTf->localScale().x : _scaX; }
float SimpleComponent::scaY() const { return _rectTf ? _rectTf->localScale().y : _scaY; }

void SimpleComponent::doWhenGetOutPool() {
    UIComponent::doWhenGetOutPool();
    _mouseEnable = true;
    if (_component) _component->setEnabled(true);
}

void SimpleComponent::doWhenReturnPool() {
    // A widget already marked as returned is left alone, so its state is not reset twice.
    if (_isReturnToPool) return;
    UIComponent::doWhenReturnPool();
    if (_component) {
        _component->setMaterial(nullptr);
        _component->setEnabled(false);
    }
    clearListener();
    clickScaleVal = 0.1f;
    _alpha = 1;
    setColorValue(engine::Color::white());
    setGray(false);
    _colorStr.clear();
    // Must come after setColorValue, which clears the flag: colorStr() then returns the cleared
    // text instead of making one from the colour.
    _hasColorStr = true;
    setMouseEnable(false);
}

void SimpleComponent::dispose() {
    auto keep = weak_from_this().lock();
    if (_component) {
        // With the graphic gone, the base checkListener returns at once, so clearListener below
        // cannot attach a new relay.
        engine::SceneObject::destroy(_component.get());
        _component.reset();
    }
    if (listener) {
        // Cleaned before it is destroyed, because its press callback points at this widget.
        listener->clean();
        engine::SceneObject::destroy(listener.get());
        listener.reset();
    }
    _colorStr.clear();
    _hasColorStr = false;
    _clickSound.clear();
    clearListener();
    UIComponent::dispose();
}
