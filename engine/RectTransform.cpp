/*
 * Lays out a rectangle from its parent's rectangle, lazily. Setters only store layout values and
 * mark the cached rectangle, local position or world placement stale; rect() and resolveLocal() do
 * the arithmetic when something reads them. Staleness is pushed down through the children, while
 * values are pulled up: computing one rectangle first brings the parent's up to date.
 */
#include "RectTransform.h"

#include "SceneObject.h"

namespace engine {

namespace {
const Rect kNoRect{};

// Calling rect() here refreshes a stale parent, and so recursively its ancestors. Without an
// owner, a parent or a rectangle transform on the parent, the shared empty rectangle is returned.
const Rect& parentRectOf(const SceneObject* owner) {
    if (!owner || !owner->parent()) return kNoRect;
    auto* prt = dynamic_cast<const RectTransform*>(&owner->parent()->transform());
    return prt ? prt->rect() : kNoRect;
}
}  // namespace

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    layoutChanged();
}
void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    layoutChanged();
}
void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    layoutChanged();
}
void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    layoutChanged();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    // Moving leaves the size and the pivot-relative rectangle alone, so rectStale_ stays as it is
    // and no child needs a new layout.
    localStale_ = true;
    invalidateWorld();
}

void RectTransform::setAnchoredPosition3D(const Vector3& v) {
    anchoredPosition_ = {v.x, v.y};
    localPosition_.z = v.z;
    localStale_ = true;
    invalidateWorld();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and keeps the upper-right one still, by splitting the shift between
// size and position. With pivot 0.5, size delta 100 and position 0 the offsets are -50 and 50;
// setting -30 gives off 20, size delta 80 and position 10, so the offsets become -30 and 50.
void RectTransform::setOffsetMin(Vector2 v) {
    const Vector2 off = v - offsetMin();
    sizeDelta_ = sizeDelta_ - off;
    anchoredPosition_ = anchoredPosition_ + Vector2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)};
    layoutChanged();
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 off = v - offsetMax();
    sizeDelta_ = sizeDelta_ + off;
    anchoredPosition_ = anchoredPosition_ + Vector2{off.x * pivot_.x, off.y * pivot_.y};
    layoutChanged();
}

// Inverts the size formula of rect(): with a parent 400 wide and anchors 0 to 1, a size of 300
// stores a delta of -100. An axis other than 0 is taken as y.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    const Rect& pr = parentRectOf(sceneObject());
    Vector2 d = sizeDelta_;
    if (axis == 0)
        d.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        d.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(d);
}

// Subtracts the anchor reference that resolveLocal() adds back, so the position survives a
// recomputation. z has no anchored counterpart and is written directly.
void RectTransform::setLocalPosition(const Vector3& p) {
    Vector2 ref = anchorReference();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
    localPosition_.z = p.z;
    localStale_ = true;
    invalidateWorld();
}

// The pivot picks the point between the two anchors: with anchors 0 and 1 and pivot 0.5 it is the
// middle of the parent's rectangle. pr.x and pr.y make it relative to the parent's pivot.
Vector2 RectTransform::anchorReference() const {
    const Rect& pr = parentRectOf(sceneObject());
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::resolveLocal() const {
    Vector2 ref = anchorReference();
    localPosition_.x = ref.x + anchoredPosition_.x;
    localPosition_.y = ref.y + anchoredPosition_.y;
    localStale_ = false;
}

// A parent 200 wide, anchors 0 to 1, size delta -20 and pivot 0.5 give width 180 and x -90.
const Rect& RectTransform::rect() const {
    if (rectStale_) {
        const Rect& pr = parentRectOf(sceneObject());
        float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        rect_ = {0.0f - pivot_.x * w, 0.0f - pivot_.y * h, w, h};  // +0, not -0, for a zero pivot
        rectStale_ = false;
    }
    return rect_;
}

// Both flags are set before the children are told, because a child that recomputes reads this
// rectangle through parentRectOf().
void RectTransform::layoutChanged() {
    rectStale_ = true;
    localStale_ = true;
    invalidateWorld();
    childrenRectChanged();
}

void RectTransform::parentRectChanged() {
    // A stale rectangle and position mean the whole subtree is stale already: nothing
    // below can have been brought up to date without first bringing this one up to date.
    if (rectStale_ && localStale_) return;
    layoutChanged();
}

void RectTransform::childrenRectChanged() {
    if (const SceneObject* obj = sceneObject())
        for (const auto& child : obj->children())
            if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) rt->parentRectChanged();
}

// A new parent can change the size of a stretched rectangle, so the children's layouts go stale
// along with this one.
void RectTransform::parentChanged() {
    rectStale_ = true;
    localStale_ = true;
    Transform::parentChanged();
    childrenRectChanged();
}

void RectTransform::getLocalCorners(Vector3 (&corners)[4]) const {
    const Rect& r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::getWorldCorners(Vector3 (&corners)[4]) const {
    getLocalCorners(corners);
    for (auto& c : corners) c = transformPoint(c);
}

}  // namespace engine
