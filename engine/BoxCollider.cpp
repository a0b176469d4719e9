/*
 * Tells Physics when the collider's enabled state, centre or size really changes, and when it is
 * attached or destroyed, and keeps the count of box colliders on its object in step.
 */
#include "BoxCollider.h"

#include <cstring>

#include "Physics.h"
#include "SceneObject.h"

namespace engine {

BoxCollider::~BoxCollider() { Physics::sceneChanged(); }

void BoxCollider::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Physics::sceneChanged();
}

void BoxCollider::setCenter(const Vector3& c) {
    if (std::memcmp(&c, &center_, sizeof c) == 0) return;  // bit for bit: -0 and NaN count
    center_ = c;
    Physics::sceneChanged();
}

void BoxCollider::setSize(const Vector3& s) {
    if (std::memcmp(&s, &size_, sizeof s) == 0) return;
    size_ = s;
    Physics::sceneChanged();
}

void BoxCollider::onAttached() {
    // counted_ makes repeated calls harmless: a collider adds one to the count, and
    // onComponentDestroyed takes one off only if it was added.
    if (SceneObject* obj = sceneObject(); obj && !counted_) {
        ++obj->boxColliders_;
        counted_ = true;
    }
    Physics::sceneChanged();
}

void BoxCollider::onComponentDestroyed() {
    if (SceneObject* obj = sceneObject(); obj && counted_) {
        --obj->boxColliders_;
        counted_ = false;
    }
    Physics::sceneChanged();
}

}  // namespace engine
