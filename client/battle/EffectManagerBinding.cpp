// The effect scheduler for the scripts: `EffectManager.getInstance()` with the contact list,
// every form of `playActionEffect` and `playActionEffectDir` (and the form that queues a
// record), the clearing calls and the speed pass; and the play record `EffectData` that a
// script-controlled effect's table receives, with its fields.
#include <optional>
#include <vector>

#include "battle/BattleBindings.h"
#include "battle/EffectData.h"
#include "battle/EffectManager.h"
#include "battle/EffectPlayAction.h"
#include "engine/SceneObject.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"

namespace {

using M = EffectManager;
using D = EffectData;
using Obj = std::shared_ptr<engine::SceneObject>;
using Act = std::shared_ptr<EffectPlayAction>;
using List = std::optional<std::vector<int64_t>>;

// Copies the script's list into a shared vector of its own, as the argument is just a reference
// held for the call. An absent list stays a null pointer while an empty one becomes an empty
// vector, so the manager can tell the two apart.
M::Targets targets(const List& l) { return l ? std::make_shared<std::vector<int64_t>>(*l) : nullptr; }

// Apart from the record form, each playActionEffect and playActionEffectDir lambda ends in one
// nineteen-argument native call, ordered s, f, e, px, py, pz, parent, self, target, spd, speed,
// rate, act, dir, startPos, endPos, targets, ft, camp. What a form's script arguments leave out is
// filled with fixed values: null for parent, act and targets, 0 for position, target, dir and
// formation slots, -1 for spd, speed, rate, ft and camp. Many neighbours are plain numbers, so a
// swapped pair would still compile.
void bindManager(luabind::LuaState& st) {
    luabind::ClassBinder<M> b(st, "EffectManager");
    b.singleton(&M::getInstance);
    b.method("getEffContactTime",
             [](M& m, const std::string& effId, int32_t count) { return m.getEffContactTime(effId, count); })
        .method("addEffectContactTargetId", &M::addEffectContactTargetId)
        .method("playActionEffectContact", &M::playActionEffectContact);
    // Every form of the request, most specific first within one argument count.
    b.method("playActionEffect", [](M& m, const std::shared_ptr<D>& record) { m.playActionEffect(record); })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz, int64_t self,
                   float speed, float rate, const List& list) {
                    // Ten script arguments: the target is 0 because this form takes its targets as
                    // a list. The -1 before speed is the spd slot, a separate value that this form
                    // doesn't offer.
                    m.playActionEffect(s, f, e, px, py, pz, nullptr, self, 0, -1, speed, rate, nullptr, 0, 0, 0,
                                       targets(list), -1, -1);
                })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz, int64_t self,
                   float speed, float rate, const List& list, int32_t ft, int32_t camp) {
                    // Twelve arguments: the ten of the form above plus ft and camp, which take the
                    // place of the closing -1, -1.
                    m.playActionEffect(s, f, e, px, py, pz, nullptr, self, 0, -1, speed, rate, nullptr, 0, 0, 0,
                                       targets(list), ft, camp);
                })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int64_t self, int64_t target) {
                    // Five arguments, with no position, so 0, 0, 0 goes in its place; spd, speed
                    // and rate are all -1.
                    m.playActionEffect(s, f, e, 0, 0, 0, nullptr, self, target, -1, -1, -1, nullptr, 0, 0, 0, nullptr,
                                       -1, -1);
                })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz, int64_t self,
                   int64_t target, const Act& act, int32_t startPos, int32_t endPos) {
                    // Eleven arguments, a count shared with the form that takes parent and spd.
                    // The two first differ at the seventh argument: the integer self here, the
                    // scene object parent there.
                    m.playActionEffect(s, f, e, px, py, pz, nullptr, self, target, -1, -1, -1, act, 0, startPos,
                                       endPos, nullptr, -1, -1);
                })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz, int64_t self,
                   int64_t target, const Act& act, int32_t startPos, int32_t endPos, int32_t ft, int32_t camp) {
                    // The form above with ft and camp added, thirteen arguments; dir is still
                    // fixed at 0 between act and startPos.
                    m.playActionEffect(s, f, e, px, py, pz, nullptr, self, target, -1, -1, -1, act, 0, startPos,
                                       endPos, nullptr, ft, camp);
                })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz,
                   const Obj& parent, int64_t self, int64_t target, float spd, const Act& act) {
                    // The script's one float is spd, not speed: speed and rate stay at -1.
                    m.playActionEffect(s, f, e, px, py, pz, parent, self, target, spd, -1, -1, act, 0, 0, 0, nullptr,
                                       -1, -1);
                })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz,
                   const Obj& parent, int64_t self, int64_t target, float spd, const Act& act, float dir,
                   int32_t startPos, int32_t endPos) {
                    // Fourteen arguments: dir, startPos and endPos follow act, as in the native
                    // order, and replace the three zeros of the eleven-argument call.
                    m.playActionEffect(s, f, e, px, py, pz, parent, self, target, spd, -1, -1, act, dir, startPos,
                                       endPos, nullptr, -1, -1);
                })
        .method("playActionEffect",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz,
                   const Obj& parent, int64_t self, int64_t target, float spd, float speed, float rate,
                   const Act& act, float dir, int32_t startPos, int32_t endPos, const List& list, int32_t ft,
                   int32_t camp) {
                    // Nineteen arguments, one for each native parameter; the list alone is
                    // converted on the way. A script that needs a mix no shorter form offers can
                    // use this one and pass the fill-in values itself, such as -1 for ft and camp.
                    m.playActionEffect(s, f, e, px, py, pz, parent, self, target, spd, speed, rate, act, dir, startPos,
                                       endPos, targets(list), ft, camp);
                });
    b.method("playActionEffectDir",
             [](M& m, int32_t s, int64_t f, const std::string& e, int64_t self, int64_t target, float dir) {
                 // The separate name exists on the script side alone: the call goes to the same
                 // native playActionEffect. It differs from the five-argument form in one slot,
                 // where dir replaces the 0 after the null act.
                 m.playActionEffect(s, f, e, 0, 0, 0, nullptr, self, target, -1, -1, -1, nullptr, dir, 0, 0, nullptr,
                                    -1, -1);
             })
        .method("playActionEffectDir",
                [](M& m, int32_t s, int64_t f, const std::string& e, int64_t self, int64_t target, float dir,
                   int32_t startPos, int32_t endPos) {
                    // Eight arguments: the formation slots are given too, while position and act
                    // are still left out.
                    m.playActionEffect(s, f, e, 0, 0, 0, nullptr, self, target, -1, -1, -1, nullptr, dir, startPos,
                                       endPos, nullptr, -1, -1);
                })
        .method("playActionEffectDir",
                [](M& m, int32_t s, int64_t f, const std::string& e, int64_t self, int64_t target, float dir,
                   int32_t startPos, int32_t endPos, int32_t ft, int32_t camp) {
                    // Ten arguments, the eight above plus ft and camp.
                    m.playActionEffect(s, f, e, 0, 0, 0, nullptr, self, target, -1, -1, -1, nullptr, dir, startPos,
                                       endPos, nullptr, ft, camp);
                })
        .method("playActionEffectDir",
                [](M& m, int32_t s, int64_t f, const std::string& e, int32_t px, int32_t py, int32_t pz, int64_t self,
                   int64_t target, const Act& act, float dir, int32_t startPos, int32_t endPos, int32_t ft,
                   int32_t camp) {
                    // Fourteen arguments: the thirteen-argument playActionEffect with dir inserted
                    // after act. Under the plain name, fourteen arguments already mean the form
                    // with parent and spd.
                    m.playActionEffect(s, f, e, px, py, pz, nullptr, self, target, -1, -1, -1, act, dir, startPos,
                                       endPos, nullptr, ft, camp);
                });
    b.method("checkDisposeEffect", &M::checkDisposeEffect)
        .method("checkDisposeEffectByRId", &M::checkDisposeEffectByRId)
        .method("updateEffPlaySpeed", &M::updateEffPlaySpeed)
        .end();
}

// Binds the record's fields by member pointer. This is the type that the one-argument
// playActionEffect takes as a shared pointer, so the fields set here are what that form hands to
// the manager.
void bindData(luabind::LuaState& st) {
    luabind::ClassBinder<D> b(st, "EffectData");
    b.property("sceneId", &D::sceneId)
        .property("fightId", &D::fightId)
        .property("selfRoleId", &D::selfRoleId)
        .property("targetRoleId", &D::targetRoleId)
        .property("effectId", &D::effectId)
        .property("posx", &D::posx)
        .property("posy", &D::posy)
        .property("posz", &D::posz)
        .property("spd", &D::spd)
        // A countdown at or below 0 plays at once, a life time at or below 0 is the row's: -inf
        // is either.
        .propertyAs<luabind::FloatOrNegInf>("time", &D::time)
        .propertyAs<luabind::FloatOrNegInf>("effTime", &D::effTime)
        .property("dir", &D::dir)
        .property("startFormationPos", &D::startFormationPos)
        .property("endFormationPos", &D::endFormationPos)
        .end();
}

}  // namespace

// Binds nothing itself: both functions are handed over with their class names for the registry to
// call. EffectData is queued ahead of EffectManager, whose record form takes it.
void EffectManagerBinding::queue(luabind::BindingRegistry& reg) {
    reg.enqueue({"EffectData", {}, bindData});
    reg.enqueue({"EffectManager", {}, bindManager});
}
