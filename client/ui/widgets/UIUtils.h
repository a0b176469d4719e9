#pragma once
// Static interface utilities: the nine-point pivot and anchor codes of a rectangle, sibling
// order of engine objects, and the bounds of rectangle trees.
#include <cstdint>

#include "engine/Math.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

class UIUtils {
public:
    /// The nine points of a rectangle; StretchStretch (anchors only) has no point of its own.
    enum Pivot : int32_t { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    enum Anchor : int32_t {
        A_TopLeft = 0, A_Top, A_TopRight, A_Left, A_Center, A_Right, A_BottomLeft, A_Bottom, A_BottomRight,
        StretchStretch
    };
    /// A box by centre and size.
    struct Bounds {
        engine::Vector3 center;
        engine::Vector3 size;
        bool operator==(const Bounds&) const = default;
    };

    /// The point (0 left/bottom .. 1 right/top) of a code; any other code is the centre.
    static engine::Vector2 pointOf(int32_t code);

    /// Sets the pivot to the code's point; nothing without a rectangle transform.
    static void setComponentPivot(engine::RectTransform* rtf, Pivot pt);
    static void setComponentPivot(engine::RectTransform* rtf, int32_t value);

    /// Exchanges the sibling positions of the two; nothing unless both exist.
    static void swapObjSiblingIndex(engine::SceneObject* obj1, engine::SceneObject* obj2);
    static void swapObjSiblingIndex(engine::Transform* tf1, engine::Transform* tf2);
    /// Moves to position idx among the siblings; the new position, -1 when missing.
    static int32_t setObjSiblingIndex(engine::SceneObject* obj, int32_t idx);
    static int32_t setObjSiblingIndex(engine::Transform* tf, int32_t idx);
    /// Moves obj to referObj's position + dVal (raised to 0); the new position, -1 when either is missing.
    static int32_t setObjSiblingIndex(engine::SceneObject* obj, engine::SceneObject* referObj, int32_t dVal);
    /// The transform form: referTf's position + dVal as it is.
    static int32_t setObjSiblingIndex(engine::Transform* tf, engine::Transform* referTf, int32_t dVal);

    /// Widens (min, max) by the world lower-left and upper-right corners of `content` and of
    /// every rectangle-transform descendant, depth first.
    static void getRect(const engine::RectTransform* content, engine::Vector2& min, engine::Vector2& max);
    /// The world bounds of the rectangle tree (z 0); all zero without `content`.
    static Bounds calculateWorldBounds(const engine::RectTransform* content);
    /// The world bounds mapped into relativeTo's local space (centre and size through the
    /// inverse point transform), z 0; the world bounds when relativeTo is missing.
    static Bounds calculateRelativeBounds(const engine::SceneObject* relativeTo, const engine::RectTransform* content);
    /// Relative to the parent of `content`.
    static Bounds calculateRelativeBounds(const engine::RectTransform* content);
    /// Relative to the object's parent, through its rectangle transform; all zero when missing.
    static Bounds calculateRelativeBounds(const engine::SceneObject* obj);
};
