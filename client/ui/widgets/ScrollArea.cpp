/*
 * Turns pointer events into movement of the content rectangle. A permitted drag start records the
 * cursor and the content position, and each later move passes its cursor to dragTo, which derives
 * the new position from those two starts. Both steps repeat the permission test, so a second
 * finger pauses the movement without ending the drag. Presses, releases and clicks are only
 * forwarded, and only while the area is active.
 */
#include "ui/widgets/ScrollArea.h"

#include "core/GlobalVar.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

void ScrollArea::onAttached() {
    auto* obj = sceneObject();
    if (!obj) return;
    if (!obj->getComponent<engine::RectTransform>()) obj->addComponent<engine::RectTransform>();
    if (!obj->getComponent<engine::Image>()) obj->addComponent<engine::Image>();
}

bool ScrollArea::dragAllowed() const {
    return engine::Input::touchCount() == 1 && m_CanDrag && GlobalVar::v().canDragMap;
}

void ScrollArea::onPointerDown(engine::PointerEventData& e) {
    if (IsActive()) m_OnPointerDown.emit(&e);
}

void ScrollArea::onPointerUp(engine::PointerEventData& e) {
    if (IsActive()) m_OnPointerUp.emit(&e);
}

void ScrollArea::onPointerClick(engine::PointerEventData& e) {
    if (IsActive()) m_OnPointerClick.emit(&e);
}

// Leftover inertia stops at the press, before it is known whether a drag follows.
void ScrollArea::onInitializePotentialDrag(engine::PointerEventData&) { m_Velocity = {}; }

void ScrollArea::onBeginDrag(engine::PointerEventData& e) {
    if (!dragAllowed() || !IsActive()) return;
    m_PointerStartLocalCursor = {};
    if (!localCursor(e.pressPosition, e.pressEventCamera, m_PointerStartLocalCursor)) m_PointerStartLocalCursor = {};
    m_ContentStartPosition = contentPosition();
    m_Dragging = true;
}

void ScrollArea::onDrag(engine::PointerEventData& e) {
    // Without an accepted begin the recorded starts belong to an earlier drag, so the move is
    // dropped.
    if (!dragAllowed() || !m_Dragging || !IsActive()) return;
    engine::Vector2 cursor;
    if (!localCursor(e.position, e.pressEventCamera, cursor)) return;
    dragTo(cursor, true);
}

// A drag end always ends the drag, whatever the fingers and switches: a drag left marked
// as running would keep the content stretched, with no elastic return or inertia.
void ScrollArea::onEndDrag(engine::PointerEventData&) { m_Dragging = false; }

void ScrollArea::onDestroy() {
    ScrollRectBase::onDestroy();
    // The base clears the value, press and release signals; the click signal is declared in this
    // class.
    m_OnPointerClick.clear();
}
