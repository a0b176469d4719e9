#pragma once
// Stands for the engine's rectangle transform of interface objects: a transform whose
// rectangle is laid out in the parent's rectangle by anchors (0..1 of the parent's size),
// a pivot (0..1 of its own size), a size delta and an anchored position.
//
// It replaces the object's plain transform when added (taking over its local placement).
// The anchored position and z are the source of truth for the position: the local position
// is the anchor reference point in the parent's rectangle plus the anchored position, and
// setting a local or world position writes the anchored position back. The rectangle and
// the local position are cached and recomputed after a change of this transform's layout
// values or of any parent's rectangle, so a parent's resize moves its children.
// A parent without a rectangle counts as an empty rectangle at its origin.
#include "Transform.h"

namespace engine {

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    /// The anchored position with the local z.
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
    void setAnchoredPosition3D(const Vector3& v);
    /// The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    /// Sets the size along one axis (0 x, 1 y) to `size`, whatever the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);

    void setLocalPosition(const Vector3& p) override;

    /// The rectangle in local units around the pivot: x, y its lower-left corner (y up).
    const Rect& rect() const;
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void getWorldCorners(Vector3 (&corners)[4]) const;
    /// The four corners in this transform's own local space (same order).
    void getLocalCorners(Vector3 (&corners)[4]) const;

    void parentChanged() override;

private:
    void resolveLocal() const override;
    /// The point of the parent's rectangle the anchored position is measured from.
    Vector2 anchorReference() const;
    /// Own layout values changed: rectangle, position and the children's layout.
    void layoutChanged();
    /// The parent's rectangle (or this one's place in it) changed.
    void parentRectChanged();
    void childrenRectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};
    mutable Rect rect_;
    mutable bool rectStale_ = true;
};

}  // namespace engine
