#include "ui/widgets/UIEventListener.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "luabind/Contained.h"

namespace {
// Handlers are mostly script functions: one that raises is logged with its place, and the
// event and the frame go on.
template <class D, class... A>
void fire(const char* place, const D& handler, A... args) {
    if (handler) luabind::contained(place, [&] { handler(args...); });
}
}  // namespace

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
    fire("UIEventListener.onClick", onClick, &e);
}

void UIEventListener::onPointerDown(engine::PointerEventData& e) {
    fire("UIEventListener.onPress", onPress, &e, true);
    fire("UIEventListener.onDown", onDown, &e);
    time = engine::Time::realtimeSinceStartup();
    isDown = true;
}

void UIEventListener::onPointerEnter(engine::PointerEventData& e) {
    fire("UIEventListener.onEnter", onEnter, &e);
}

void UIEventListener::onPointerExit(engine::PointerEventData& e) {
    fire("UIEventListener.onExit", onExit, &e);
    isDown = false;
}

void UIEventListener::onPointerUp(engine::PointerEventData& e) {
    fire("UIEventListener.onPress", onPress, &e, false);
    fire("UIEventListener.onUp", onUp, &e);
    time = engine::Time::realtimeSinceStartup();
    isDown = false;
}

void UIEventListener::onBeginDrag(engine::PointerEventData& e) {
    fire("UIEventListener.onDragStart", onDragStart, &e);
}

void UIEventListener::onDrag(engine::PointerEventData& e) {
    fire("UIEventListener.onDraging", onDraging, &e);
}

void UIEventListener::onEndDrag(engine::PointerEventData& e) {
    fire("UIEventListener.onDragEnd", onDragEnd, &e);
}

void UIEventListener::update() {
    if (!isDown || !onLongPress) return;
    if (engine::Time::realtimeSinceStartup() - time > kLongPressSeconds) {
        isDown = false;
        fire("UIEventListener.onLongPress", onLongPress, sceneObject());
    }
}
