// The animator's controller states advanced in the frame: the "action" value crossing to
// its state, clip lengths, loops, events called by function name on the object's
// components, freezing, handlers that end the object, the controller's bundle form, and
// the fighting actor's play counts and death driven by the clips' own events.
#include <memory>
#include <string>
#include <vector>

#include "actors/AnConst.h"
#include "actors2/FighterFixture.h"
#include "engine/AssetBundle.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "tools/mkbundle/BundleBuilder.h"

namespace {

/// Records the animation events its object receives; may destroy the object on one of them.
class EventLog : public engine::Component {
    ENGINE_COMPONENT(EventLog)
public:
    // The name is logged before the object is destroyed, so the event that ended the object is in
    // the list as well. Nothing of the component is used after the destruction except the return.
    bool callMethod(const std::string& m) override {
        calls.push_back(m);
        if (m == destroyOn) engine::SceneObject::destroyImmediate(sceneObject());
        return true;
    }
    std::vector<std::string> calls;
    std::string destroyOn;
};

/// "wait" loops for 1 s (event "OnStep" at 0 and 0.5); "attack" plays 0.6 s once ("OnAttack"
/// at 0.3, "OnExitAnimation" at its end); "death" 0.5 s once; "action" 0 -> wait, 2 -> attack,
/// 6 -> death.
std::shared_ptr<engine::AnimatorController> controller() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The state "wait7" has neither a clip nor an action value here, so it is a state in name
    // only.
    c->states = {"wait", "attack", "death", "walk", "wait7"};
    c->defaultState = "wait";
    c->stateClips["wait"] = {1.0f, true, {{0, "OnStep"}, {0.5f, "OnStep"}}};
    c->stateClips["attack"] = {0.6f, false, {{0.3f, "OnAttack"}, {0.6f, "OnExitAnimation"}}};
    c->stateClips["death"] = {0.5f, false, {{0.5f, "OnExitAnimation"}}};
    c->stateClips["walk"] = {0.8f, true, {}};
    c->actionStates = {{0, "wait"}, {1, "walk"}, {2, "attack"}, {6, "death"}};
    return c;
}

class AnimatorStates : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        obj = engine::SceneObject::create("animated");
        anim = obj->addComponent<engine::Animator>();
        anim->runtimeAnimatorController = controller();
        // The log sits on the same object as the animator, because events are called by name on
        // the components of that object. The shared pointers of the fixture keep both readable
        // after the object is gone.
        log = obj->addComponent<EventLog>();
    }
    /// Frames of 1/60 s for `seconds`.
    void run(float seconds) {
        // Adding one half before the cut rounds to the nearest frame, so 0.1 s gives 6 frames even
        // if the product falls slightly below 6.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) frame();
    }
    int count(const std::string& m) const {
        int n = 0;
        for (auto& c : log->calls) n += c == m;
        return n;
    }
    std::shared_ptr<engine::SceneObject> obj;
    std::shared_ptr<engine::Animator> anim;
    std::shared_ptr<EventLog> log;
};

// The attack is 0.25 s old at the first check, before its event at 0.3 s, and 0.35 s old at the
// second. Half a second later it has passed its end at 0.6 s. Setting the value it already has
// does not replay a finished clip.
TEST_F(AnimatorStates, TheActionValueCrossesToItsStateWhichFiresItsEventsOnceAndHoldsItsEnd) {
    run(0.1f);
    anim->setInteger("action", 2);
    run(0.25f);
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).state, "attack");
    EXPECT_EQ(count("OnAttack"), 0);
    run(0.1f);
    EXPECT_EQ(count("OnAttack"), 1);
    run(0.5f);
    EXPECT_EQ(count("OnExitAnimation"), 1);
    EXPECT_FLOAT_EQ(anim->getCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "holds its last frame";
    anim->setInteger("action", 2);
    run(0.5f);
    EXPECT_EQ(count("OnExitAnimation"), 1) << "the same value again crosses nowhere";
    anim->setInteger("action", 99);
    run(0.1f);
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).state, "attack") << "a value without state keeps the state";
}

// The normalized time keeps counting across loops, so it reads about 2.1 after two full loops and
// not 0.1.
TEST_F(AnimatorStates, ALoopingStateWrapsAndFiresItsEventsEveryLoopFromItsStart) {
    run(2.1f);
    EXPECT_EQ(count("OnStep"), 5) << "0, 0.5, 1, 1.5 and 2 s";
    EXPECT_EQ(anim->loops(), 2);
    EXPECT_NEAR(anim->getCurrentAnimatorStateInfo(0).normalizedTime, 2.1f, 0.02f);
    // One step may cross many loops without losing an event: the state goes from 2.1 s to 12.35 s,
    // and the multiples of 0.5 s from 0 to 12 make 25 calls in all.
    anim->advance(10.25f);  // one long step
    EXPECT_EQ(count("OnStep"), 25);
}

TEST_F(AnimatorStates, SpeedZeroAnInactiveObjectAndADisabledAnimatorFreezeTheState) {
    anim->play("walk", 0, 0.5f);
    anim->speed = 0;
    run(0.5f);
    EXPECT_FLOAT_EQ(anim->getCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    anim->speed = 2;
    run(0.2f);
    EXPECT_NEAR(anim->getCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 0.02f) << "0.4 s of a 0.8 s clip";
    obj->setActive(false);
    run(0.5f);
    obj->setActive(true);
    anim->setEnabled(false);
    run(0.5f);
    // The walk has no events, so an entry in the log would mean that the animator had slipped back
    // to the waiting state, whose clip calls OnStep.
    EXPECT_EQ(log->calls.size(), 0u);
}

// The step of 1 s covers the events at 0.3 and 0.6 s. The first handler destroys the object, so
// the step has to look again before each further event; OnExitAnimation must not reach a dead
// component.
TEST_F(AnimatorStates, AHandlerThatDestroysTheObjectEndsTheStepAndTheFrameGoesOn) {
    log->destroyOn = "OnAttack";
    anim->play("attack", 0, 0);
    anim->advance(1.0f);  // passes both events; the first ends the object
    EXPECT_EQ(log->calls, std::vector<std::string>{"OnAttack"});
    run(0.5f);
    EXPECT_EQ(log->calls.size(), 1u);
}

// A state given as a plain name gets no clip, one without a name is dropped, and a length of -2
// becomes 0. The first state is the default, as none is named. Events are put in order of time
// with -1 raised to 0, giving OnEarly, OnAttack, OnExitAnimation.
TEST_F(AnimatorStates, ABundledControllerCarriesLengthsLoopsEventsAndTheActionMapAndDropsBadEntries) {
    const std::string manifest = R"({"name":"ctl","assets":[{"name":"ctl","kind":"AnimatorController","properties":{
      "states":["idle",{"name":"attack","length":0.6,"loop":false,
                        "events":[{"time":0.6,"function":"OnExitAnimation"},{"time":0.3,"function":"OnAttack"},
                                  {"time":0.1},{"function":"OnEarly","time":-1}]},
                {"name":"bad","length":-2},{"length":1}],
      "actions":{"0":"idle","2":"attack","x":"idle","3":7,"99999999999":"idle"}}}]})";
    BundleBuilder::Entries files{{"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BundleBuilder::zip(files, bytes, error)) << error;
    auto b = engine::AssetBundle::loadFromMemory(bytes);
    ASSERT_TRUE(b);
    auto c = b->loadAsset<engine::AnimatorController>("ctl");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->states, (std::vector<std::string>{"idle", "attack", "bad"}));
    EXPECT_EQ(c->defaultState, "idle");
    const auto* a = c->clipOf("attack");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->length, 0.6f);
    EXPECT_FALSE(a->loop);
    ASSERT_EQ(a->events.size(), 3u) << "an event without function is dropped";
    EXPECT_EQ(a->events[0].functionName, "OnEarly");
    EXPECT_FLOAT_EQ(a->events[0].time, 0);
    EXPECT_EQ(a->events[1].functionName, "OnAttack");
    EXPECT_FLOAT_EQ(c->clipOf("bad")->length, 0);
    EXPECT_FALSE(c->clipOf("idle"));
    // Three action entries are dropped without failing the load: the key "x" is no number, the
    // value 7 is no state name, and the key 99999999999 does not fit an int.
    EXPECT_EQ(c->actionStates, (std::map<int, std::string>{{0, "idle"}, {2, "attack"}}));
    b->unload(true);
}

// ---- driven actors

class AnimatedFighters : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        // The attack and death clips each end with OnExitAnimation, the event by which the actor
        // learns that a play is over. Without it an attack would not be counted and a death would
        // not finish.
        putBundle("/model/hero2.ab", "hero2", R"({"name":"hero2Ctrl","kind":"AnimatorController","properties":{
          "states":[{"name":"wait","length":1,"events":[]},
                    {"name":"attack","length":0.6,"loop":false,"events":[{"time":0.6,"function":"OnExitAnimation"}]},
                    {"name":"death","length":0.5,"loop":false,"events":[{"time":0.5,"function":"OnExitAnimation"}]}],
          "actions":{"0":"wait","2":"attack","6":"death"}}},
          {"name":"Hero2","kind":"Prefab","properties":{"animator":{"controller":"hero2Ctrl"},
            "children":[{"name":"body","renderer":{"kind":"skinned","materials":["stone"]}}]}})");
    }
    std::shared_ptr<AnimalPlayer> animated(int64_t id) {
        // The scene is opened just once, so a second actor created in the same test joins the
        // first instead of reopening the scene around it.
        if (Scene3DManager::instance()->curShowSceneId() != 1001) openLoaded(1001, 0);
        auto p = fighter(id);
        auto r = rec(p);
        // Source and model are written before the ticks below, since it is during those ticks that
        // the model gets loaded.
        std::dynamic_pointer_cast<FighterRecord>(r)->src = "hero2";
        std::dynamic_pointer_cast<FighterRecord>(r)->model = "Hero2";
        EXPECT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
        return p;
    }
};

// The attack is asked for once, with STAND to follow. After 31 ticks the clip is at about 0.52 s
// of its 0.6 s and the action must still be ATTACK; 12 ticks more carry it past the end. The
// animator gets further ticks to cross back to "wait".
TEST_F(AnimatedFighters, AnAttackPlayedOnceReturnsToStandAtTheEndOfItsClip) {
    auto p = animated(21);
    p->forceUpdate(AnConst::ATTACK, true, 1, AnConst::STAND, false, -1, 0, false);
    tick();
    EXPECT_EQ(p->_avatar->getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0).state, "attack");
    for (int i = 0; i < 30; ++i) tick();  // 0.5 s: not yet at the end
    EXPECT_EQ(p->_curAction, AnConst::ATTACK);
    for (int i = 0; i < 12; ++i) tick();
    EXPECT_EQ(p->_curAction, AnConst::STAND) << "the clip's end event counted the one play";
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(p->_avatar->getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0).state, "wait");
}

// The death clip calls its end event from inside the frame, and the actor removes itself there.
// The second actor shows that the loop over the others survives this.
TEST_F(AnimatedFighters, AnActorRemovedByItsOwnDeathEventLeavesTheFrameAndTheTimerListWorking) {
    auto p = animated(22);
    auto other = animated(23);
    std::weak_ptr<AnimalPlayer> weak = p;
    rec(p)->setHp(0);
    p->updateHealth(0);
    // The test gives up its own pointer so that it does not keep the actor alive through its
    // removal; the weak one is enough for the later check.
    p.reset();
    // The death lasts 0.5 s, so 60 ticks are ample, and the limit keeps a death that does not
    // finish from hanging the test.
    for (int i = 0; i < 60 && ThingUtil::instance()->getThingById(0, -1, 22); ++i) tick();
    EXPECT_FALSE(ThingUtil::instance()->getThingById(0, -1, 22)) << "the end of the death removed it";
    // Another holder may still keep the object for a while, so being disposed counts as well as
    // being freed.
    EXPECT_TRUE(!weak.lock() || weak.lock()->isDisposed());
    const auto before = other->currentPoint();
    other->moveTo(before.x + 100, before.y, before.z, nullptr);
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_NE(other->currentPoint().x, before.x) << "the timer list still ticks the others";
}

}  // namespace
