/*
 * Gives scripts the transform: position, rotation and scale in local and world terms, the
 * hierarchy around it, and conversions of points, directions and vectors. Values that can be
 * changed pair a getter with a setter, while derived ones such as lossyScale and the axis
 * directions have a getter alone. Each transform that is handed out (parent, root, child, search
 * result) passes through boundComponent(), so a rectangle transform met on the way keeps its own
 * class. Null results, such as the parent of a topmost transform, become empty values there.
 */
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "luabind/ClassBinder.h"
#include "script/engine/EngineBindings.h"

namespace {
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
}  // namespace

// The getters return copies of vectors and rotations. A script that changes one component of a
// value it has read must assign the whole value back: read position, change x, then write
// position, which runs setPosition() once with the complete vector.
void EngineBindings::bindTransform(luabind::LuaState& st) {
    // Several names have more than one form. setParent differs by count, with the third form of
    // the call's data being the extra bool. lookAt has four forms: with and without an up vector,
    // each for a target transform or for a point, so forms with equal counts are told apart by the
    // type of the first argument. Parameters taken as pointers, like the new parent, can carry
    // null; those taken as references, like the ancestor of isChildOf and the target of lookAt,
    // need an actual transform.
    luabind::ClassBinder<Transform>(st, "Transform")
        .property(
            "localPosition", [](const Transform& t) { return t.localPosition(); },
            [](Transform& t, const Vector3& v) { t.setLocalPosition(v); })
        .property(
            "position", [](const Transform& t) { return t.position(); },
            [](Transform& t, const Vector3& v) { t.setPosition(v); })
        .property(
            "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const Vector3& v) { t.setLocalEulerAngles(v); })
        .property(
            "eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
            [](Transform& t, const Vector3& v) { t.setEulerAngles(v); })
        .property(
            "localRotation", [](const Transform& t) { return t.localRotation(); },
            [](Transform& t, const Quaternion& q) { t.setLocalRotation(q); })
        .property(
            "rotation", [](const Transform& t) { return t.rotation(); },
            [](Transform& t, const Quaternion& q) { t.setRotation(q); })
        .property(
            "localScale", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, const Vector3& v) { t.setLocalScale(v); })
        .property("lossyScale", [](const Transform& t) { return t.lossyScale(); })
        .property("forward", [](const Transform& t) { return t.forward(); })
        .property("right", [](const Transform& t) { return t.right(); })
        .property("up", [](const Transform& t) { return t.up(); })
        .property("name", [](const Transform& t) { return t.name(); })
        .property("parent", [](const Transform& t) { return EngineBindings::boundComponent(t.parent()); })
        .property("root", [](Transform& t) { return EngineBindings::boundComponent(t.root()); })
        .property("childCount", [](const Transform& t) { return t.childCount(); })
        .property("sceneObject", [](const Transform& t) { return t.sceneObject(); })
        .method("setParent", [](Transform& t, Transform* parent) { t.setParent(parent); })
        .method("setParent", [](Transform& t, Transform* parent, bool stays) { t.setParent(parent, stays); })
        .method("getChild", [](const Transform& t, int32_t i) { return EngineBindings::boundComponent(t.getChild(i)); })
        .method("find", [](const Transform& t,
                           const std::string& path) { return EngineBindings::boundComponent(t.find(path)); })
        .method("isChildOf", [](const Transform& t, Transform& ancestor) { return t.isChildOf(ancestor); })
        .method("transformPoint", [](const Transform& t, const Vector3& p) { return t.transformPoint(p); })
        .method("inverseTransformPoint",
                [](const Transform& t, const Vector3& p) { return t.inverseTransformPoint(p); })
        .method("transformDirection", [](const Transform& t, const Vector3& d) { return t.transformDirection(d); })
        .method("inverseTransformDirection",
                [](const Transform& t, const Vector3& d) { return t.inverseTransformDirection(d); })
        .method("transformVector", [](const Transform& t, const Vector3& v) { return t.transformVector(v); })
        .method("inverseTransformVector",
                [](const Transform& t, const Vector3& v) { return t.inverseTransformVector(v); })
        .method("lookAt", [](Transform& t, Transform& target) { t.lookAt(target); })
        .method("lookAt", [](Transform& t, Transform& target, const Vector3& up) { t.lookAt(target, up); })
        .method("lookAt", [](Transform& t, const Vector3& point) { t.lookAt(point); })
        .method("lookAt", [](Transform& t, const Vector3& point, const Vector3& up) { t.lookAt(point, up); })
        .method("getSiblingIndex", [](const Transform& t) { return t.getSiblingIndex(); })
        .method("setSiblingIndex", [](Transform& t, int32_t i) { t.setSiblingIndex(i); })
        .method("setAsFirstSibling", [](Transform& t) { t.setAsFirstSibling(); })
        .method("setAsLastSibling", [](Transform& t) { t.setAsLastSibling(); })
        .end();
}
