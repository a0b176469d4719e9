#pragma once
// The common part of the drag-to-scroll components: a content rectangle moved inside the
// component's own rectangle (the view), with elastic or clamped edges, inertia, a
// normalised position and change detection that posts "SCROLLRECT_MOVING". The two kinds
// (the scroll container's component and the map's drag area) differ in how drags are gated
// and in a few steps of the bounds and the frame step; they decide those through the hooks.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Bounds.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Signal.h"

class ScrollRectBase : public engine::Behaviour {
public:
    enum MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollAreaEvent = engine::Signal<engine::PointerEventData*>;

    /// The content rectangle; with `bCreateContent` set and none yet, makes the content.
    engine::RectTransform* contentRect();
    void setContentRect(const std::shared_ptr<engine::RectTransform>& r) { m_ContentRect = r; }
    engine::SceneObject* content() const { return m_Content.get(); }
    engine::RectTransform* rectTransform();

    bool horizontal() const { return m_Horizontal; }
    void setHorizontal(bool v) { m_Horizontal = v; }
    bool vertical() const { return m_Vertical; }
    void setVertical(bool v) { m_Vertical = v; }
    MovementType movementType() const { return m_MovementType; }
    void setMovementType(MovementType t) { m_MovementType = t; }
    float elasticity() const { return m_Elasticity; }
    void setElasticity(float v) { m_Elasticity = v; }
    bool inertia() const { return m_Inertia; }
    void setInertia(bool v) { m_Inertia = v; }
    float decelerationRate() const { return m_DecelerationRate; }
    void setDecelerationRate(float v) { m_DecelerationRate = v; }
    bool canDrag() const { return m_CanDrag; }
    void setCanDrag(bool v) { m_CanDrag = v; }
    engine::Vector2 velocity() const { return m_Velocity; }
    void setVelocity(engine::Vector2 v) { m_Velocity = v; }
    bool bCreateContent() const { return m_CreateContent; }
    void setBCreateContent(bool v) { m_CreateContent = v; }
    bool dragging() const { return m_Dragging; }
    bool moving() const { return m_Moving; }
    void StopMovement() { m_Velocity = {}; }

    /// The hit-testing flag of the image on the object (false, and ignored, without one).
    bool raycastTarget() const;
    void setRaycastTarget(bool v);

    engine::Vector2 normalizedPosition();
    void setNormalizedPosition(engine::Vector2 v);
    float horizontalNormalizedPosition();
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float v);
    void SetNormalizedPosition(float value, int axis, bool bUpdateBounds);
    /// Moves the content; axes that do not move keep their value.
    void SetContentAnchoredPosition(engine::Vector2 position, bool bUpdateBounds);

    const engine::Bounds& contentBounds() const { return m_ContentBounds; }
    const engine::Bounds& viewBounds() const { return m_ViewBounds; }

    /// Raised with the normalised position whenever the view or the content changed.
    engine::Signal<engine::Vector2> m_OnValueChanged;
    ScrollAreaEvent m_OnPointerDown, m_OnPointerUp;

    /// (1 - 1 / (|o| * 0.55 / s + 1)) * s * sign(o).
    static float RubberDelta(float overStretching, float viewSize);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

protected:
    /// Enabled on an active object, with a content to move.
    virtual bool IsActive() const = 0;
    /// Shifts a clamped content box that extends past the view on one side only.
    virtual bool shiftClampedBounds() const { return false; }
    /// The vertical offset looks at the top edge (max) before the bottom one.
    virtual bool verticalMaxFirst() const { return false; }
    /// The frame step recomputes the bounds while a drag runs too.
    virtual bool boundsWhileDragging() const { return false; }
    /// The colour the image on the object takes when enabled: a nearly invisible hit area.
    virtual engine::Color touchCatcherColor() const = 0;
    /// Runs before the frame step (a layout pass when none has run).
    virtual void beforeFrameStep() {}

    void UpdateBounds();
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
    engine::Vector2 contentPosition() const;
    void UpdatePrevData();
    /// Posts "SCROLLRECT_MOVING" with the flag.
    static void postMoving(bool moving);
    /// Marks the own rectangle for a layout pass.
    void markLayout();
    /// Cursor in the view's space; false when the screen point does not reach its plane.
    bool localCursor(engine::Vector2 screen, const engine::Camera* cam, engine::Vector2& out);
    /// The drag move step shared by both kinds: target from the cursor, offset, rubber band.
    void dragTo(engine::Vector2 cursor, bool bUpdateBounds);

    bool m_CreateContent = false;
    std::shared_ptr<engine::SceneObject> m_Content;
    std::shared_ptr<engine::RectTransform> m_ContentRect;
    bool m_Horizontal = true, m_Vertical = true;
    MovementType m_MovementType = Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    bool m_HasRebuiltLayout = false;
    std::shared_ptr<engine::RectTransform> m_Rect;
    bool m_CanDrag = true;
    engine::Vector2 m_PointerStartLocalCursor, m_ContentStartPosition;
    engine::Bounds m_ContentBounds, m_ViewBounds;
    engine::Vector2 m_Velocity;
    bool m_Dragging = false, m_Scrolling = false, m_Moving = false;
    engine::Vector2 m_PrevPosition;
    engine::Bounds m_PrevContentBounds, m_PrevViewBounds;
    engine::Vector3 m_Corners[4];
};
