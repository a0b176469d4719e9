/*
 * Static helpers over engine rectangles and scene objects. The transform forms of the sibling
 * calls first resolve their scene object, and a sibling call does nothing when an object is null
 * or destroyed. The bounds calls build on one another: getRect widens a box down the tree,
 * calculateWorldBounds turns that box into centre and size, and the relative forms map the result
 * into another object's space.
 */
#include "ui/widgets/UIUtils.h"

#include <algorithm>
#include <limits>

#include "engine/RectTransform.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"

namespace {
engine::SceneObject* objectOf(engine::Transform* tf) { return tf ? tf->sceneObject() : nullptr; }
bool live(const engine::SceneObject* o) { return o && !o->isDestroyed(); }
}  // namespace

engine::Vector2 UIUtils::pointOf(int32_t code) {
    // The codes run row by row from the top left, in the order of the Pivot enum, so the two must
    // change together. Code 5 (Right) gives (1, 0.5); code 9 (StretchStretch) falls outside the
    // table and gives the centre.
    static const engine::Vector2 points[9] = {{0, 1},   {0.5f, 1}, {1, 1},   {0, 0.5f}, {0.5f, 0.5f},
                                              {1, 0.5f}, {0, 0},   {0.5f, 0}, {1, 0}};
    return code >= 0 && code < 9 ? points[code] : engine::Vector2{0.5f, 0.5f};
}

void UIUtils::setComponentPivot(engine::RectTransform* rtf, Pivot pt) { setComponentPivot(rtf, static_cast<int32_t>(pt)); }

void UIUtils::setComponentPivot(engine::RectTransform* rtf, int32_t value) {
    if (rtf && !rtf->isDestroyed()) rtf->setPivot(pointOf(value));
}

void UIUtils::swapObjSiblingIndex(engine::SceneObject* obj1, engine::SceneObject* obj2) {
    if (!live(obj1) || !live(obj2)) return;
    // Both positions are read before either move, because the first move can shift the other
    // object. With siblings at 1 and 3, the first goes to 3, the second slips to 2 and is then put
    // at 1.
    int i1 = obj1->siblingIndex(), i2 = obj2->siblingIndex();
    obj1->setSiblingIndex(i2);
    obj2->setSiblingIndex(i1);
}

void UIUtils::swapObjSiblingIndex(engine::Transform* tf1, engine::Transform* tf2) {
    swapObjSiblingIndex(objectOf(tf1), objectOf(tf2));
}

int32_t UIUtils::setObjSiblingIndex(engine::SceneObject* obj, int32_t idx) {
    if (!live(obj)) return -1;
    obj->setSiblingIndex(idx);
    return obj->siblingIndex();
}

int32_t UIUtils::setObjSiblingIndex(engine::Transform* tf, int32_t idx) { return setObjSiblingIndex(objectOf(tf), idx); }

int32_t UIUtils::setObjSiblingIndex(engine::SceneObject* obj, engine::SceneObject* referObj, int32_t dVal) {
    if (!live(obj) || !live(referObj)) return -1;
    // With the reference at 2 and dVal -5 the sum is -3, raised to 0. The saturating sum keeps a
    // huge dVal from wrapping round.
    return setObjSiblingIndex(obj, std::max(0, engine::safe::addSaturated(referObj->siblingIndex(), dVal)));
}

int32_t UIUtils::setObjSiblingIndex(engine::Transform* tf, engine::Transform* referTf, int32_t dVal) {
    engine::SceneObject* obj = objectOf(tf);
    engine::SceneObject* refer = objectOf(referTf);
    if (!live(obj) || !live(refer)) return -1;
    return setObjSiblingIndex(obj, engine::safe::addSaturated(refer->siblingIndex(), dVal));
}

void UIUtils::getRect(const engine::RectTransform* content, engine::Vector2& min, engine::Vector2& max) {
    if (!content || content->isDestroyed()) return;
    engine::Vector3 c[4];
    content->getWorldCorners(c);
    min = {std::min(min.x, c[0].x), std::min(min.y, c[0].y)};
    max = {std::max(max.x, c[2].x), std::max(max.y, c[2].y)};
    const engine::SceneObject* obj = content->sceneObject();
    if (!obj) return;
    // Only children with a rectangle transform are entered; whatever lies below a child without
    // one stays out of the box.
    for (const auto& child : obj->children())
        if (auto rt = child->getComponent<engine::RectTransform>()) getRect(rt.get(), min, max);
}

UIUtils::Bounds UIUtils::calculateWorldBounds(const engine::RectTransform* content) {
    if (!content || content->isDestroyed()) return {};
    constexpr float big = std::numeric_limits<float>::max();
    // The box starts inside out, so the first corners replace both ends. A rectangle (0,0)-(10,4)
    // with a child (8,2)-(14,6) ends as (0,0)-(14,6): centre (7,3), size (14,6).
    engine::Vector2 min{big, big}, max{-big, -big};
    getRect(content, min, max);
    return {{(min.x + max.x) / 2, (min.y + max.y) / 2, 0}, {max.x - min.x, max.y - min.y, 0}};
}

UIUtils::Bounds UIUtils::calculateRelativeBounds(const engine::SceneObject* relativeTo,
                                                 const engine::RectTransform* content) {
    Bounds b = calculateWorldBounds(content);
    if (!live(relativeTo)) return b;
    const engine::Transform& space = relativeTo->transform();
    b.center = space.inverseTransformPoint(b.center);
    b.size = space.inverseTransformPoint(b.size);
    b.center.z = 0;
    b.size.z = 0;
    return b;
}

UIUtils::Bounds UIUtils::calculateRelativeBounds(const engine::RectTransform* content) {
    const engine::SceneObject* obj = content ? content->sceneObject() : nullptr;
    // Without a parent this passes null, and the result stays in world space.
    return calculateRelativeBounds(obj ? obj->parent() : nullptr, content);
}

UIUtils::Bounds UIUtils::calculateRelativeBounds(const engine::SceneObject* obj) {
    if (!live(obj)) return {};
    auto rt = obj->getComponent<engine::RectTransform>();
    if (!rt) return {};
    return calculateRelativeBounds(obj->parent(), rt.get());
}
