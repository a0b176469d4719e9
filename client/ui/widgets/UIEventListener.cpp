#include "ui/widgets/UIEventListener.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

std::shared_ptr<UIEventListener> UIEventListener::Get(engine::SceneObject* obj) {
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
    if (onClick) onClick(&e);
}

void UIEventListener::onPointerDown(engine::PointerEventData& e) {
    if (onPress) onPress(&e, true);
    if (onDown) onDown(&e);
    time = engine::Time::realtimeSinceStartup();
    isDown = true;
}

void UIEventListener::onPointerEnter(engine::PointerEventData& e) {
    if (onEnter) onEnter(&e);
}

void UIEventListener::onPointerExit(engine::PointerEventData& e) {
    if (onExit) onExit(&e);
    isDown = false;
}

void UIEventListener::onPointerUp(engine::PointerEventData& e) {
    if (onPress) onPress(&e, false);
    if (onUp) onUp(&e);
    time = engine::Time::realtimeSinceStartup();
    isDown = false;
}

void UIEventListener::onBeginDrag(engine::PointerEventData& e) {
    if (onDragStart) onDragStart(&e);
}

void UIEventListener::onDrag(engine::PointerEventData& e) {
    if (onDraging) onDraging(&e);
}

void UIEventListener::onEndDrag(engine::PointerEventData& e) {
    if (onDragEnd) onDragEnd(&e);
}

void UIEventListener::update() {
    if (!isDown || !onLongPress) return;
    if (engine::Time::realtimeSinceStartup() - time > kLongPressSeconds) {
        isDown = false;
        onLongPress(sceneObject());
    }
}
