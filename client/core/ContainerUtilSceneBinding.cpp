// ContainerUtil's forms that take or give scene objects and transforms. Where an operation
// takes a transform, the scripts may pass the transform or its scene object.
#include "core/ContainerUtil.h"
#include "luabind/ModuleBinder.h"
#include "script/engine/EngineBindings.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using Ptr = std::shared_ptr<SceneObject>;

// Reduces a transform to its scene object, so both script forms reach the same ContainerUtil
// function. A null transform becomes a null object, which the functions called with it test for.
SceneObject* objectOf(Transform* t) { return t ? t->sceneObject() : nullptr; }
// Both kinds of parent give the script a transform as the search result. A miss goes on as a null
// component instead of being dereferenced.
std::any transformOf(const Ptr& o) { return EngineBindings::boundComponent(o ? &o->transform() : nullptr); }
}  // namespace

// Adds the scene-object forms to the table ContainerUtil. A name registered several times stands
// for one form per argument list, and lambdas pick the C++ overload, since the bare address of an
// overloaded function would be ambiguous.
void EngineBindings::bindContainerUtilScene(luabind::LuaState& st) {
    using C = ContainerUtil;
    luabind::ModuleBinder m(st, "ContainerUtil");
    m.function("getContainer", [](const std::string& n) { return C::getContainer(n); });
    m.function("getContainer", [](const std::string& n, bool bSave) { return C::getContainer(n, bSave); });
    m.function("getContainer",
               [](const std::string& n, SceneObject* parent, bool bSave) { return C::getContainer(n, parent, bSave); });
    // A null transform arrives as a null parent, for which a missing object is created as a scene
    // root.
    m.function("getContainer", [](const std::string& n, Transform* parent, bool bSave) {
        return C::getContainer(n, objectOf(parent), bSave);
    });
    // Without a flag this form saves what it finds, while getContainer without a flag does not:
    // their defaults are true and false.
    m.function("getContainerTran", [](const std::string& n, SceneObject* t) { return C::getContainerTran(n, t); });
    m.function("getContainerTran",
               [](const std::string& n, Transform* t) { return C::getContainerTran(n, objectOf(t)); });
    m.function("getContainerTran",
               [](const std::string& n, SceneObject* t, bool bSave) { return C::getContainerTran(n, t, bSave); });
    m.function("getContainerTran", [](const std::string& n, Transform* t, bool bSave) {
        return C::getContainerTran(n, objectOf(t), bSave);
    });
    using Setter = bool (*)(const std::string&, SceneObject*, int32_t, int32_t, int32_t, bool);
    // The three setters share one signature, so the loop can register a scene-object form and a
    // transform form for each, six registrations in all.
    const std::pair<const char*, Setter> setters[] = {{"setContainerTranPos", &C::setContainerTranPos},
                                                      {"setContainerTranRot", &C::setContainerTranRot},
                                                      {"setContainerTranSca", &C::setContainerTranSca}};
    for (const auto& [name, setter] : setters) {
        const Setter set = setter;  // a copy the lambdas can capture
        // The pointer is captured by value because the registered function is called after this
        // loop and its array are gone.
        m.function(name, [set](const std::string& n, SceneObject* t, int32_t x, int32_t y, int32_t z, bool bSave) {
            return set(n, t, x, y, z, bSave);
        });
        m.function(name, [set](const std::string& n, Transform* t, int32_t x, int32_t y, int32_t z, bool bSave) {
            return set(n, objectOf(t), x, y, z, bSave);
        });
    }
    // The forms with two arguments leave ignoreStr at its empty default, so no subtree is skipped.
    m.function("findBoneTransform", [](Transform* parent, const std::string& bone) {
        return transformOf(C::findBoneTransform(objectOf(parent), bone));
    });
    m.function("findBoneTransform", [](SceneObject* parent, const std::string& bone) {
        return transformOf(C::findBoneTransform(parent, bone));
    });
    // An empty ignore searches just as the form with two arguments does.
    m.function("findBoneTransform", [](Transform* parent, const std::string& bone, std::optional<std::string> ignore) {
        return transformOf(C::findBoneTransform(objectOf(parent), bone, ignore));
    });
    m.function("findBoneTransform",
               [](SceneObject* parent, const std::string& bone, std::optional<std::string> ignore) {
                   return transformOf(C::findBoneTransform(parent, bone, ignore));
               });
    m.function("genName", [](SceneObject* go, std::optional<std::string> stop) { return C::genName(go, stop); });
    // A null transform reaches genName as a null object, and the result is then an empty optional
    // instead of a path.
    m.function("genName",
               [](Transform* go, std::optional<std::string> stop) { return C::genName(objectOf(go), stop); });
}
