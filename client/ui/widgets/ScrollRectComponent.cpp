/*
 * Turns pointer and wheel input into moves of the content. A drag records the cursor and the
 * content position when it begins, and each later move hands the new cursor to dragTo, to be taken
 * relative to that start. The wheel adds a scaled step to the current position instead. In both
 * cases the bounds are recomputed before the new position is worked out.
 */
#include "ui/widgets/ScrollRectComponent.h"

#include <cmath>

void ScrollRectComponent::clean() {
    if (!m_Moving) return;
    m_Moving = false;
    postMoving(false);
}

bool ScrollRectComponent::hScrollingNeeded() const { return m_ContentBounds.size().x > m_ViewBounds.size().x + 0.01f; }
bool ScrollRectComponent::vScrollingNeeded() const { return m_ContentBounds.size().y > m_ViewBounds.size().y + 0.01f; }

void ScrollRectComponent::beforeFrameStep() {
    if (m_HasRebuiltLayout) return;
    UpdateBounds();
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

void ScrollRectComponent::onPointerDown(engine::PointerEventData& e) {
    if (IsActive()) m_OnPointerDown.emit(&e);
}

void ScrollRectComponent::onPointerUp(engine::PointerEventData& e) {
    if (IsActive()) m_OnPointerUp.emit(&e);
}

void ScrollRectComponent::onInitializePotentialDrag(engine::PointerEventData&) { m_Velocity = {}; }

void ScrollRectComponent::onBeginDrag(engine::PointerEventData& e) {
    // Emitted before the checks, as in onEndDrag, so listeners hear both even with dragging off;
    // onDrag emits only while a drag runs.
    m_OnBeginDrag.emit(&e);
    if (!m_CanDrag || !IsActive()) return;
    UpdateBounds();
    m_PointerStartLocalCursor = {};
    if (!localCursor(e.position, e.pressEventCamera, m_PointerStartLocalCursor)) m_PointerStartLocalCursor = {};
    m_ContentStartPosition = contentPosition();
    m_Dragging = true;
}

void ScrollRectComponent::onDrag(engine::PointerEventData& e) {
    if (!m_CanDrag || !m_Dragging || !IsActive()) return;
    engine::Vector2 cursor;
    if (!localCursor(e.position, e.pressEventCamera, cursor)) return;
    m_OnDrag.emit(&e);
    UpdateBounds();
    dragTo(cursor, true);
}

void ScrollRectComponent::onEndDrag(engine::PointerEventData& e) {
    m_OnEndDrag.emit(&e);
    if (m_CanDrag) m_Dragging = false;
}

void ScrollRectComponent::onScroll(engine::PointerEventData& e) {
    if (!IsActive()) return;
    beforeFrameStep();
    UpdateBounds();
    engine::Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;
    // With one free axis the stronger component drives it: a wheel delta of (3, 1) is (3, -1)
    // after the flip and ends as (0, 3) here.
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (delta.x != 0 || delta.y != 0) m_Scrolling = true;
    engine::Vector2 position = contentPosition() + delta * m_ScrollSensitivity;
    // Only clamped content is corrected at once; the other movement types may pass the edge in
    // this step.
    if (m_MovementType == Clamped) position += CalculateOffset(position - contentPosition());
    SetContentAnchoredPosition(position, true);
    UpdateBounds();
}
