// The fighting actor for the scripts: movement, rush, knock-up, health, shield, buffs, death
// and activation on top of the bound actor base. Overloads are chosen by the number of
// arguments; a path is a list of engine vectors (logic units).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorsBindings.h"
#include "actors/AnimalPlayer.h"
#include "actors/NpcPlayer.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/EngineValues.h"

namespace {

using A = AnimalPlayer;
using Act = std::shared_ptr<ArriveActionVo>;
using OptPath = std::optional<std::vector<engine::Vector3>>;
using engine::Vector3;

// A nil path stays null, while an empty script list becomes an empty path that is not null, so
// walking can tell the two apart. The list is copied into a new shared one on each call because
// walking keeps the list it receives as the walked path; two actors sent along the same points
// therefore never share one.
A::PathPtr pathOf(const OptPath& p) { return p ? std::make_shared<A::Path>(*p) : nullptr; }

// The short addOneBuff forms fix the layer count at 1, so the meaning of the second argument
// depends on how many are passed: addOneBuff(7, 2) adds one layer with finish round 2, but
// addOneBuff(7, 2, 5, true) adds two layers with finish round 5. The two forms of showBuffEff, and
// the two-argument forms of removeEffect, have equal counts and differ only in the argument's
// type.
void bindAnimalPlayer(luabind::LuaState& st) {
    // A script can still hold an actor after its disposal, so the answer comes from the actor's
    // own flag and not from the pointer. The cast from void* is unchecked: the pointer must have
    // been made from an A.
    luabind::ClassInfo::of<A>().isDestroyed = [](const void* p) { return static_cast<const A*>(p)->isDisposed(); };
    // Several properties run code when read. Reading ac creates the action table if there is none
    // yet, and removeDeadTime and canBeSelected call the virtual methods each time, so a
    // subclass's override answers. Properties given one function have no setter here.
    luabind::ClassBinder<A, ThingPlayer>(st, "AnimalPlayer")
        .constructorFunction([] { return ThingPlayer::create<A>(); })
        .constructorFunction([](std::shared_ptr<engine::SceneObject> parent) {
            // The parent arrives by value and is moved on, so this lambda keeps no reference to it
            // after the call.
            return ThingPlayer::create<A>(std::move(parent));
        })
        .property(
            "ac", [](A& a) { return a.ac(); }, [](A& a, std::shared_ptr<ActionControl> v) { a.setAc(std::move(v)); })
        .property("anData", [](const A& a) { return a.anData(); })
        .property(
            "actionVo", [](const A& a) { return a.actionVo(); }, [](A& a, Act v) { a.setActionVo(v); })
        .property("removeDeadTime", [](A& a) { return a.removeDeadTime(); })
        .property("canBeSelected", [](A& a) { return a.canBeSelected(); })
        .method("initBody", [](A& a) { a.initBody(); })
        .method("getRushTargetPoint", [](const A& a) { return a.getRushTargetPoint(); })
        .method("setArriveStopState", &A::setArriveStopState)
        .method("Rush", [](A& a, int32_t action, bool showEffect) { a.Rush(action, showEffect); })
        .method("Rush", [](A& a, const Vector3& target, int32_t action, bool chageDir,
                           bool showEffect) { a.Rush(target, action, chageDir, showEffect); })
        .method("stopRush", &A::stopRush)
        // A knock-up shorter than the shortest one is ignored, so -inf is ignored too.
        .method("blowFly", [](A& a, luabind::FloatOrNegInf flyTime, int32_t action,
                              float flyHeight) { a.blowFly(flyTime, action, flyHeight); })
        .method("moveTo", [](A& a, float x, float y, float z, Act act) { return a.moveTo(x, y, z, act); })
        .method("walking", [](A& a, OptPath paths, Act act) { return a.walking(pathOf(paths), act); })
        .method("cancelFlyAndRushActions", [](A& a) { a.cancelFlyAndRushActions(); })
        .method("clearAction", &A::clearAction)
        .method("stopMove", [](A& a, bool isNow) { a.stopMove(isNow); })
        .method("stopMove", [](A& a, bool isNow, bool resetStopTime) { a.stopMove(isNow, resetStopTime); })
        .method("stopMove", [](A& a, bool isNow, bool resetStopTime, bool resetAct) {
            // The shorter forms pass true for whatever is left out: stopMove(false, false) runs as
            // (false, false, true). A script that wants resetAct off must give all three
            // arguments.
            a.stopMove(isNow, resetStopTime, resetAct);
        })
        .method("setShadowState", &A::setShadowState)
        .method("playFirework", &A::playFirework)
        .method("cancelFirework", &A::cancelFirework)
        .method("doFirework", &A::doFirework)
        .method("attack", [](A& a, std::any vo) { a.attack(vo); })
        .method("showInjuryAction", [](A& a) { a.showInjuryAction(); })
        .method("showInjuryAction", [](A& a, bool flash) { a.showInjuryAction(flash); })
        .method("updateHealth", [](A& a, int64_t h) { a.updateHealth(h); })
        .method("updateMaxHudun", [](A& a, int64_t v) { a.updateMaxHudun(v); })
        .method("updateHudun", [](A& a, int64_t v) { a.updateHudun(v); })
        .method("updateHealthChange",
                [](A& a, int32_t t, int64_t c, int64_t h) { return a.updateHealthChange(t, c, h); })
        .method("updateHealthChange",
                [](A& a, int32_t t, int64_t c, int64_t h, bool flash) { return a.updateHealthChange(t, c, h, flash); })
        .method("updateHealthChange",
                [](A& a, int32_t t, int64_t c, int64_t h, bool flash, bool text) {
                    // The shorter forms end up here with flash false and text true, so text can be
                    // turned off only with all five arguments. All three reach the same virtual
                    // method, and an override of it covers every form.
                    return a.updateHealthChange(t, c, h, flash, text);
                })
        .method("showBuffText", [](A& a, int32_t id) { return a.showBuffText(id); })
        .method("showStateText",
                [](A& a, int32_t num, std::optional<std::string> text, std::optional<std::string> atlas,
                   std::optional<std::string> sprite, int32_t type, int32_t source) {
                    // The C++ side takes string references, which can't be null, so nil is turned
                    // into an empty string; the actor can't tell nil from "". The hung-effect
                    // methods below treat a nil id the same way.
                    return a.showStateText(num, text.value_or(""), atlas.value_or(""), sprite.value_or(""), type,
                                           source);
                })
        .method("removeOneBuff", [](A& a, int32_t id) { a.removeOneBuff(id, std::nullopt); })
        .method("removeOneBuff", [](A& a, int32_t id, int32_t num) { a.removeOneBuff(id, num); })
        .method("addOneBuff", [](A& a, int32_t id, int32_t round) { a.addOneBuff(id, 1, round, true, false); })
        .method("addOneBuff",
                [](A& a, int32_t id, int32_t round, bool hanger) { a.addOneBuff(id, 1, round, hanger, false); })
        .method("addOneBuff", [](A& a, int32_t id, int32_t num, int32_t round,
                                 bool hanger) { a.addOneBuff(id, num, round, hanger, false); })
        .method("addOneBuff", [](A& a, int32_t id, int32_t num, int32_t round, bool hanger,
                                 bool dead) { a.addOneBuff(id, num, round, hanger, dead); })
        .method("resetBuffDataList", [](A& a) { a.resetBuffDataList(); })
        .method("addTemporaryBuff", [](A& a, int32_t id, int32_t round) { a.addTemporaryBuff(id, round); })
        .method("addTemporaryBuff",
                [](A& a, int32_t id, int32_t round, bool hanger) { a.addTemporaryBuff(id, round, hanger); })
        .method("addTemporaryBuff", [](A& a, int32_t id, int32_t round, bool hanger,
                                       bool dead) { a.addTemporaryBuff(id, round, hanger, dead); })
        .method("updateBuff", [](A& a, bool reset) { a.updateBuff(reset); })
        .method("checkIsSpecialBuffType", &A::checkIsSpecialBuffType)
        // hung effects
        .method("addHangerEffect",
                [](A& a, int32_t type, std::optional<std::string> id) { a.addHangerEffect(type, id.value_or("")); })
        .method("hasHangerEffect",
                [](A& a, int32_t type, std::optional<std::string> id) { return a.hasHangerEffect(type, id.value_or("")); })
        .method("showHideEffect", [](A& a, int32_t type, std::optional<std::string> id,
                                     bool value) { a.showHideEffect(type, id.value_or(""), value); })
        .method("removeEffect",
                [](A& a, int32_t type, std::optional<std::string> id) { a.removeEffect(type, id.value_or("")); })
        .method("removeEffect",
                [](A& a, int32_t type, std::vector<std::string> keep) { a.removeEffect(type, "", &keep); })
        .method("removeEffect",
                [](A& a, int32_t type, std::optional<std::string> id, std::optional<std::vector<std::string>> keep) {
                    // A nil list is passed as a null pointer, an empty one as a pointer to an
                    // empty list. The pointer refers to this lambda's own argument, so
                    // removeEffect must not keep it after returning. As an example,
                    // removeEffect(1, nil, {"a"}) makes the same call as removeEffect(1, {"a"}):
                    // type 1, empty id, one id in the list.
                    a.removeEffect(type, id.value_or(""), keep ? &*keep : nullptr);
                })
        .method("showBuffEff", [](A& a, int32_t buffId) { a.showBuffEff(buffId); })
        .method("showBuffEff", [](A& a, const std::string& hangerId) { a.showBuffEff(hangerId); })
        .method("removeBuffEff", [](A& a, const std::string& hangerId) { a.removeBuffEff(hangerId); })
        .end();
}

// Only what NpcPlayer adds is bound here. The methods bound for AnimalPlayer call through a
// reference to the base, so virtual ones run NpcPlayer's overrides without being bound again.
void bindNpcPlayer(luabind::LuaState& st) {
    using N = NpcPlayer;
    // The void pointer carries no type, so this class needs its own function that casts to N, not
    // the one set for the base.
    luabind::ClassInfo::of<N>().isDestroyed = [](const void* p) { return static_cast<const N*>(p)->isDisposed(); };
    luabind::ClassBinder<N, A>(st, "NpcPlayer")
        .constructorFunction([] { return ThingPlayer::create<N>(); })
        .property(
            "taskEffect", [](const N& n) { return n.taskEffect(); }, [](N& n, int32_t v) { n.setTaskEffect(v); })
        .method("checkDaytimeOrLight", &N::checkDaytimeOrLight)
        .method("playSelectedSound", &N::playSelectedSound)
        .end();
}

void bind(luabind::LuaState& st) {
    // The base is bound first because the NpcPlayer binder names it as its base class.
    bindAnimalPlayer(st);
    bindNpcPlayer(st);
}

}  // namespace

// This only hands bind over and doesn't call it. The one entry, named AnimalPlayer, covers
// NpcPlayer too.
void AnimalPlayerBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"AnimalPlayer", {}, bind}); }
