// Action slots on game time, the animator driver's state numbers by ride state, and the
// animation event forwarder.
#include <memory>
#include <string>
#include <vector>

#include "actors/ActionControl.h"
#include "actors/AnData.h"
#include "actors/AnimationListener.h"
#include "actors/AnimatorControl.h"
#include "actors/AnKind.h"
#include "actors/MpData.h"
#include "actors/ThingPlayer.h"
#include "actors/UsData.h"
#include "battle/BaseEffect.h"
#include "battle/EffectData.h"
#include "battle/EffectPlayAction.h"
#include "engine/Time.h"
#include "views/ViewsFixture.h"

namespace {

/// An actor of kind T that only holds the record (no root, twin or tick).
template <class T>
std::shared_ptr<T> owning(std::shared_ptr<ThingData> record) {
    auto p = std::make_shared<T>();
    // The record stays shared with the test that passed it in, so a later change to its hit points
    // or state bits is what the actor reads next.
    p->_data = std::move(record);
    return p;
}

using ActionControlTest = ViewsFixture;

// The slots are kept in the Lua global timedSlots, so the second script meets the same object
// after game time has passed between the two.
TEST_F(ActionControlTest, SlotsRestrictAbilitiesWhileTheyCount) {
    // A new slot holds 94 (2 + 4 + 8 + 16 + 64), which lacks bits 0, 5 and 7, yet all eight bits
    // are allowed at first: a slot restricts nothing until it is set. The seven flags do not map
    // to bits 1 to 7 in reading order. That would give 219 for slot 3, while the sum is 215, with
    // bit 2 set and bit 3 clear. Five flags are true and six bits come out set, so one bit does
    // not come from a flag.
    lua(R"(
      local c = ActionControl()
      assert(#c.states == 16 and c.states[1].value == 94 and c.states[16].endTime == -1)
      for bit = 0, 7 do assert(c:getCanDoAction(bit), bit) end
      c:setActionState(0, false, false, false, false, false, false, false, -1)
      assert(not c:getCanDoAction(1) and c:isDoingAction(0))
      c:disableActionState(0)
      assert(c:getCanDoAction(1) and not c:isDoingAction(0))
      c:setActionState(3, true, false, true, true, false, true, true, 0.5)
      assert(c.states[4].value == 1 + 2 + 4 + 16 + 64 + 128)
      assert(not c:getCanDoAction(3) and c:getCanDoAction(1))
      timedSlots = c
    )");
    player->runFrames(40);  // 40 frames at 60 per second: well past 0.5 s of game time
    // Expiry is judged by time when an ability is asked for. It does not reset the slot, so
    // isDoingAction(3) still answers true after the 0.5 s. Slot numbers 16 and -1 are ignored with
    // a console message instead of a Lua error, and bit 9 is refused.
    lua(R"(
      local c = timedSlots
      assert(c:getCanDoAction(3) and c:isDoingAction(3), "expired slots count nothing but read active")
      c:setActionState(16, true, true, true, true, true, true, true, -1)
      c:setActionState(-1, true, true, true, true, true, true, true, -1)
      assert(not c:isDoingAction(16) and not c:getCanDoAction(9))
      c:clean()
    )");
    // Two setActionState calls and one isDoingAction call used a bad slot number, which makes
    // three messages; the one bad bit number, 9, is reported with a text of its own.
    EXPECT_EQ(consoleCount("is outside 0-15"), 3u);
    EXPECT_EQ(consoleCount("is outside 0-7"), 1u);
}

TEST_F(ActionControlTest, ADeadOwnerMayDoNothing) {
    auto record = std::make_shared<AnData>();
    record->setHp(10);
    auto owner = owning<ThingPlayer>(record);
    ActionControl c(owner);
    EXPECT_TRUE(c.getCanDoAction(1));
    record->setHp(0);
    for (int bit = 0; bit <= 7; ++bit) EXPECT_FALSE(c.getCanDoAction(bit)) << bit;
    // The record still says 0 hit points here, so the answer can change back only because the
    // control does not keep its owner alive. A strong reference in ActionControl would leave the
    // ability refused.
    owner.reset();
    EXPECT_TRUE(c.getCanDoAction(1));  // the owner is gone: nothing is known dead
}

/// An actor whose ride state and mount a test sets.
class RidingPlayer : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;
    int32_t ride = 0;
    bool mountLoaded = false;
    // Actor and effect can write into this one list, which makes the order between them visible to
    // a test.
    std::vector<std::string> events;
    int32_t getRideState() override { return ride; }
    bool isMountLoaded() override { return mountLoaded; }
    void OnAttack() override { events.push_back("attack"); }
    void OnExitAnimation() override { events.push_back("exit"); }
    void OnIntoAnimation() override { events.push_back("into"); }
    void OnfukongAnimation() override { events.push_back("float"); }
};

/// An effect's action object that writes what it is told into a log.
class LoggingAction : public EffectPlayAction {
public:
    // The log is borrowed, so the list must outlive the action. The test passes the actor's events
    // and declares the actor before the data that holds the action.
    LoggingAction(std::vector<std::string>* log) : EffectPlayAction("fx"), log_(log) {}
    void OnIntoAnimation() override { log_->push_back("effect into"); }
    void OnAttack() override { log_->push_back("effect attack"); }
    void OnfukongAnimation() override { log_->push_back("effect float"); }
    void OnExitAnimation() override { log_->push_back("effect exit"); }

private:
    std::vector<std::string>* log_;
};

/// An effect shown on a model a test gives it.
class ShownEffect : public BaseEffect {
public:
    using BaseEffect::BaseEffect;
    void showOn(std::shared_ptr<engine::SceneObject> model) {
        // The model has to be set first: AddAnimationListener takes no argument and puts its
        // listener on the effect's current model.
        _avatar = std::move(model);
        AddAnimationListener();
    }
};

class AnimatorControlTest : public ::testing::Test {
protected:
    // Singletons left by an earlier test are dropped before the body runs, so that their state
    // does not carry over into it.
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override {
        // Scene objects go while the singletons still exist; the other order would let an object's
        // release run after them.
        engine::SceneObject::destroyAllRoots();
        engine::Singletons::destroyAll();
    }
    std::shared_ptr<engine::SceneObject> withAnimator(const std::string& name) {
        auto o = engine::SceneObject::create(name);
        auto a = o->addComponent<engine::Animator>();
        a->runtimeAnimatorController = std::make_shared<engine::AnimatorController>();
        a->runtimeAnimatorController->states = {"wait", "walk", "wait7", "attack"};
        return o;
    }
    static int action(const std::shared_ptr<engine::SceneObject>& o) {
        // Reads what the animator holds, which need not be what the driver last asked for: a test
        // may write the parameter itself.
        return o->getComponent<engine::Animator>()->getInteger(AnimatorControl::PARAM);
    }
};

TEST_F(AnimatorControlTest, StateNumbersFollowTheRideState) {
    auto record = std::make_shared<UsData>();
    record->setKind(AnKind::USER);
    auto actor = owning<RidingPlayer>(record);
    auto model = withAnimator("model");
    auto mount = withAnimator("mount");
    AnimatorControl c(model, actor);
    EXPECT_FALSE(model->getComponent<engine::Animator>()->applyRootMotion);
    // The rows fill these members by position, so a new member in the middle would shift the
    // values that follow it in the table.
    struct Case {
        int ride;
        bool loaded, fight;
        int32_t addAct, comount, act, expected;
    };
    // Ride states 2, 3 and 4 add 20000, 30000 and 40000, state 2 only with a loaded mount; states
    // 0, 1 and 7 add nothing. Fighting adds 4000 to action 1 in state 2 (20000 + 4000 + 1 = 24001)
    // and to action 0 in state 4, but not to action 2. In state 1 action 1 becomes 0 while 2 stays
    // 2. An extra action of 3 turns 0 into 3, and -1 counts as none. A comount of 5 lifts 30002 to
    // 30009.
    const Case cases[] = {
        {0, false, false, 3, 0, 0, 3},        {0, false, false, -1, 0, 0, 0},     {1, false, false, 0, 0, 1, 0},
        {1, false, false, 0, 0, 2, 2},        {2, true, false, 0, 0, 1, 20001},   {2, true, true, 0, 0, 1, 24001},
        {2, true, true, 0, 0, 2, 20002},      {2, false, false, 0, 0, 1, 1},      {3, false, false, 0, 5, 2, 30009},
        {3, false, false, 0, 0, 2, 30002},    {4, false, true, 0, 0, 0, 44000},   {4, false, false, 0, 0, 0, 40000},
        {7, false, false, 0, 0, 5, 5},
        // a script's action at the integer's end stays there whatever the offset
        {0, false, false, 3, 0, 2147483647, 2147483647}, {2, true, false, 0, 0, 2147483647, 2147483647},
        {3, false, false, 0, 0, 2147483647, 2147483647}, {4, false, false, 0, 0, 2147483647, 2147483647},
    };
    // The mount is attached for the whole table, so the row with ride state 2 and loaded false
    // shows that isMountLoaded decides the offset, not the attached object.
    c.SetMount(mount);
    for (const Case& k : cases) {
        actor->ride = k.ride;
        actor->mountLoaded = k.loaded;
        // State bit 0 is the one the driver takes for fighting.
        record->curState->setState(0, k.fight);
        record->comountConfigId = k.comount;
        // The extra action stays in the driver from row to row, so it is set again each time along
        // with the ride, fight and comount values.
        c.setAddAct(k.addAct);
        // In the last four rows a plain sum such as 2147483647 + 20000 would overflow int32_t,
        // which is undefined for signed integers, so the driver has to guard the addition before
        // making it, not after.
        c.SetAction(k.act, true);
        EXPECT_EQ(action(model), k.expected) << "ride " << k.ride << " action " << k.act;
        EXPECT_EQ(c.roleAction, k.expected);
    }
    // the mount gets the plain action, outside ride state 1
    actor->ride = 2;
    // mountLoaded is still false from the last row, and the mount is driven all the same.
    c.SetAction(2, true);
    EXPECT_EQ(action(mount), 2);
}

TEST_F(AnimatorControlTest, ParametersAreWrittenOnlyWhenTheNumberChanges) {
    auto record = std::make_shared<ThingData>();
    auto actor = owning<RidingPlayer>(record);
    auto model = withAnimator("model");
    AnimatorControl c(model, actor);
    auto anim = model->getComponent<engine::Animator>();
    c.SetAction(1, false, true);
    EXPECT_EQ(anim->plays.back().state, "wait");  // state numbers up to 9999 reset to "wait"
    size_t plays = anim->plays.size();
    // 77 is written behind the driver's back. The repeated SetAction must leave it there, which
    // works only if the driver compares with the number it remembers, not with the animator's
    // parameter.
    anim->setInteger(AnimatorControl::PARAM, 77);
    c.SetAction(1, false, true);
    EXPECT_EQ(action(model), 77);
    EXPECT_EQ(anim->plays.size(), plays);
    for (int32_t n : {8000, 8001, 8002, 8003}) {
        c.SetActionState(n, false, -1, 0);
        bool wait7 = !anim->plays.empty() && anim->plays.back().state == "wait7";
        EXPECT_EQ(wait7, n == 8001 || n == 8002) << n;
        // Without the clearing, a wait7 played for 8002 could still be last in the list when 8003
        // is checked.
        anim->plays.clear();
    }
    c.SetActionState(10001, true, -1, 0);
    EXPECT_EQ(anim->plays.back().state, "walk");
    // a UI actor stands in its wait action
    struct UiRecord : ThingData {
        int32_t uiWaitAct() override { return 7; }
    };
    auto ui = owning<RidingPlayer>(std::make_shared<UiRecord>());
    ui->data()->IsUI = true;
    AnimatorControl uc(withAnimator("ui"), ui);
    uc.setAddAct(2);
    // Action 0 is replaced by the record's wait action 7, and the extra action 2 is added on top,
    // giving 9.
    uc.SetAction(0);
    EXPECT_EQ(uc.roleAction, 9);
}

TEST_F(AnimatorControlTest, ResumeFreezeSpeedAndLegacyClips) {
    auto model = withAnimator("model");
    auto weapon = withAnimator("weapon");
    // A null actor is allowed: the number then goes to the animators as given, with no ride state
    // or record to change it.
    AnimatorControl c(model, nullptr);
    auto anim = model->getComponent<engine::Animator>();
    c.SetWeapon(0, weapon);
    // The state hash and the rate 0.25 name the point to resume from. The driver keeps them for
    // the two getters, and the weapon gets the same action number as the model.
    c.SetAction(4, false, false, engine::Animator::fullPathHashOf("attack"), 0.25f);
    EXPECT_EQ(action(model), 4);
    EXPECT_EQ(action(weapon), 4);
    EXPECT_EQ(c.getMainAnimatorPlayPath(), engine::Animator::fullPathHashOf("attack"));
    EXPECT_FLOAT_EQ(c.getMainAnimatorPlayRate(), 0.25f);
    c.setAniSpeed(1.5f);
    EXPECT_FLOAT_EQ(anim->speed, 1.5f);
    EXPECT_FLOAT_EQ(weapon->getComponent<engine::Animator>()->speed, 1.5f);
    // Freezing replaces the speed 1.5 with 0 and moves the parameter from 4 to 1, with walk as the
    // state last played.
    c.stopAt(engine::Animator::fullPathHashOf("walk"), 0.5f);
    EXPECT_EQ(action(model), 1);
    EXPECT_FLOAT_EQ(anim->speed, 0.0f);
    EXPECT_EQ(anim->plays.back().state, "walk");
    // After clean the driver no longer reaches the model, so its parameter keeps the 1 from stopAt
    // and the rate reads 0.
    c.clean();
    c.SetAction(2, true);  // nothing left to drive
    EXPECT_EQ(action(model), 1);
    EXPECT_EQ(c.getMainAnimatorPlayRate(), 0.0f);

    // An object with an Animation and no Animator is driven by clip name: the play request samples
    // the clip once and starts it, and the stop request ends it without another sample.
    auto legacy = engine::SceneObject::create("legacy");
    auto clips = legacy->addComponent<engine::Animation>();
    clips->clips = {"idle"};
    AnimatorControl lc(legacy, nullptr);
    lc.setAnimationState("idle", true, false);
    EXPECT_EQ(clips->samples, 1);
    EXPECT_TRUE(clips->isPlaying("idle"));
    lc.setAnimationState("idle", false, true);
    EXPECT_FALSE(clips->isPlaying());
    lc.setAnimationState("", true, false);
    EXPECT_EQ(clips->samples, 1);
}

TEST_F(AnimatorControlTest, ListenerForwardsClipEventsToItsOwners) {
    auto model = withAnimator("model");
    auto listener = model->addComponent<AnimationListener>();
    std::vector<std::string> got;
    listener->sign = "s1";
    // The sign is optional; a dash in the list would mean that the event came without one.
    listener->onExitCallBackStr = [&](const std::optional<std::string>& s) { got.push_back(s.value_or("-")); };
    auto anim = model->getComponent<engine::Animator>();
    // No actor is attached yet, so the exit callback has to work without one.
    EXPECT_TRUE(anim->fireEvent("OnExitAnimation"));
    EXPECT_EQ(got, std::vector<std::string>{"s1"});
    auto actor = owning<RidingPlayer>(std::make_shared<ThingData>());
    listener->player = actor;
    listener->onAttackCallBack = [&] { got.push_back("attack cb"); };
    EXPECT_TRUE(anim->fireEvent("OnAttack"));
    // OnAcitonEnd arrives as an exit, at the actor as well as at the callback, hence the second
    // s1. The name dunpa is accepted but adds nothing to either list, and an unknown name returns
    // false.
    EXPECT_TRUE(anim->fireEvent("OnAcitonEnd"));
    EXPECT_TRUE(anim->fireEvent("dunpa"));
    EXPECT_FALSE(anim->fireEvent("NoSuchEvent"));
    EXPECT_EQ(actor->events, (std::vector<std::string>{"attack", "exit"}));
    EXPECT_EQ(got, (std::vector<std::string>{"s1", "attack cb", "s1"}));
    // After OnDispose and the loss of the actor the event name is still accepted, yet the list
    // stays at three entries: the attack callback is not called again.
    EXPECT_TRUE(anim->fireEvent("OnDispose"));
    actor.reset();
    EXPECT_TRUE(anim->fireEvent("OnAttack"));
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(AnimatorControlTest, ListenerTellsTheActorThenTheEffectOfEveryEventUntilTheEffectEnds) {
    auto model = withAnimator("fx");
    auto old = model->addComponent<AnimationListener>();
    auto actor = owning<RidingPlayer>(std::make_shared<ThingData>());
    auto data = std::make_shared<EffectData>();
    data->actVo = std::make_shared<LoggingAction>(&actor->events);
    auto effect = std::make_shared<ShownEffect>(data);
    effect->showOn(model);
    // Fetched again after showOn, because the listener added above is no longer the model's; the
    // actor has to be set on this one.
    auto listener = model->getComponent<AnimationListener>();
    ASSERT_TRUE(listener);
    EXPECT_NE(listener, old) << "the model's listener was replaced";
    EXPECT_EQ(listener->effect.get(), effect.get());
    listener->player = actor;
    auto anim = model->getComponent<engine::Animator>();
    for (const char* e : {"OnIntoAnimation", "OnfukongAnimation", "OnAttack", "OnAcitonEnd"})
        EXPECT_TRUE(anim->fireEvent(e)) << e;
    EXPECT_EQ(actor->events, (std::vector<std::string>{"into", "effect into", "float", "effect float", "attack",
                                                       "effect attack", "exit", "effect exit"}));
    actor->events.clear();
    // The actor is still alive and was set on the listener, so an empty list means that the
    // cleaning cut off the actor too, not just the effect.
    effect.reset();  // its release cleans the listener: nobody is told any more
    EXPECT_TRUE(anim->fireEvent("OnIntoAnimation"));
    EXPECT_TRUE(actor->events.empty());
    // An owner that ends without cleaning the listener is skipped, not called.
    auto other = std::make_shared<ShownEffect>(data);
    // This effect skips showOn, so its end does not clean the listener. The reference must turn
    // null by itself; a raw pointer here would dangle.
    listener->effect = other.get();
    listener->player = actor;
    other.reset();
    EXPECT_FALSE(listener->effect.get());
    EXPECT_TRUE(anim->fireEvent("OnAttack"));
    EXPECT_EQ(actor->events, std::vector<std::string>{"attack"});
}

}  // namespace
