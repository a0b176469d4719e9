/*
 * Keeps a local placement and derives the world placement from it through the chain of parents,
 * which is read from the scene object. Local setters store their value and call invalidateWorld;
 * the matrices are rebuilt when next asked for. World setters convert their argument into the
 * parent's space and then go through the local setters, so marking happens in one place.
 */
#include "Transform.h"

#include <climits>

#include "Physics.h"
#include "SceneObject.h"

namespace engine {

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    // The given position replaces one still waiting to be resolved; with the flag left set, the
    // next read would call resolveLocal.
    localStale_ = false;
    invalidateWorld();
}

void Transform::setLocalRotation(const Quaternion& q) {
    localRotation_ = Quaternion::normalize(q);
    // From here on localEulerAngles derives its angles from the quaternion.
    eulerSet_ = false;
    invalidateWorld();
}

void Transform::setLocalRotationRaw(const Quaternion& q) {
    localRotation_ = (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) ? Quaternion::identity() : q;
    eulerSet_ = false;
    invalidateWorld();
}

Vector3 Transform::localEulerAngles() const { return eulerSet_ ? localEuler_ : localRotation_.eulerAngles(); }

void Transform::setLocalEulerAngles(const Vector3& e) {
    // Kept beside the quaternion because the conversion loses the original numbers: 370 degrees
    // reads back as 370, not 10.
    localEuler_ = e;
    eulerSet_ = true;
    localRotation_ = Quaternion::euler(e);
    invalidateWorld();
}

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    invalidateWorld();
}

void Transform::setPosition(const Vector3& p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    const Transform* par = parent();
    return par ? par->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    const Transform* par = parent();
    // World rotation is parent * local, so local is inverse(parent) * world. With the parent
    // turned 90 degrees about y and a wanted 120 about y, the local turn is 30.
    setLocalRotation(par ? Quaternion::inverse(par->rotation()) * q : q);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Reads through localPosition(), not the field, so that a stale position is resolved
        // first.
        Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
        const Transform* par = parent();
        // The call on the parent refreshes every outdated level above first, which keeps the rule
        // that invalidateWorld's early return depends on.
        localToWorld_ = par ? par->localToWorldMatrix() * local : local;
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Fetched first so that the inverse is taken from an up-to-date matrix.
    const Matrix4x4& world = localToWorldMatrix();
    if (inverseDirty_) {
        worldToLocal_ = world.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::lookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // Closer than 1e-6 units (the limit is squared) there is no usable direction, and the rotation
    // stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::lookAt(const Transform& target, const Vector3& worldUp) { lookAt(target.position(), worldUp); }

void Transform::invalidateWorld() {
    if (worldDirty_) return;  // its descendants are marked already
    worldDirty_ = true;
    inverseDirty_ = true;
    if (const SceneObject* obj = sceneObject()) {
        // Only this object's own colliders count here; each descendant reports for itself in the
        // recursion below.
        if (obj->boxColliders_ > 0) Physics::sceneChanged();
        for (const auto& child : obj->children()) child->transform().invalidateWorld();
    }
}

void Transform::parentChanged() { invalidateWorld(); }

void Transform::copyLocalFrom(const Transform& other) {
    // The getter resolves a pending position in the other transform before it is copied.
    localPosition_ = other.localPosition();
    localRotation_ = other.localRotation_;
    localEuler_ = other.localEuler_;
    eulerSet_ = other.eulerSet_;
    localScale_ = other.localScale_;
    worldDirty_ = true;
    inverseDirty_ = true;
    setLocalPosition(other.localPosition());  // a rectangle transform derives its anchored position
}

Transform* Transform::parent() const {
    const SceneObject* obj = sceneObject();
    return obj && obj->parent() ? &obj->parent()->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* obj = sceneObject();
    if (!obj) return;
    SceneObject* target = newParent ? newParent->sceneObject() : nullptr;
    if (target == obj->parent()) return;
    // World values must be read before the object moves; afterwards they would be computed under
    // the new parent.
    Vector3 pos = position(), scale = lossyScale();
    Quaternion rot = rotation();
    obj->setParent(target);
    if (!worldPositionStays) return;
    setPosition(pos);
    setRotation(rot);
    Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3. Under a parent scale of 0 no local
    // value can restore the world scale, so the world number is stored as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
}

int Transform::childCount() const {
    const SceneObject* obj = sceneObject();
    return obj ? obj->childCount() : 0;
}

Transform* Transform::getChild(int i) const {
    const SceneObject* obj = sceneObject();
    auto c = obj ? obj->child(i) : nullptr;
    return c ? &c->transform() : nullptr;
}

Transform* Transform::find(const std::string& path) const {
    const SceneObject* obj = sceneObject();
    auto c = obj ? obj->findChild(path) : nullptr;
    return c ? &c->transform() : nullptr;
}

Transform* Transform::root() {
    SceneObject* obj = sceneObject();
    return obj ? &obj->root()->transform() : this;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

int Transform::getSiblingIndex() const {
    const SceneObject* obj = sceneObject();
    return obj ? obj->siblingIndex() : -1;
}

void Transform::setSiblingIndex(int index) {
    if (SceneObject* obj = sceneObject()) obj->setSiblingIndex(index);
}

// Works as long as the scene object takes an index past the end as the last place.
void Transform::setAsLastSibling() { setSiblingIndex(INT_MAX); }

}  // namespace engine
