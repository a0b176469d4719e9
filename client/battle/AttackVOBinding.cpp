// The attack record for the scripts: the three constructors, the pool, target registration,
// callbacks, start and disposal, follow-up hurts and the record's properties. The two
// configuration views it caches stay native.
#include "battle/AttackVO.h"
#include "actors/AnimalPlayer.h"
#include "battle/BattleBindings.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/LuaValueRef.h"
#include "script/ScriptStatics.h"

namespace {

using A = AttackVO;
using Ptr = A::Ptr;
using LRef = std::shared_ptr<luabind::LuaRef>;

// Yields null when the handle is empty or is not a LuaValueRef, so a script argument of another
// kind reaches addLuaCallBack as a null pointer instead of raising an error here. A matching
// handle shares ownership with the one passed in.
A::Ref value(const LRef& r) { return std::dynamic_pointer_cast<luabind::LuaValueRef>(r); }

// The inner block limits the binder's life: the class is closed by end() and the binder destroyed
// before the statics are installed under the same class name.
void bind(luabind::LuaState& st) {
    {
        luabind::ClassBinder<A> b(st, "AttackVO");
        // The three constructors differ in their argument count, so a script call with none, one
        // or two numbers picks its own form.
        b.constructorFunction([] { return std::make_shared<A>(); })
            .constructorFunction([](int32_t scId) { return std::make_shared<A>(scId); })
            .constructorFunction([](int32_t scId, int64_t fId) { return std::make_shared<A>(scId, fId); })
            .function("geAttackVo", &A::geAttackVo)
            .function("returnVo", [](const Ptr& vo) { A::returnVo(vo); });
        ScriptStatics::refProperty(b, "playerMoveToTargetTime", &A::playerMoveToTargetTime);
        ScriptStatics::refProperty(b, "effectMoveToTargetTime", &A::effectMoveToTargetTime);
        // The overloads put the optional section in front, which makes the first number change its
        // meaning. addTargetId(7, 2) takes 7 as the id and 2 as the type, while addTargetId(1, 7,
        // 2) takes 1 as the section. checkIsTarget(1, 7) reads section 1 and id 7, unlike the
        // two-number addTargetId. Keep the parameter order when adding a form, since scripts pass
        // plain numbers and a swap would go unnoticed.
        b.method("clean", &A::clean)
            .method("addTargetId", [](A& a, int64_t id) { a.addTargetId(id); })
            .method("addTargetId", [](A& a, int64_t id, int32_t type) { a.addTargetId(id, type); })
            .method("addTargetId",
                    [](A& a, int32_t section, int64_t id, int32_t type) { a.addTargetId(section, id, type); })
            .method("checkIsTarget", [](const A& a, int64_t id) { return a.checkIsTarget(id); })
            .method("checkIsTarget", [](const A& a, int32_t section, int64_t id) { return a.checkIsTarget(section, id); })
            .method("addLuaCallBack",
                    [](A& a, const LRef& t, const LRef& attacked, const LRef& complete, const LRef& point) {
                        // Each handle is converted on its own, so one unusable callback becomes
                        // null without affecting the others.
                        a.addLuaCallBack(value(t), value(attacked), value(complete), value(point));
                    })
            .method("addLuaCallBack", [](A& a, const LRef& t, const LRef& attacked, const LRef& complete,
                                         const LRef& point, const LRef& shutter) {
                a.addLuaCallBack(value(t), value(attacked), value(complete), value(point), value(shutter));
            })
            .method("start", &A::start)
            .method("dispose", &A::dispose)
            .method("resetTargets", &A::resetTargets)
            .method("showShutterHurtEff", &A::showShutterHurtEff)
            .property("sceneId", &A::sceneId, &A::setSceneId)
            .property("fightId", &A::fightId, &A::setFightId)
            .property("skillId", &A::skillId, &A::setSkillId)
            .property("attackerId", &A::attackerId, &A::setAttackerId)
            .property("bShowScreen", &A::bShowScreen, &A::setBShowScreen)
            .property("releaseFormationType", &A::releaseFormationType, &A::setReleaseFormationType)
            .property("releaseCampPosId", &A::releaseCampPosId, &A::setReleaseCampPosId)
            // Values not above 0 are 1: -inf too.
            .property("speed", &A::speed, [](A& a, luabind::FloatOrNegInf v) { a.setSpeed(v); })
            .property("speedRate", &A::speedRate, [](A& a, luabind::FloatOrNegInf v) { a.setSpeedRate(v); })
            .property("noAttackerUnit", &A::noAttackerUnit)
            .property("targetCount", &A::targetCount)
            .property("attackPlayer", &A::attackPlayer)
            .property("targetPlayer", &A::targetPlayer)
            .end();
    }
    // Uses the same name string as the binder above; the two must change together.
    ScriptStatics::install(st, "AttackVO");
}

}  // namespace

// Nothing is bound at this point: bind is handed over as a function and runs when the registry
// calls it with a Lua state.
void AttackVOBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"AttackVO", {}, bind}); }
