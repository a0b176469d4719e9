/*
 * Wraps one scene object and routes position, scale, rotation and anchor changes to its transform,
 * preferring the rectangle transform when there is one. That transform is looked up once and
 * cached. After dispose the content pointer is empty, so setters skip the scene and getters return
 * fixed defaults.
 */
#include "ui/widgets/DisplayObject.h"

#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"

using engine::Vector3;

DisplayObject::DisplayObject(engine::SceneObject* parent) {
    content = UICreate::createGameObject(parent);
    setStoredParent(parent);
}

void DisplayObject::setStoredParent(engine::SceneObject* p) {
    // Kept as a weak pointer, so this object does not prolong its parent's life.
    _parent = p ? p->shared_from_this() : nullptr;
}

std::string DisplayObject::name() const { return content ? content->name() : std::string(); }

void DisplayObject::setName(const std::string& n) {
    if (content) content->setName(n);
}

engine::RectTransform* DisplayObject::rectTf() {
    if (!_bCheckRectTf && content) {
        // Set before the lookup, so a failed search is not repeated either; clearing the flag
        // through setBCheckRectTf forces a new one.
        _bCheckRectTf = true;
        _rectTf = std::dynamic_pointer_cast<engine::RectTransform>(content->getComponent<engine::RectTransform>());
    }
    return _rectTf.get();
}

engine::Transform* DisplayObject::tf() {
    if (auto* r = rectTf()) return r;
    return content ? &content->transform() : nullptr;
}

void DisplayObject::setTfParent(engine::Transform* t) {
    if (content) content->transform().setParent(t, false);
}

void DisplayObject::setParent(engine::SceneObject* parent) {
    if (content) content->transform().setParent(parent ? &parent->transform() : nullptr, false);
}

void DisplayObject::setLocation(float x, float y, float z) {
    _posX = x, _posY = y, _posZ = z;
    if (auto* r = rectTf())
        r->setAnchoredPosition3D({x, y, z});
    else if (content)
        content->transform().setLocalPosition({x, y, z});
}

// Interpolates from the current place: moving x from 10 towards 30 with t = 0.25 gives 10 + 20 *
// 0.25 = 15. t is not clamped, so 1.5 overshoots to 40.
void DisplayObject::setLocation(float x, float y, float z, float t) {
    if (!content) return;
    auto* r = rectTf();
    const Vector3 cur = r ? r->anchoredPosition3D() : content->transform().localPosition();
    const Vector3 next{cur.x + (x - cur.x) * t, cur.y + (y - cur.y) * t, cur.z + (z - cur.z) * t};
    if (r)
        r->setAnchoredPosition3D(next);
    else
        content->transform().setLocalPosition(next);
    // Reads the position back so the stored values match what the transform really holds.
    const Vector3 back = r ? r->anchoredPosition3D() : content->transform().localPosition();
    _posX = back.x, _posY = back.y, _posZ = back.z;
}

void DisplayObject::setScale(float sx, float sy, float sz) {
    _scaX = sx, _scaY = sy, _scaZ = sz;
    if (auto* t = tf()) t->setLocalScale({sx, sy, sz});
}

void DisplayObject::setRot(float rx, float ry, float rz) {
    if (auto* t = tf()) t->setLocalEulerAngles({rx, ry, rz});
}

void DisplayObject::setRot(float rx, float ry, float rz, float rw) {
    if (auto* t = tf()) t->setLocalRotationRaw(engine::Quaternion{rx, ry, rz, rw});
}

// Codes outside 0 to 9 leave the anchor untouched, whereas setAnchor stores and applies whatever
// it is given.
void DisplayObject::setAnchorValue(int32_t v) {
    if (v >= 0 && v <= 9) setAnchor(v);
}

void DisplayObject::setAnchor(int32_t code) {
    _anchor = code;
    const engine::Vector2 p = UIUtils::pointOf(code);
    // Minimum and maximum get the same point, so the rectangle is pinned to it and does not
    // stretch with its parent.
    setAnchorMin(p.x, p.y);
    setAnchorMax(p.x, p.y);
}

void DisplayObject::setAnchorMin(float ax, float ay) {
    if (auto* r = rectTf()) r->setAnchorMin({ax, ay});
}

void DisplayObject::setAnchorMax(float ax, float ay) {
    if (auto* r = rectTf()) r->setAnchorMax({ax, ay});
}

void DisplayObject::setEnable(bool value) {
    _isActive = value;
    if (content) content->setActive(value);
}

// Reads the local position, while setLocation writes the anchored one when a rectangle transform
// exists, so the result can differ from storedX.
float DisplayObject::posX() const {
    return content ? content->transform().localPosition().x : 0;
}

float DisplayObject::posY() const {
    return content ? content->transform().localPosition().y : 0;
}

float DisplayObject::scaleX() const { return content ? content->transform().localScale().x : 1; }
float DisplayObject::scaleY() const { return content ? content->transform().localScale().y : 1; }

int32_t DisplayObject::siblingIndex() const { return content ? content->siblingIndex() : 0; }

void DisplayObject::setSiblingIndex(int32_t i) {
    if (content) content->setSiblingIndex(i);
}

void DisplayObject::dispose() {
    isDispose = true;
    _parent.reset();
    if (content) {
        // The members are emptied before the object is detached and destroyed, so code reached
        // during the teardown finds no content, and a second dispose has nothing left to destroy.
        auto obj = std::move(content);
        content.reset();
        _rectTf.reset();
        obj->transform().setParent(nullptr, true);
        engine::SceneObject::destroy(obj.get());
    }
}
