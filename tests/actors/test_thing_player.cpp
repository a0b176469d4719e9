// The actor base on a shown scene: its twin, root naming, model load and release by
// visibility, facing and turns, the action chain, and what a disposed actor ignores.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "actors/ActorFixture.h"
#include "actors/AnData.h"
#include "actors/AnimatorControl.h"
#include "battle/EffectData.h"
#include "battle/EffectManager.h"
#include "battle/TextTweenManager.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Renderer.h"
#include "luabind/LuaError.h"
#include "luabind/Stack.h"
#include "resources/LoadManager.h"
#include "scene/camera/CameraControl.h"
#include "script/BodilyConfigData.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "support/HostScript.h"

namespace {

using ThingPlayerTest = ActorFixture;

/// A play the actor casts in the scene, queued to start in 100 s.
std::shared_ptr<EffectData> queuePlayOf(int32_t sceneId, int64_t roleId) {
    // The scene and role ids tie the play to its caster, which lets the tests see it dropped or
    // given a new speed along with the actor. They are filled in before the play is queued, and
    // the 100 s delay keeps it waiting for the whole test.
    auto* effects = EffectManager::getInstance();
    auto play = effects->createEffectData();
    play->sceneId = sceneId;
    play->selfRoleId = roleId;
    play->time = 100;
    effects->playActionEffect(play);
    return play;
}

/// A fighting record whose side and place a test sets.
class PlacedRecord : public ModelRecord {
public:
    // ThingData drops writes to its formation fields and reads 0, so the getters are overridden to
    // give a record a side and a place.
    int32_t side = 0, place = 0;
    int32_t formationType() const override { return side; }
    int32_t formationPos() const override { return place; }
};

// Side and place are added to the root's name only when both are non-zero: 2 and 3 give
// "1001_2_3", while 0 and 3 give plain "1001". Reading twinCalls also empties the log, so the
// second read in each round holds just the calls made by dispose.
TEST_F(ThingPlayerTest, TheTwinHearsConstructionAndTheRootIsNamedAfterRoleSideAndPlace) {
    struct Case {
        int32_t side, place;
        const char* name;
    } cases[] = {{2, 3, "1001_2_3"}, {0, 3, "1001"}, {2, 0, "1001"}};
    for (const auto& c : cases) {
        auto r = std::make_shared<PlacedRecord>();
        r->side = c.side;
        r->place = c.place;
        auto p = actor(1001, 1001, 0, r);
        EXPECT_EQ(p->_root->name(), c.name);
        EXPECT_EQ(twinCalls(), "setPlayer,initData()");
        p->dispose();
        EXPECT_EQ(twinCalls(), "hideName(),dispose()");
    }
    // The key joins both numbers even when the second is 0, unlike the root's name.
    EXPECT_EQ(ThingUtil::key(1001, 0), "1001_0");
}

// Visibility drives loading from the tick: no test line calls loadBody here. Hiding the scene must
// take away the avatar, its animation control and the actor's queued plays, and showing it again
// must bring back the same model instance.
TEST_F(ThingPlayerTest, AShownActorLoadsItsModelAndReleasesItWhenItsSceneIsHidden) {
    openLoaded(1003);  // an immortal scene: hidden, not destroyed, when another is shown
    auto p = actor(7, 1003);
    // A _loadState of 3 goes with a live avatar and 0 means released. The value 1 is less clear,
    // since it is seen both while a load is pending and after one that ended without a model.
    // Loading takes several ticks, hence the polling.
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    ASSERT_TRUE(engine::alive(p->_avatar));
    EXPECT_EQ(p->_avatar->name(), "7");
    EXPECT_EQ(p->_avatar->parent(), p->_root.get());
    EXPECT_TRUE(p->animationControl());
    EXPECT_NE(twinCalls().find("loadBodyComplete()"), std::string::npos);
    // This handle is kept to compare with the avatar that returns later, because p->_avatar is
    // emptied on release.
    auto avatar = p->_avatar;
    // A queued play cast by the actor goes with its model.
    auto play = queuePlayOf(1003, 7);
    openLoaded(1001);  // 1003 leaves the screen
    tick();
    EXPECT_EQ(p->_loadState, 0);
    EXPECT_FALSE(p->_avatar);
    EXPECT_FALSE(p->animationControl());
    // The log is copied into a string since reading it clears it, and the failure message needs
    // the same text.
    const auto calls = twinCalls();
    EXPECT_NE(calls.find("clearRes()"), std::string::npos) << calls;
    EXPECT_TRUE(EffectManager::getInstance()->collectDataList().empty());
    openLoaded(1003);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    EXPECT_EQ(p->_avatar, avatar) << "the pooled instance comes back";
}

// An empty source still has to end in loadBodyComplete, or the twin would wait for a model that
// never comes. The state stays at 1 because no avatar exists.
TEST_F(ThingPlayerTest, WithoutAModelTheTwinIsToldAtOnceAndNothingIsRequested) {
    openLoaded(1001);
    auto r = std::make_shared<ModelRecord>();
    r->src.clear();
    auto p = actor(8, 1001, 0, r);
    // This read throws away the calls made during construction, so the exact comparison below
    // covers the tick alone.
    twinCalls();
    tick();
    EXPECT_EQ(p->_loadState, 1);
    EXPECT_EQ(twinCalls(), "hideName(),loadBodyComplete()");
    EXPECT_FALSE(p->loadBody()) << "the same (empty) url";
}

// loadBody compares the record's url with the last one it was asked for and returns false when
// they match, even though nothing has finished loading. resetBodyUrl forgets that url, so the same
// model can be requested again. The url is built from the record's source: hero1 becomes
// "/model/hero1.ab".
TEST_F(ThingPlayerTest, TheSameUrlLoadsOnceAndResetBodyUrlLoadsAgain) {
    auto p = actor(9);  // scene 1001 not shown: nothing loads by itself
    EXPECT_TRUE(p->loadBody());
    EXPECT_FALSE(p->loadBody());
    p->resetBodyUrl();
    EXPECT_TRUE(p->loadBody());
    EXPECT_EQ(p->_bodyUrl.value_or(""), "/model/hero1.ab");
}

// The first actor belongs to scene 1003 but loads while 1001 is on screen, thanks to mustShow. The
// second follows its scene, 1001.
TEST_F(ThingPlayerTest, MustShowLoadsAnywhereAndTheSwitchedOffCameraFreezesVisibility) {
    auto r = std::make_shared<ModelRecord>();
    r->mustShow = true;
    auto anywhere = actor(10, 1003, 0, r);
    auto shown = actor(11);
    openLoaded(1001);
    ASSERT_TRUE(tickUntil([&] { return anywhere->_loadState == 3 && shown->_loadState == 3; }));
    // With the camera off, visibility is not acted on. Showing 1003 should cost the second actor
    // its model, but that waits until the camera is back on, and then a single tick is enough.
    CameraControl::Instance()->setCameraEnable(false);
    openLoaded(1003);
    // Several ticks give a release the chance to happen before its absence is checked.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(shown->_loadState, 3) << "camera off: nothing released";
    CameraControl::Instance()->setCameraEnable(true);
    tick();
    EXPECT_EQ(shown->_loadState, 0);
    EXPECT_EQ(anywhere->_loadState, 3) << "mustShow is never released by visibility";
}

// Changing the model in mid-animation must not restart the animation. loadBody notes the running
// state and its time, and both are applied to the new animator once the new model has loaded.
TEST_F(ThingPlayerTest, ANewUrlWhileShownResumesTheOldStateAndTime) {
    // The new controller has a walk state too, which is needed because the state is found again by
    // the hash of its name.
    putBundle("/model/hero2.ab", "hero2", R"({"name":"states","kind":"AnimatorController","properties":{
      "states":["idle","walk"]}},{"name":"Hero2","kind":"Prefab","properties":{"animator":{"controller":"states"}}})");
    openLoaded(1001);
    auto r = std::make_shared<ModelRecord>();
    auto p = actor(12, 1001, 0, r);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    auto anim = p->_avatar->getComponent<engine::Animator>();
    // The third argument is normalized time, so 0.4 means 40 percent of the way through the state.
    anim->play("walk", 0, 0.4f);
    r->src = "hero2";
    r->model = "Hero2";
    ASSERT_TRUE(p->loadBody());
    // The time and hash are checked straight after loadBody, before any tick: they must be taken
    // from the old animator before the new model replaces it.
    EXPECT_FLOAT_EQ(p->_actPlayTime, 0.4f);
    EXPECT_EQ(p->_actNameHash, engine::Animator::fullPathHashOf("walk"));
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    auto info = p->_avatar->getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.fullPathHash, engine::Animator::fullPathHashOf("walk"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.4f);
}

// Two failures that must leave no avatar: a bundle that arrives but has no prefab of the wanted
// name, and a source whose ".." leads out of the model folder. The second is refused by its path
// and leaves a line in the error log.
TEST_F(ThingPlayerTest, BrokenModelsAndRefusedPathsEndWithoutAModel) {
    putBundle("/model/empty.ab", "empty", R"({"name":"Other","kind":"Prefab","properties":{}})");
    openLoaded(1001);
    auto missing = std::make_shared<ModelRecord>();
    missing->src = "empty";  // the bundle lacks "Hero1"
    auto a = actor(13, 1001, 0, missing);
    auto refused = std::make_shared<ModelRecord>();
    refused->src = "../secret";
    auto b = actor(14, 1001, 0, refused);
    // A failed load has no final state to wait for, so a fixed number of rounds gives both
    // requests time to finish.
    for (int i = 0; i < 60; ++i) {
        engine::WebRequests::waitForActivity(5);
        tick();
    }
    EXPECT_FALSE(a->_avatar);
    EXPECT_NE(a->_loadState, 3);
    EXPECT_FALSE(b->_avatar);
    EXPECT_EQ(b->_loadState, 1) << "a refused path is a failed load";
    EXPECT_TRUE(errorLogged("refused model bundle path /model/../secret.ab"));
}

// The actor is disposed while its load is still pending, as the state of 1 after one tick shows.
// The result that arrives afterwards must not create an avatar or root for it.
TEST_F(ThingPlayerTest, ADisposedActorIgnoresItsLoadAndReadsAsDestroyed) {
    openLoaded(1001);
    auto p = actor(15);
    tick();
    ASSERT_EQ(p->_loadState, 1);
    lua("function keep(x) kept = x end");
    // The script keeps its own reference, so the object outlives dispose. Its members must then
    // read as nil, which is how scripts notice a destroyed actor.
    LuaManager::getInstance()->lua->callGlobal<void>("keep", p);
    // A text count is stored for role 15 so that the empty dictionary at the end proves dispose
    // removed it.
    TextTweenManager::getInstance()->setEffCountByIdAndType(0, 15, 1, 1);
    p->dispose();
    // These rounds let the pending load deliver its result to the disposed actor.
    for (int i = 0; i < 60; ++i) {
        engine::WebRequests::waitForActivity(5);
        tick();
    }
    EXPECT_FALSE(p->_avatar);
    EXPECT_FALSE(p->_root);
    EXPECT_TRUE(luaValue<bool>("kept.loadState == nil"));
    EXPECT_TRUE(TextTweenManager::getInstance()->roleTextEffCountDic.empty()) << "the texts' counts were cleared";
}

// From 170 to -170 the short way is 20 degrees through 180. The first step gives 170 + 14 = 184,
// stored as -176. The 6 degrees that remain are less than a full step, so the second lands exactly
// on -170.
TEST_F(ThingPlayerTest, ATimedTurnStepsFourteenDegreesThroughTheShortWay) {
    auto p = actor(16);
    p->setDirection(170);
    p->setDir(-170, true);
    std::vector<float> seen{p->direction()};
    for (float dt : {0.5f, 0.001f}) {  // the step does not depend on dt
        p->frameScript(dt);
        seen.push_back(p->direction());
    }
    EXPECT_EQ(seen, (std::vector<float>{170, -176, -170}));
    // Targets are brought into the range of half a turn either way: 540 - 360 = 180.
    p->setDir(540, true);
    EXPECT_EQ(p->_targetDir, 180);
    p->faceTarget(engine::Vector3{4, 0, 0}, false);
    EXPECT_EQ(p->_targetDir, 180) << "4 units away: nothing";
}

// An exit event that comes right after an action starts may belong to the animation before it, so
// it is ignored during the first 0.1 s. At 0.05 s action 2 and its play count stay, and at 0.15 s
// the count ends at -1 and the actor returns to action 0.
TEST_F(ThingPlayerTest, TheEndOfAnActionCountsOnlyAfterATenthOfASecond) {
    openLoaded(1001);
    auto p = actor(17);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    p->setAction(2, "", 1, false, 0, "", false);
    clock.advance(0.05);
    p->OnExitAnimation();
    EXPECT_EQ(p->_curAction, 2) << "too early to count";
    EXPECT_EQ(p->_playTime, 1);
    clock.advance(0.1);
    p->OnExitAnimation();
    EXPECT_EQ(p->_curAction, 0);
    EXPECT_EQ(p->_playTime, -1);
    // The actor hands out its record as the base type, and the dead flag belongs to the test's own
    // class. It is the same shared record, so the change reaches the actor at once.
    auto r = std::dynamic_pointer_cast<ModelRecord>(p->data());
    r->dead = true;
    p->setAction(2, "", -1, false, 0, "", false);
    EXPECT_EQ(p->_curAction, 0) << "dead actors accept only death";
    p->setAction(6, "", -1, false, 0, "", false);
    EXPECT_EQ(p->_curAction, 6);
}

// Covers what a live model shows from one tick to the next: position in a fight, the flash and
// gray values of its material, and where fight texts go.
TEST_F(ThingPlayerTest, InAFightTheActorNeverLandsAndFlashesEndOnTheTick) {
    openLoaded(1001);
    auto p = actor(18, 1001, 0);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    // The 3 places this actor in a fight, where its height must be kept and not dropped to the
    // ground. Points are in hundredths of a scene unit, so (100, 250, 300) shows at (1, 2.5, 3).
    auto fighter = actor(19, 1001, 3);
    fighter->setPosPoint(100, 250, 300, true);
    EXPECT_EQ(fighter->currentShowPoint(), (engine::Vector3{1, 2.5f, 3}));
    auto body = p->_avatar->findChild("body")->getComponent<engine::SkinnedMeshRenderer>();
    p->doFlash(0.1f, 1);
    EXPECT_FLOAT_EQ(body->material()->getFloat("_wirte"), 1);
    p->doFlash(0.1f, 1);
    // The flash lasts 0.1 s, but the material changes back only when a tick runs after that time.
    // Moving the clock by itself would leave it at 1.
    clock.advance(0.2);
    tick();
    EXPECT_FLOAT_EQ(body->material()->getFloat("_wirte"), 0);
    p->resetFlashCool();
    p->doFlash(0.1f, 1);
    EXPECT_FLOAT_EQ(body->material()->getFloat("_wirte"), 1) << "the cool-down was reset";
    p->setGray(true);
    EXPECT_FLOAT_EQ(body->material()->getFloat("_StatueDegree"), 1);
    // Fight texts go inside the twin's container when it has one, else beside the actor.
    p->addFightText(-30, "", "", "", 1, 0);
    // The script finds this actor's twin by role id and gives it a container, so the text added
    // before takes the path without one and the text added after takes the path with one.
    lua(R"(function setFly(obj)
      for _, t in ipairs(allTwins) do if t.player.data.roleId == 18 then t.fightFlyContainer = obj end end
    end)");
    auto fly = engine::SceneObject::create("fly");
    LuaManager::getInstance()->lua->callGlobal<void>("setFly", fly);
    p->addFightText(-40, "", "", "", 1, 0);
    EXPECT_TRUE(TextTweenManager::getInstance()->delayList.empty()) << "a source without a style queues nothing";
}

// The picking box comes from the bodily record stored under the model's source name. If a value in
// use is not finite, both centre and size fall back to the defaults, even when only one was bad,
// and a line is logged. If a flag is not 1, just that half takes its default and nothing is
// logged.
TEST_F(ThingPlayerTest, ThePickingBoxChecksTheBodilyValuesItUsesAndFallsBackToTheDefaultBox) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const engine::Vector3 dc = BodilyConfigStruct::DEFAULT_CENTER, ds = BodilyConfigStruct::DEFAULT_SIZE;
    struct Case {
        const char* what;
        int32_t hasCenter, hasSize;
        engine::Vector3 center, size;
        engine::Vector3 wantCenter, wantSize;
        bool logged;
    } cases[] = {
        {"stored", 1, 1, {0, 1, 0}, {2, 3, 4}, {0, 1, 0}, {2, 3, 4}, false},
        {"NaN centre", 1, 1, {0, nan, 0}, {2, 3, 4}, dc, ds, true},
        {"infinite size", 1, 1, {0, 1, 0}, {2, -inf, 4}, dc, ds, true},
        // Values behind a flag other than 1 are not used, so they are not checked.
        {"unused centre", 2, 1, {nan, inf, nan}, {2, 3, 4}, dc, {2, 3, 4}, false},
        {"unused size", 1, 0, {0, 1, 0}, {inf, inf, inf}, {0, 1, 0}, ds, false},
    };
    openLoaded(1001);
    int64_t id = 500;
    // The log is not cleared between cases, so this is a running total. The NaN case brings it to
    // 1 and then 3 after the script's two reads, the infinite size to 4 and then 6, and the last
    // two cases leave it at 6.
    size_t lines = 0;
    const std::string logLine = "bodily record of \"hero1\" is not finite";
    for (const Case& c : cases) {
        auto table = std::make_shared<BodilyConfigData>();
        auto box = std::make_shared<BodilyConfigStruct>();
        box->hasCenter = c.hasCenter;
        box->hasSize = c.hasSize;
        box->setCenter(c.center);
        box->setSize(c.size);
        table->configs["hero1"] = box;
        // The table must be in place before the actor is made, because the box is built from it
        // when the model loads.
        ConfigManager::getInstance()->configs["bodily"] = table;

        auto r = std::make_shared<ModelRecord>();
        // The box is wanted only for an actor that can be clicked, and the wait below would never
        // end well without one.
        r->setCanBeClick(true);
        auto p = actor(++id, 1001, 0, r);
        ASSERT_TRUE(tickUntil([&] { return engine::alive(p->_avatar) && p->_avatar->getComponent<engine::BoxCollider>(); }))
            << c.what;
        auto collider = p->_avatar->getComponent<engine::BoxCollider>();
        EXPECT_EQ(collider->center(), c.wantCenter) << c.what;
        EXPECT_EQ(collider->size(), c.wantSize) << c.what;
        if (c.logged) ++lines;
        EXPECT_EQ(std::count_if(OutLog::mWriteTxt().begin(), OutLog::mWriteTxt().end(),
                                [&](const std::string& l) { return l.find(logLine) != std::string::npos; }),
                  static_cast<std::ptrdiff_t>(lines))
            << c.what << ": one line where the box fell back";
        // Scripts asking for the picking box get the same box (and the same line each).
        char want[128];
        // Lua's %g prints numbers as C's does, so both sides can be compared as text.
        std::snprintf(want, sizeof want, "%g %g %g / %g %g %g", c.wantCenter.x, c.wantCenter.y, c.wantCenter.z,
                      c.wantSize.x, c.wantSize.y, c.wantSize.z);
        EXPECT_EQ(luaValue<std::string>("(function() local s, m = ThingUtil.getBodilySize('hero1'), "
                                        "ThingUtil.getBodilyCenter('hero1') return "
                                        "string.format('%g %g %g / %g %g %g', m.x, m.y, m.z, s.x, s.y, s.z) end)()"),
                  want)
            << c.what;
        // The script asks for size and centre in separate calls, and each one checks the record
        // and logs its own line.
        if (c.logged) lines += 2;
        p->dispose();
    }
}

// An actor made by a script gets its root when data is set, and is named from the record. A
// direction of 200 is stored as 200 - 360 = -160. calInverseTransformPoint returns a flag and
// leaves its result in LuaUtil's shared temporary fields, so a script must read them before
// another call overwrites them. removeThing also disposes the actor, after which loadState reads
// nil.
TEST_F(ThingPlayerTest, ScriptsMakeRegisterAndQueryActors) {
    openLoaded(1001);
    lua(R"(
      local r = ThingData()
      r.roleId = 1001
      local p = ThingPlayer()
      p.data = r
      assert(p.root.name == "1001" and p.loadState == 0)
      ThingUtil.instance:add(1001, 0, p)
      assert(ThingUtil.instance:getThingById(0, -1, 1001).root.name == "1001")
      p.IsUI = false
      assert(p.IsUI == true, "the record's flag was set")
      p.direction = 200
      assert(p.direction == -160)
      assert(p:calInverseTransformPoint(p.rootTf, "", false, 1, 2, 3))
      assert(LuaUtil.temporaryVectorX == 1 and LuaUtil.temporaryVectorY == 2)
      assert(ActionControl(p):getCanDoAction(1))
      ThingUtil.instance:removeThing(p)
      assert(p.loadState == nil, "disposed reads as destroyed")
    )");
}

// A speed of 0 or less is ignored as a whole: the rate passed with it is dropped too. An accepted
// speed has to reach the record, the animator and the plays the actor has already queued.
TEST_F(ThingPlayerTest, ScriptsSetTheAnimationSpeedAndASpeedNotAboveZeroChangesNothing) {
    openLoaded(1001);
    auto p = actor(22);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    auto anim = p->_avatar->getComponent<engine::Animator>();
    ASSERT_TRUE(anim);
    auto play = queuePlayOf(1001, 22);
    auto* lm = LuaManager::getInstance();
    // The actor becomes a Lua global so that the short script strings below can call it by name.
    luabind::Stack<std::shared_ptr<ThingPlayer>>::push(lm->lua->L(), p);
    lua_setglobal(lm->lua->L(), "actor");
    const auto errorOf = testsupport::hostScriptError;
    // Each call follows actor:setAniSpeed(2, 3); the record, the animator and the queued play
    // of the actor then read (speed, rate).
    struct Case {
        const char* call;
        float speed, rate;
    } cases[] = {
        {"actor:setAniSpeed(0.5, 4)", 0.5f, 4},
        {"actor:setAniSpeed(0, 4)", 2, 3},
        {"actor:setAniSpeed(-1, 4)", 2, 3},
        {"actor:setAniSpeed(-1/0, 4)", 2, 3},
        {"actor:setAniSpeed(-1e39, 4)", 2, 3},
    };
    // All the values used, such as 0.5, 2, 3 and 4, are exact in float, so plain equality is
    // enough.
    const auto check = [&](const std::string& what, float speed, float rate) {
        EXPECT_EQ(p->data()->aniSpeed, speed) << what;
        EXPECT_EQ(p->data()->aniSpdRate, rate) << what;
        EXPECT_EQ(anim->speed, speed) << what;
        EXPECT_EQ(play->_speed, speed) << what;
        EXPECT_EQ(play->_speedRate, rate) << what;
    };
    for (const auto& c : cases) {
        // Starting again from (2, 3) makes an ignored call visible: had "0, 4" stored its rate,
        // the record would read 4 and not 3.
        lua("actor:setAniSpeed(2, 3)");
        lua(c.call);
        check(c.call, c.speed, c.rate);
    }
    // Set once for the whole group, because a refused call must raise its error before changing
    // anything. The two numbers differ in what they accept: a speed of -inf is allowed and ignored
    // like any other below zero, while a rate must be finite.
    lua("actor:setAniSpeed(2, 3)");
    const struct {
        const char *call, *error;
    } refused[] = {
        {"actor:setAniSpeed(1/0, 4)", "bad argument #2 to 'setAniSpeed' (finite number or -inf expected, got inf)"},
        {"actor:setAniSpeed(0/0, 4)", "bad argument #2 to 'setAniSpeed' (finite number or -inf expected, got nan)"},
        {"actor:setAniSpeed(1, -1/0)", "bad argument #3 to 'setAniSpeed' (finite number expected, got -inf)"},
        {"actor:setAniSpeed(1, 0/0)", "bad argument #3 to 'setAniSpeed' (finite number expected, got nan)"},
    };
    for (const auto& c : refused) {
        EXPECT_NE(errorOf(c.call).find(c.error), std::string::npos) << c.call << " raised: " << errorOf(c.call);
        check(c.call, 2, 3);
    }
    // Every actor kind has it.
    lua(R"(
      local a = AnimalPlayer()
      a.data = ThingData()
      a:setAniSpeed(-1/0, 4)
      assert(a.data.aniSpeed == 1 and a.data.aniSpdRate == 1)
      a:setAniSpeed(3, 4)
      assert(a.data.aniSpeed == 3 and a.data.aniSpdRate == 4)
      assert(not pcall(a.setAniSpeed, a, 1/0, 1) and a.data.aniSpeed == 3)
      a:dispose()
    )");
    // The play queued at the start is still waiting out its 100 s, and the manager holds it as
    // well as this test.
    EffectManager::getInstance()->checkDisposeEffect(1001, 0);
}

}  // namespace
