// The actor base against hostile numbers and raising scripts: directions far beyond a turn
// come back into range at once, a direction or point that is no number never starts a
// turn, an action's play count waits for the model, the model's dependency bundles are
// warmed, twin functions or load callbacks that raise are logged while the load goes on,
// and a stand-alone effect model is its animation relay's effect item.
#include <cmath>
#include <limits>

#include "support/Watchdog.h"
#include "actors/ActorFixture.h"
#include "actors/AnimationListener.h"
#include "actors/AnimatorControl.h"
#include "battle/EffectItem.h"
#include "engine/Quaternion.h"
#include "resources/LoadManager.h"
#include "resources/ResourcesManager.h"

namespace {

class ActorHostileTest : public ActorFixture {
protected:
    /// A loaded actor of role `id` on the shown scene 1001, registered and the Lua global "actor".
    std::shared_ptr<ThingPlayer> shown(int64_t id) {
        if (Scene3DManager::instance()->curShowSceneId() != 1001) openLoaded(1001);
        auto p = actor(id);
        ThingUtil::instance()->add(p);
        // tickUntil gives up after 600 rounds, so a load that does not finish fails here rather
        // than hanging the run.
        EXPECT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
        lua("function setActor(a) actor = a end");
        LuaManager::getInstance()->lua->callGlobal<void>("setActor", p);
        return p;
    }
    /// The facing is a number of degrees in range, held by the record and the model alike.
    static void expectSaneFacing(const std::shared_ptr<ThingPlayer>& p, const std::string& what) {
        const float d = p->direction();
        EXPECT_TRUE(std::isfinite(d) && d >= -180 && d <= 180) << what << ": " << d;
        EXPECT_EQ(p->data()->dir(), d) << what;
        // An actor registered without a loaded model has no avatar yet, and then the record and
        // the actor alone are compared.
        if (engine::alive(p->_avatar)) {
            const auto q = p->_avatar->transform().localRotation();
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << what;
        }
    }
};

// At 1e30 neighbouring floats lie far more than 360 apart, so taking off one turn at a time would
// change nothing and loop for ever; hence the watchdog around each script. The smaller cases have
// exact answers: 7210 is 20 turns and 10, -1090 is 3 turns back and -10, while 900 and -900 end on
// 180 and -180, so the sign survives at both ends of the range.
TEST_F(ActorHostileTest, DirectionsBeyondATurnFromScriptsReturnInRange) {
    auto p = shown(31);
    struct Case {
        const char* lua;
        float expect;  // NaN: any angle in range
    } cases[] = {
        {"actor.direction = 1e30", std::numeric_limits<float>::quiet_NaN()},
        {"actor.direction = -1e30", std::numeric_limits<float>::quiet_NaN()},
        {"actor.direction = 3.0e38", std::numeric_limits<float>::quiet_NaN()},
        {"actor.direction = 900", 180},
        {"actor.direction = -900", -180},
        {"actor.direction = 7210", 10},
        {"ThingUtil.instance:setThingDir(0, 0, 31, 1e30)", std::numeric_limits<float>::quiet_NaN()},
        {"ThingUtil.instance:setThingDir(0, 0, 31, -1090)", -10},
        {"actor:setDir(1e30, false)", std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        p->setDirection(0);
        {
            Watchdog dog(c.lua);
            lua(c.lua);
        }
        expectSaneFacing(p, c.lua);
        if (!std::isnan(c.expect)) {
            EXPECT_FLOAT_EQ(p->direction(), c.expect) << c.lua;
        }
    }
    // The model turns with the stored angle: 7210 degrees is 10.
    p->setDirection(7210);
    const auto q = p->_avatar->transform().localRotation();
    // The yaw is 90 minus the direction, so 10 degrees gives 80.
    const auto want = engine::Quaternion::euler(0, 80, 0);
    // q and -q are the same rotation, so the absolute value of the dot product is compared with 1.
    EXPECT_NEAR(std::fabs(q.x * want.x + q.y * want.y + q.z * want.z + q.w * want.w), 1, 1e-5);
}

// The second call replaces the target while the first turn is still pending, as no frame has run
// in between. Both angles are finite, so they must be brought into range, not refused.
TEST_F(ActorHostileTest, ATimedTurnToAHugeAngleEndsAtAWholeDegreeInRange) {
    auto p = shown(32);
    {
        Watchdog dog("setDir(1e30, true)");
        lua("actor:setDir(1e30, true)");
        lua("actor:setDir(-3.0e38, true)");
    }
    EXPECT_TRUE(p->_doFacing);
    EXPECT_GE(p->_targetDir, -180);
    EXPECT_LE(p->_targetDir, 180);
    {
        Watchdog dog("the turn's ticks");
        // At most 200 steps of 0.02, so 4 seconds of turning; a turn that does not settle shows up
        // in the check below.
        for (int i = 0; i < 200 && p->_doFacing; ++i) p->frameScript(0.02f);
    }
    EXPECT_FALSE(p->_doFacing);
    EXPECT_EQ(p->direction(), static_cast<float>(p->_targetDir));
    expectSaneFacing(p, "after the turn");
}

// The script sets dir on the record before the actor has it, so the angle does not pass through
// the actor's own direction setter. Nothing ticks here, so the check works on actor and record
// without waiting for a model.
TEST_F(ActorHostileTest, ARecordFacingBeyondATurnIsBroughtInRangeWhenRegistered) {
    openLoaded(1001);
    {
        Watchdog dog("a record with dir 1e30");
        lua(R"(
          local r = ThingData()
          r.roleId = 33
          r.sceneId = 1001
          r.dir = 1e30
          local p = ThingPlayer()
          p.data = r
          ThingUtil.instance:add(p)
          recordActor = p
        )");
    }
    auto p = ThingUtil::instance()->getThingById(1001, 0, 33);
    ASSERT_TRUE(p);
    expectSaneFacing(p, "record");
}

TEST_F(ActorHostileTest, NonFiniteDirectionsAreRefusedAndTheFacingKept) {
    auto p = shown(34);
    // 40 differs from 0, so a refusal that reset the facing would be noticed.
    p->setDirection(40);
    // Scripts are refused by the binding; what arrives natively (arithmetic, records) is
    // refused at the actor and never starts a turn.
    lua(R"(ok, err = pcall(function() actor.direction = math.huge end))");
    EXPECT_FALSE(luaValue<bool>("ok"));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"setDirection(NaN)", [&] { p->setDirection(nan); }},
        {"setDirection(-inf)", [&] { p->setDirection(-inf); }},
        {"setDir(NaN, true)", [&] { p->setDir(nan, true); }},
        {"setDir(inf, true)", [&] { p->setDir(inf, true); }},
        {"setDir(NaN, false)", [&] { p->setDir(nan, false); }},
        {"faceTarget(NaN point, true)", [&] { p->faceTarget(engine::Vector3{nan, 0, nan}, true); }},
        {"faceTarget(NaN point, false)", [&] { p->faceTarget(engine::Vector3{nan, 0, 100}, false); }},
    };
    for (const auto& c : cases) {
        c.call();
        EXPECT_FALSE(p->_doFacing) << c.what;
        // Runs nothing when the call was refused; otherwise it gives a started turn 300 steps, and
        // a target that is NaN would not be reached in them.
        for (int i = 0; i < 300 && p->_doFacing; ++i) p->frameScript(0.02f);
        EXPECT_FALSE(p->_doFacing) << c.what << ": the actor would turn for ever";
        EXPECT_EQ(p->direction(), 40) << c.what;
        EXPECT_EQ(p->data()->dir(), 40) << c.what;
    }
    EXPECT_TRUE(errorLogged("direction is no number of degrees"));
    // A far but finite point still has an angle.
    p->faceTarget(engine::Vector3{3.0e38f, 0, 0}, false);
    // 3.0e38 fits a float but its square does not, so a length taken in float would be infinite.
    // The point lies along +x, which is direction 0.
    EXPECT_EQ(p->direction(), 0);
}

// The order matters: the count of 1 is set with no scene shown, must outlast switching the actor
// off and on, and is used up only after the model has loaded.
TEST_F(ActorHostileTest, APlayCountAskedBeforeTheModelSurvivesAnActivationAndPlaysOnce) {
    auto p = actor(35);  // scene 1001 not shown yet: no model, no animation control
    p->setAction(2, "", 1, false, 0, "", false);
    p->setActive(false);
    p->setActive(true);
    EXPECT_EQ(p->_curAction, 2);
    EXPECT_EQ(p->_playTime, 1) << "no control: the count waits for the model";
    openLoaded(1001);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    EXPECT_EQ(p->_curAction, 2);
    clock.advance(0.2);
    // The end of the animation is reported by hand; it uses up the single play, so the action
    // falls back to 0 and the count to -1.
    p->OnExitAnimation();
    EXPECT_EQ(p->_curAction, 0) << "the attack played once";
    EXPECT_EQ(p->_playTime, -1);
}

// The prefab depends on two materials in different places: skin.mat ends up in a common bundle,
// own.mat in hero1 itself. So one extra bundle must be requested, and hero1 must not be asked for
// a second time on behalf of own.mat.
TEST_F(ActorHostileTest, LoadingAModelWarmsTheBundlesItsAssetDependsOn) {
    // The skin is shared with a scene, so the catalogue moves it to a common bundle; the
    // model's own material stays in the model's bundle.
    const std::string common = "/common/skin(material.mat).ab";
    putBundle(common, "skin(material.mat)", R"({"name":"skin","kind":"Material","properties":{}})");
    std::string catalogue = R"({
      "resources": {
        "Assets/m/Hero1.prefab": {"resTypeName": "Prefab", "resTypeFullName": "engine.Prefab",
                                  "dependResPathsList": ["Assets/m/skin.mat", "Assets/m/own.mat"]},
        "Assets/m/skin.mat": {"resTypeName": "Material", "resTypeFullName": "engine.Material"},
        "Assets/m/own.mat": {"resTypeName": "Material", "resTypeFullName": "engine.Material"}
      },
      "bundles": {
        "hero1": {"outPath": "/model", "bundleType": 1, "resPathsList": ["Assets/m/Hero1.prefab", "Assets/m/own.mat"]},
        "arena": {"outPath": "/scene", "bundleType": 4, "resPathsList": ["Assets/m/skin.mat"]}
      }
    })";
    auto* rm = ResourcesManager::instance();
    rm->buildFromText(&catalogue);
    ASSERT_EQ(rm->getResInfoByPath("Assets/m/skin.mat")->belongBundleName, "skin(material.mat)");
    ASSERT_EQ(rm->getResInfoByPath("Assets/m/own.mat")->belongBundleName, "hero1");
    auto p = actor(36);
    ASSERT_TRUE(p->loadBody());
    auto* lm = LoadManager::getInstance();
    std::vector<std::string> urls;
    const LoadRequest* skin = nullptr;
    // Both lists are searched, as a request may already be running. skin points into them and is
    // used before the next frame can remove the request.
    for (const auto* list : {&lm->waitingRequests(), &lm->runningRequests()})
        for (const auto& r : *list) {
            urls.push_back(r->url());
            if (r->url() == common) skin = r.get();
        }
    ASSERT_TRUE(skin) << "the dependency's bundle is requested";
    EXPECT_EQ(skin->priority, 50);
    EXPECT_FLOAT_EQ(skin->keepTime(), 10);
    EXPECT_EQ(std::count(urls.begin(), urls.end(), "/model/hero1.ab"), 1) << "the own bundle only once";
    openLoaded(1001);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3 && lm->hasResource(common); }));
}

// The wrapper is installed before the actor is made, so its twin gets the loadBodyComplete that
// raises by indexing nil. The callback raises too, and neither may stop the other or the load.
TEST_F(ActorHostileTest, RaisingTwinFunctionsAndLoadCallbacksAreLoggedAndTheLoadGoesOn) {
    lua(R"(
      local gen = Lua_ThingTableGen.genPlayerTable
      Lua_ThingTableGen.genPlayerTable = function(cls)
        local t = gen(cls)
        t.loadBodyComplete = function(self) local x = nil; return x.y end
        return t
      end
    )");
    openLoaded(1001);
    auto p = actor(37);
    lua("function setActor(a) actor = a end");
    LuaManager::getInstance()->lua->callGlobal<void>("setActor", p);
    // calls goes up before the error, so it counts the run even though the callback fails.
    lua(R"(
      calls = 0
      actor.loadBodyCompleteCallBack = function() calls = calls + 1; error("callback fails") end
    )");
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    // Three more frames would show a callback that is tried again after its error.
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(luaValue<int>("calls"), 1);
    EXPECT_TRUE(p->animationControl()) << "the model was finished";
    bool twin = false, callback = false;
    for (const auto& e : engineErrors) {
        twin = twin || e.find("ThingPlayer loadBodyComplete:") != std::string::npos;
        callback = callback || (e.find("ThingPlayer loadBodyCompleteCallBack:") != std::string::npos &&
                                e.find("callback fails") != std::string::npos);
    }
    EXPECT_TRUE(twin);
    EXPECT_TRUE(callback);
}

TEST_F(ActorHostileTest, AnEffectModelIsTheEffectItemOfItsRelayUntilReleased) {
    openLoaded(1001);
    auto item = std::make_shared<EffectItem>();
    item->setUrl("/model/hero1.ab", "Hero1");
    ASSERT_TRUE(tickUntil([&] { return engine::alive(item->avatar()); }));
    auto relay = item->avatar()->getComponent<AnimationListener>();
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->effectItem.get(), item.get());
    EXPECT_FALSE(relay->onAttackCallBack) << "the item is told as an owner, not through callbacks";
    for (const char* e : {"OnIntoAnimation", "OnfukongAnimation", "OnAttack", "OnExitAnimation"})
        EXPECT_TRUE(relay->callMethod(e)) << e;
    item->clearRes();
    // The relay is still held here and must no longer lead to the item that gave up its model.
    EXPECT_FALSE(relay->effectItem.get());
}

}  // namespace
