#pragma once
// Stands for the engine's rectangle transform of interface objects: a rectangle laid out in
// the parent's rectangle by anchors (0..1 of the parent's size), a pivot (0..1 of its own
// size), a size delta and an anchored position, on top of the object's Transform.
//
// The local position is derived (anchor reference point in the parent's rectangle plus the
// anchored position) whenever it is asked for, so a parent's resize moves its children; the
// setters also write it into the object's Transform for code that reads that. Rotation is
// applied as Euler angles in degrees, Z first, then X, then Y.
#include "Component.h"
#include "Math.h"

namespace engine {

class SceneObject;

class RectTransform : public Component {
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

    /// The rectangle in local units around the pivot: x, y its lower-left corner (y up).
    Rect rect() const;
    /// The pivot's position in the parent's space (z from the Transform).
    Vector3 localPosition() const;
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void getWorldCorners(Vector3 (&corners)[4]) const;

    /// A point of `obj`'s local space in world space, through every parent.
    static Vector3 transformPoint(const SceneObject& obj, Vector3 p);
    /// A world-space point in `obj`'s local space (the inverse of transformPoint).
    static Vector3 inverseTransformPoint(const SceneObject& obj, Vector3 p);

protected:
    void onAttached() override { apply(); }

private:
    /// The object's position in its parent's space: derived for rectangle transforms.
    static Vector3 positionOf(const SceneObject& obj);
    void apply();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};
};

}  // namespace engine
