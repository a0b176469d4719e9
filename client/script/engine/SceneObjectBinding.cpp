/*
 * Gives scripts the scene object: creating, finding and destroying objects, walking the hierarchy
 * and fetching components. Other scene objects are returned directly, while transforms and
 * components pass through boundComponent(), so that a script gets them as the class that has their
 * members.
 */
#include <any>
#include <string>

#include "engine/SceneObject.h"
#include "luabind/ClassBinder.h"
#include "script/engine/EngineBindings.h"

namespace {
using engine::SceneObject;

/// A component by type name, as the object of its own bound class; nil for other kinds.
/// "Transform" finds the object's transform of whatever kind, as the engine does.
std::any componentOf(SceneObject& o, const std::string& typeName) {
    // On an object whose transform is a RectTransform, asking for "Transform" therefore yields an
    // object of the RectTransform class.
    if (typeName == engine::Transform::kTypeName) return EngineBindings::boundComponent(&o.transform());
    // What getComponent() returns lives until the end of this statement, long enough for
    // boundComponent() to take its own shared reference from the raw pointer. A component that
    // isn't found comes through as null and gives an empty value.
    return EngineBindings::boundComponent(o.getComponent(typeName).get());
}
}  // namespace

void EngineBindings::bindSceneObject(luabind::LuaState& st) {
    // The constructors differ by count: a name alone, or a name and a parent. Calls that act on an
    // object as an argument, such as destroy and setParent, take a pointer, which can carry null,
    // while methods get their own object by reference. Active state, parent and children have
    // getters only; scripts change them through setActive and setParent, which leaves the
    // propagation to the engine object.
    luabind::ClassBinder<SceneObject>(st, "SceneObject")
        .constructorFunction([](const std::string& name) { return SceneObject::create(name); })
        .constructorFunction(
            [](const std::string& name, SceneObject* parent) { return SceneObject::create(name, parent); })
        .function("find", [](const std::string& nameOrPath) { return SceneObject::find(nameOrPath); })
        .function("destroy", [](SceneObject* o) { SceneObject::destroy(o); })
        .function("destroyImmediate", [](SceneObject* o) { SceneObject::destroyImmediate(o); })
        .property(
            "name", [](const SceneObject& o) { return o.name(); },
            [](SceneObject& o, const std::string& n) { o.setName(n); })
        .property(
            "layer", [](const SceneObject& o) { return o.layer(); }, [](SceneObject& o, int32_t l) { o.setLayer(l); })
        .property("activeSelf", [](const SceneObject& o) { return o.activeSelf(); })
        .property("activeInHierarchy", [](const SceneObject& o) { return o.activeInHierarchy(); })
        .property("instanceId", [](const SceneObject& o) { return o.instanceId(); })
        .property("transform", [](SceneObject& o) { return EngineBindings::boundComponent(&o.transform()); })
        .property("parent", [](const SceneObject& o) { return o.parent(); })
        .property("childCount", [](const SceneObject& o) { return o.childCount(); })
        .method("setActive", [](SceneObject& o, bool on) { o.setActive(on); })
        .method("setParent", [](SceneObject& o, SceneObject* parent) { o.setParent(parent); })
        .method("getChild", [](const SceneObject& o, int32_t i) { return o.child(i); })
        .method("findChild", [](const SceneObject& o, const std::string& path) { return o.findChild(path); })
        .method("getComponent", componentOf)
        .end();
}
