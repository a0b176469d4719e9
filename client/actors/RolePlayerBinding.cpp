// The players' actors for the scripts: every player's actor and the local role with its moves,
// path reports and stops, and the path report record posted with "PLAYER_MOVE". Arrive actions
// come from the registry's "...AndMoveFun" forms; a script passes nil for none.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorsBindings.h"
#include "actors/BlockPlayerMove.h"
#include "actors/RolePlayer.h"
#include "actors/UsData.h"
#include "actors/UserPlayer.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"

namespace {

using Obj = std::shared_ptr<engine::SceneObject>;
using Act = std::shared_ptr<ArriveActionVo>;
using engine::Vector3;

// Installs a destroyed test on T's class record that answers from the object's own isDisposed().
// The pointer arrives untyped and the static_cast checks nothing, so it has to point at a T.
template <class T>
void markDisposable() {
    luabind::ClassInfo::of<T>().isDestroyed = [](const void* p) { return static_cast<const T*>(p)->isDisposed(); };
}

// The quoted names are the keys scripts use, so "lsatX" and its neighbours can't be respelled here
// without changing the scripts that read or fill a report.
void bindBlockPlayerMove(luabind::LuaState& st) {
    using C = BlockPlayerMove;
    luabind::ClassBinder<C>(st, "BlockPlayerMove")
        .constructor<>()
        .property("pointArr", &C::pointArr)
        .property("toward", &C::toward)
        .property("isEnd", &C::isEnd)
        .property("lsatX", &C::lsatX)
        .property("lsatY", &C::lsatY)
        .property("lsatZ", &C::lsatZ)
        .end();
}

// Both constructors go through ThingPlayer::create instead of a plain constructor, once without
// and once with a parent. usData has a getter only, so scripts can read it but not replace it.
void bindUserPlayer(luabind::LuaState& st) {
    using C = UserPlayer;
    markDisposable<C>();
    luabind::ClassBinder<C, MountPlayer>(st, "UserPlayer")
        .constructorFunction([] { return ThingPlayer::create<C>(); })
        .constructorFunction([](Obj parent) { return ThingPlayer::create<C>(std::move(parent)); })
        .method("revive", [](C& c) { c.revive(); })
        .method("frameScript", [](C& c, float dt) { c.frameScript(dt); })
        .method("setFaQiActionStandState", &C::setFaQiActionStandState)
        .method("canAngry", &C::canAngry)
        .method("startCollectState", &C::startCollectState)
        .method("cancelCollectState", &C::cancelCollectState)
        .method("dispose", [](C& c) { c.dispose(); })
        .property("jumpingToMap", &C::jumpingToMap)
        .property("usData", [](const C& c) { return c.usData(); })
        .end();
}

// Overloaded names are bound through lambdas because a bare &C::moveTo or &C::stopMove would be
// ambiguous. The one- and two-flag stopMove calls resolve to overloads brought in from UserPlayer,
// as the three-flag override has no default arguments.
void bindRolePlayer(luabind::LuaState& st) {
    using C = RolePlayer;
    markDisposable<C>();
    // SEND_PATH_LEN looks like an instance property but reads and writes the static, so setting it
    // through one role changes it for every role until the next construction loads it from the
    // config again.
    luabind::ClassBinder<C, UserPlayer>(st, "RolePlayer")
        .constructorFunction([] { return ThingPlayer::create<C>(); })
        .constructorFunction([](Obj parent) { return ThingPlayer::create<C>(std::move(parent)); })
        .method("dispose", [](C& c) { c.dispose(); })
        .method("frameScript", [](C& c, float dt) { c.frameScript(dt); })
        .method("onPlayThunderStrikeEffect", &C::onPlayThunderStrikeEffect)
        .method("revive", [](C& c) { c.revive(); })
        .method("rotateAroundOrigin", &C::rotateAroundOrigin)
        .method("setPosPoint", [](C& c, float x, float y, float z, bool toLand) { c.setPosPoint(x, y, z, toLand); })
        .method("moveTo", [](C& c, const Vector3& target, Act act) { return c.moveTo(target, act); })
        .method("moveTo", [](C& c, std::shared_ptr<ThingPlayer> obj, Act act) {
            // An empty actor pointer must not be dereferenced; it gives (0, 0, 0), the same answer
            // moveTo gives when nothing moves.
            return obj ? c.moveTo(*obj, act) : Vector3{0, 0, 0};
        })
        .method("rushTo", [](C& c, const Vector3& target, int32_t cellIndex, Act act,
                             bool showEffect) { c.rushTo(target, cellIndex, act, showEffect); })
        .method("sendCurPointToServer", &C::sendCurPointToServer)
        .method("stopMove", [](C& c, bool isNow) { c.stopMove(isNow); })
        .method("stopMove", [](C& c, bool isNow, bool resetStopTime) { c.stopMove(isNow, resetStopTime); })
        .method("stopMove", [](C& c, bool isNow, bool resetStopTime, bool resetAct) {
            c.stopMove(isNow, resetStopTime, resetAct);
        })
        .method("roleCanMove", &C::roleCanMove)
        .property(
            "SEND_PATH_LEN", [](const C&) { return C::SEND_PATH_LEN; }, [](C&, float v) { C::SEND_PATH_LEN = v; })
        .property("SEND_PATH_INTERVAL", &C::SEND_PATH_INTERVAL)
        .property("JOY_SEND_PATH_LEN", &C::JOY_SEND_PATH_LEN)
        .property("stopMoveTime", &C::stopMoveTime)
        .end();
}

// UserPlayer is registered ahead of RolePlayer, which names it as its base; keep that order when
// adding classes.
void bind(luabind::LuaState& st) {
    bindBlockPlayerMove(st);
    bindUserPlayer(st);
    bindRolePlayer(st);
}

}  // namespace

// Takes no LuaState: bind is handed over as a function and receives the state as its argument when
// it is called.
void RolePlayerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"RolePlayer", {}, bind}); }
