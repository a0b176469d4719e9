// The mounted actor for the scripts: the ride state, its attachments and the night light of
// the mount, on top of the bound fighting actor (whose load, tick, facing and disposal
// members reach this kind's own steps).
#include <memory>

#include "actors/ActorsBindings.h"
#include "actors/MountPlayer.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"

namespace {

void bind(luabind::LuaState& st) {
    using M = MountPlayer;
    luabind::ClassInfo::of<M>().isDestroyed = [](const void* p) { return static_cast<const M*>(p)->isDisposed(); };
    luabind::ClassBinder<M, AnimalPlayer>(st, "MountPlayer")
        .constructorFunction([] { return ThingPlayer::create<M>(); })
        .constructorFunction([](std::shared_ptr<engine::SceneObject> parent) {
            return ThingPlayer::create<M>(std::move(parent));
        })
        .property("stateCanChange", &M::stateCanChange)
        .property("mpData", [](const M& m) { return m.mpData(); })
        .method("initWeapons", &M::initWeapons)
        .method("initPutOn", &M::initPutOn)
        .method("checkDaytimeOrLight", &M::checkDaytimeOrLight)
        .method("setState", [](M& m, std::shared_ptr<ActionState> s, bool force) { m.setState(s, force); })
        .method("getRideState", [](M& m) { return m.getRideState(); })
        .method("isMountLoaded", [](M& m) { return m.isMountLoaded(); })
        .end();
}

}  // namespace

void MountPlayerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"MountPlayer", {}, bind}); }
