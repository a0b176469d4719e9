// The stand-alone effect model for the scripts: both constructors, loading, parents,
// placement, speed, camera and callbacks with every form, and the state it reports.
#include "battle/BattleBindings.h"
#include "battle/EffectItem.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"

namespace {

using E = EffectItem;
using Obj = std::shared_ptr<engine::SceneObject>;
using Ref = E::Ref;

// Several bindings go through lambdas instead of member pointers for two reasons. A pointer to an
// overloaded member such as setThingHangPath is ambiguous, and a member pointer carries no default
// arguments, so each shorter form a script may call is registered separately under the same name.
// The string getters return copies, because a lambda with a deduced return type drops the
// reference.
void bind(luabind::LuaState& st) {
    // hasCamera is the only property with a setter. Position, scale and rotation are exposed as
    // read-only components, so a script changes them through setLocation, setScale and setRot,
    // which take all three values at once. The animation event methods are not bound; a script
    // receives those events through the functions it gives to setLuaCallBack.
    luabind::ClassBinder<E> b(st, "EffectItem");
    // Both forms build the item with make_shared, so scripts hold it by shared pointer.
    b.constructorFunction([] { return std::make_shared<E>(); })
        .constructorFunction([](const Obj& parent) { return std::make_shared<E>(parent); })
        .method("setUrl", &E::setUrl)
        .method("setParent", &E::setParent)
        .method("setThingParent", &E::setThingParent)
        .method("setSceneParent", &E::setSceneParent)
        .method("setThingHangPath",
                [](E& e, int32_t sceneId, int64_t fightId, int64_t roleId) {
                    // Three arguments select the member overload that has no hang path.
                    return e.setThingHangPath(sceneId, fightId, roleId);
                })
        .method("setThingHangPath",
                [](E& e, int32_t sceneId, int64_t fightId, int64_t roleId, const std::string& hangPath) {
                    // Spells out true, the header's default for isAvatar; if that default changes,
                    // this line has to change with it.
                    return e.setThingHangPath(sceneId, fightId, roleId, hangPath, true);
                })
        .method("setThingHangPath",
                [](E& e, int32_t sceneId, int64_t fightId, int64_t roleId, const std::string& hangPath,
                   bool isAvatar) { return e.setThingHangPath(sceneId, fightId, roleId, hangPath, isAvatar); })
        .method("setLocation", &E::setLocation)
        .method("setScale", &E::setScale)
        .method("setRot", &E::setRot)
        .method("setLookAt", &E::setLookAt)
        .method("calInverseTransformPoint", &E::calInverseTransformPoint)
        .method("setLuaCallBack", [](E& e, const Ref& t, const Ref& loaded) { e.setLuaCallBack(t, loaded); })
        .method("setLuaCallBack",
                [](E& e, const Ref& t, const Ref& loaded, const Ref& attack) { e.setLuaCallBack(t, loaded, attack); })
        .method("setLuaCallBack", [](E& e, const Ref& t, const Ref& loaded, const Ref& attack,
                                     const Ref& exit) { e.setLuaCallBack(t, loaded, attack, exit); })
        .method("setPlaySpeed", &E::setPlaySpeed)
        .method("clearRes", &E::clearRes)
        .method("clean", &E::clean)
        .method("dispose", &E::dispose)
        .property("hasCamera", &E::hasCamera, &E::setHasCamera)
        .property("isEmpty", &E::isEmpty)
        .property("filePath", [](const E& e) { return e.filePath(); })
        .property("modelName", [](const E& e) { return e.modelName(); })
        .property("posx", [](const E& e) { return e.position().x; })
        .property("posy", [](const E& e) { return e.position().y; })
        .property("posz", [](const E& e) { return e.position().z; })
        .property("scax", [](const E& e) { return e.scaVec().x; })
        .property("scay", [](const E& e) { return e.scaVec().y; })
        .property("scaz", [](const E& e) { return e.scaVec().z; })
        .property("rotx", [](const E& e) { return e.rotVec().x; })
        .property("roty", [](const E& e) { return e.rotVec().y; })
        .property("rotz", [](const E& e) { return e.rotVec().z; })
        .property("parent", [](const E& e) { return e.parent(); })
        .property("parentTf", [](const E& e) { return e.parentTf(); })
        .property("avatar", [](const E& e) { return e.avatar(); })
        .end();
}

}  // namespace

// Only queues the entry; bind runs when the registry calls it. The name matches the one given to
// ClassBinder.
void EffectItemBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"EffectItem", {}, bind}); }
