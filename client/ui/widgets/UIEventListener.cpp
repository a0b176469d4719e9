/*
 * Passes pointer callbacks on to the matching handler through HandlerCalls, together with a name
 * for the call. Down and up also record the time and the pressed state, which update reads each
 * frame to detect a long press. Destroying the component clears the handlers.
 */
#include "ui/widgets/UIEventListener.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "ui/widgets/HandlerCalls.h"

std::shared_ptr<UIEventListener> UIEventListener::Get(engine::SceneObject* obj) {
    // Callers asking for the same object share one relay, so assigning a handler replaces the one
    // set by another caller.
    if (!obj) return nullptr;
    if (auto l = obj->getComponent<UIEventListener>()) return l;
    return obj->addComponent<UIEventListener>();
}

void UIEventListener::clean() {
    onClick = {};
    onDown = {};
    onEnter = {};
    onLongPress = {};
    onExit = {};
    onUp = {};
    onPress = {};
    onDragStart = {};
    onDraging = {};
    onDragEnd = {};
}

void UIEventListener::onPointerClick(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onClick", onClick, &e);
}

void UIEventListener::onPointerDown(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onPress", onPress, &e, true);
    HandlerCalls::callNative("UIEventListener.onDown", onDown, &e);
    // Taken after the handlers have run, so their running time does not count towards the long
    // press.
    time = engine::Time::realtimeSinceStartup();
    isDown = true;
}

void UIEventListener::onPointerEnter(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onEnter", onEnter, &e);
}

void UIEventListener::onPointerExit(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onExit", onExit, &e);
    // Leaving the graphic cancels a pending long press, even if the pointer comes back while still
    // held.
    isDown = false;
}

void UIEventListener::onPointerUp(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onPress", onPress, &e, false);
    HandlerCalls::callNative("UIEventListener.onUp", onUp, &e);
    time = engine::Time::realtimeSinceStartup();
    isDown = false;
}

void UIEventListener::onBeginDrag(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onDragStart", onDragStart, &e);
}

void UIEventListener::onDrag(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onDraging", onDraging, &e);
}

void UIEventListener::onEndDrag(engine::PointerEventData& e) {
    HandlerCalls::callNative("UIEventListener.onDragEnd", onDragEnd, &e);
}

void UIEventListener::update() {
    if (!isDown || !onLongPress) return;
    if (engine::Time::realtimeSinceStartup() - time > kLongPressSeconds) {
        // Cleared before the call, so one press fires at most once: a press at 10.0 s fires on the
        // first update past 10.8 s.
        isDown = false;
        HandlerCalls::callNative("UIEventListener.onLongPress", onLongPress, sceneObject());
    }
}
