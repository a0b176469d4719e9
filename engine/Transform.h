#pragma once
// Stands for the engine's transform: the placement of a scene object in its parent's space
// (local position, rotation and scale) and, through every parent, in the world.
//
// The hierarchy itself lives on the scene object; the transform reads it from there, and
// the scene object tells the transform when its parent changes. The world matrix is cached
// and recomputed on first use after this transform or any parent changed; a change marks
// the transform and every descendant (stopping at one that is already marked: a clean
// transform always has clean parents). Rotations are quaternions; Euler angles are degrees
// in the engine's order (z, then x, then y), and the angles last set are read back as set.
#include "Component.h"
#include "Math.h"

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    // Local placement.
    Vector3 localPosition() const {
        if (localStale_) resolveLocal();
        return localPosition_;
    }
    virtual void setLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    /// Stores the quaternion as given, without normalising it (all zero: the identity).
    void setLocalRotationRaw(const Quaternion& q);
    /// The Euler angles last set; angles of the rotation (0..360) once a rotation was set.
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& e);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);

    // World placement.
    Vector3 position() const { return localToWorldMatrix().getPosition(); }
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::euler(e)); }
    /// The world scale as far as a matrix can tell it (exact without skew).
    Vector3 lossyScale() const { return localToWorldMatrix().lossyScale(); }
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    /// Local point to world point (scale, rotation and position of every level).
    Vector3 transformPoint(const Vector3& p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
    /// Local direction to world direction: rotation only, the length is kept.
    Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(const Vector3& d) const { return Quaternion::inverse(rotation()) * d; }
    /// Local vector to world vector: rotation and scale, no position.
    Vector3 transformVector(const Vector3& v) const { return localToWorldMatrix().multiplyVector(v); }
    Vector3 inverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().multiplyVector(v); }
    Vector3 forward() const { return transformDirection(Vector3::forward()); }
    Vector3 right() const { return transformDirection(Vector3::right()); }
    Vector3 up() const { return transformDirection(Vector3::up()); }
    /// Turns the transform so its forward points at the world point (nothing when it is
    /// the transform's own position) with its up as close to worldUp as it can be.
    void lookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());
    void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    // Hierarchy (kept on the scene object).
    Transform* parent() const;
    /// Moves the object under `parent` (a root when null); with worldPositionStays the world
    /// placement is kept and the local values change, otherwise the local values are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    /// The child transform at index i, or null.
    Transform* getChild(int i) const;
    /// The descendant at a child path ("a/b"), or null.
    Transform* find(const std::string& path) const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;
    int getSiblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    /// Called by the scene object after its parent changed (and when this transform
    /// replaced another one).
    virtual void parentChanged();

protected:
    /// Marks the world matrix of this transform and of every descendant out of date.
    void invalidateWorld();
    /// Brings localPosition_ up to date while localStale_ is set (rectangle transforms).
    virtual void resolveLocal() const {}
    /// Takes over the local placement of the transform this one replaces.
    void copyLocalFrom(const Transform& other);

    mutable Vector3 localPosition_;
    mutable bool localStale_ = false;

private:
    Quaternion localRotation_;
    Vector3 localEuler_;
    bool eulerSet_ = true;  // localEuler_ is the angles last set
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    friend class SceneObject;
};

}  // namespace engine
