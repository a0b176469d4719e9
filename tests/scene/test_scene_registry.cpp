// The scene registry: opening pairs (also from scripts, by argument type), sharing loaders,
// the shown pair's transitions with their events, destroying by resource, expiry, and the
// full-screen window rule.
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "battle/EffectData.h"
#include "battle/EffectManager.h"
#include "core/GlobalVar.h"
#include "engine/BoxCollider.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "scene/HexagonMapCreater.h"
#include "scene/SceneFixture.h"
#include "ui/windows/WindowMananger.h"

namespace {

// Adds a log of scene events to the fixture. Each post becomes one string, the event name and its
// number, such as "SCENE_OPEN 1001", in the order of posting, so tests can compare order as well
// as content.
class RegistryTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The lambda keeps `e` as a bare pointer. That holds because the names are string
        // literals, which live as long as the program.
        for (const char* e : {"SCENE_OPEN", "SCENE_HIDE", "SCENE_SHOW", "SCENE_LOADED", "CheckDisposeEffect_Scene",
                              "CheckDisposeEffect_Fight", "FullPavingWin_Scene_Show"})
            MsgUtil::addEventListener(e, funcDelegate([this, e](const std::any& a) {
                                          std::string v;
                                          // The number may arrive as 32 or 64 bits. The pointer
                                          // form of any_cast gives null on a mismatch instead of
                                          // throwing, so both are tried; any other payload leaves
                                          // the number blank.
                                          if (auto* i = std::any_cast<int32_t>(&a)) v = std::to_string(*i);
                                          if (auto* l = std::any_cast<int64_t>(&a)) v = std::to_string(*l);
                                          events.push_back(std::string(e) + " " + v);
                                      }));
    }
    std::vector<std::string> events;
};

TEST_F(RegistryTest, AFightInstanceGetsItsRootAtTheFightStageCenter) {
    // Creating roots registers both pairs but shows neither, which is why the current scene stays
    // 0 and the event log empty at the end.
    mgr->createSceneRoot(1001, 5);
    mgr->createSceneRoot(1001, 0);
    auto fight = mgr->getThingRoot(1001, 5);
    auto camp = mgr->getThingRoot(1001, 0);
    ASSERT_TRUE(fight && camp);
    // The name joins scene id and fight id. With fight id 0 the suffix is dropped, giving plain
    // "1001".
    EXPECT_EQ(fight->name(), "1001_5");
    EXPECT_EQ(fight->parent()->name(), "Thing");
    EXPECT_EQ(fight->transform().localPosition(), (engine::Vector3{0, 0, 5}));
    EXPECT_EQ(camp->name(), "1001");
    EXPECT_EQ(camp->transform().localPosition(), (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(mgr->getSceneCreater(1001, 5), mgr->getSceneCreater(1001, 0)) << "one loader per resource";
    EXPECT_EQ(mgr->curShowSceneId(), 0) << "nothing shown";
    EXPECT_TRUE(events.empty());
}

TEST_F(RegistryTest, AHexagonMapRootCarriesACollidingBoxOnLayer9) {
    mgr->createSceneRoot(12, 0);
    auto sc = mgr->getSceneController(12, 0);
    ASSERT_TRUE(sc);
    auto* box = sc->boxCollider();
    ASSERT_TRUE(box);
    // A box of height 1 centred at -0.5 has its top face at height 0, so rays hit it at ground
    // level.
    EXPECT_EQ(box->center(), (engine::Vector3{0, -0.5f, 0}));
    EXPECT_EQ(box->size(), (engine::Vector3{3, 1, 3}));
    EXPECT_EQ(sc->root()->layer(), 9);
    engine::RaycastHit hit;
    // The mask has one bit per layer: 512 is 1 << 9 and finds the box. The same ray with 256,
    // which is 1 << 8, must pass through.
    EXPECT_TRUE(engine::Physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 100, 512));
    EXPECT_EQ(hit.sceneObject(), sc->root().get());
    EXPECT_FALSE(engine::Physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 100, 256));
}

TEST_F(RegistryTest, AHexagonRadiusBeyondUniqueKeysIsRefused) {
    // Cell keys store each coordinate plus 50 in two digits. At radius 50 a coordinate can reach
    // 50 + 50 = 100, which spills into its neighbour, so two cells could share a key. The scene is
    // refused before it gets a controller.
    mgr->OpenSceneBySceneId(13);
    EXPECT_FALSE(mgr->getSceneController(13, 0));
    EXPECT_TRUE(errorLogged("create scene error: 13"));
    EXPECT_TRUE(errorLogged("radius 50"));
}

TEST_F(RegistryTest, UnknownScenesAndResourcesAreLoggedAndChangeNothing) {
    // Both ids fail with the same message text, so each is looked for by its number. The empty
    // list and log show that the refusal came before anything was registered or posted.
    mgr->OpenSceneBySceneId(4242);
    mgr->OpenSceneBySceneId(1008);
    EXPECT_TRUE(errorLogged("create scene error: 4242"));
    EXPECT_TRUE(errorLogged("create scene error: 1008"));
    EXPECT_EQ(mgr->curShowSceneId(), 0);
    EXPECT_TRUE(mgr->sceneResIdsList.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(RegistryTest, OpeningBeforeTheFirstPhaseIsIgnored) {
    // With the first phase not yet loaded, both ways in, opening and creating a root, must return
    // without making a controller.
    ConfigManager::getInstance()->firstConfigLoaded = 0;
    mgr->OpenSceneBySceneId(1001);
    mgr->createSceneRoot(1001, 0);
    EXPECT_FALSE(mgr->getSceneController(1001, 0));
}

TEST_F(RegistryTest, AShownPlainSceneIsDisposedWhenAFightOfItShows) {
    openLoaded(1001);
    EXPECT_TRUE(mgr->isEnterScene(1001, 0));
    EXPECT_TRUE(mgr->isShowingScene(1001, 0));
    // Events carry the scene id but not the fight id, so those of the plain opening read just like
    // those of the fight. Without the clear, the checks below could pass on old entries.
    events.clear();
    openLoaded(1001, 5);
    EXPECT_FALSE(mgr->getSceneController(1001, 0)) << "disposed automatically";
    EXPECT_TRUE(mgr->isCurShowScene(1001, 5));
    // Only the opening event has a fixed place, the front. The other two are searched for, so
    // events posted between them do not matter.
    EXPECT_EQ(events.front(), "SCENE_OPEN 1001");
    EXPECT_NE(std::find(events.begin(), events.end(), "SCENE_SHOW 1001"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "SCENE_LOADED 1001"), events.end());
}

TEST_F(RegistryTest, AnImmortalSceneGoesToTheBackgroundInsteadOfBeingDisposed) {
    openLoaded(1003);
    auto record = std::make_shared<ThingData>();
    record->roleId = 5;
    auto actor = ThingPlayer::create<ThingPlayer>();
    actor->setData(record);
    // The actor is registered under the castle's pair, to show that sending a scene to the
    // background reaches the things in it.
    ThingUtil::instance()->add(1003, 0, actor);
    // A play queued in the castle goes with it to the background.
    auto* effects = EffectManager::getInstance();
    auto play = effects->createEffectData();
    play->sceneId = 1003;
    play->time = 100;
    effects->playActionEffect(play);
    events.clear();
    openLoaded(1001);
    auto castle = mgr->getSceneController(1003, 0);
    ASSERT_TRUE(castle) << "immortal: kept";
    // A kept scene must stop steering the camera, which now belongs to the scene opened over it.
    EXPECT_FALSE(castle->bUpdateCamera);
    EXPECT_NE(std::find(events.begin(), events.end(), "CheckDisposeEffect_Scene 1003"), events.end());
    EXPECT_TRUE(effects->collectDataList().empty());
    EXPECT_FALSE(actor->_bActive) << "its actors were hidden";
    // The engine scene is still loaded and can be found by name; hiding only switches off its root
    // object, so showing it again needs no new load.
    auto castleRoot = engine::SceneManager::getSceneByName("Castle01")->getRootObjects().front();
    EXPECT_FALSE(castleRoot->activeSelf()) << "its loader hid the scene";
}

TEST_F(RegistryTest, TwoScenesOfOneResourceShareTheLoaderWithoutReloading) {
    auto l = openLoaded(1001);
    ASSERT_TRUE(l);
    // Taken after the first load. An equal count later proves that the second scene of this
    // resource asked for no download.
    const int hits = cdn.hits("/maps/town.ab");
    int shown = 0;
    // The loader is already at 7, so the shown callback runs inside this call; the count is
    // checked before any frame passes.
    mgr->OpenSceneBySceneId(1002, 0, false, engine::Delegate<void()>([&] { ++shown; }), nullptr);
    EXPECT_EQ(mgr->getSceneCreater(1002, 0), l);
    EXPECT_EQ(shown, 1) << "shown at once";
    sceneFrame();
    EXPECT_EQ(cdn.hits("/maps/town.ab"), hits);
    EXPECT_EQ(l->loadState(), 7);
}

TEST_F(RegistryTest, DestroyingByResourceTakesTheLastTheFirstOrAll) {
    // `type` picks which instances of the resource go: 0 the last one made, 1 the first, 2 all of
    // them. `left` lists the survivors in order of creation.
    struct Case {
        int32_t type;
        std::vector<int32_t> left;
    } cases[] = {{0, {1001, 1002}}, {1, {1002, 1004}}, {2, {}}};
    for (const auto& c : cases) {
        for (int32_t id : {1001, 1002, 1004}) mgr->createSceneRoot(id, 0);
        mgr->destroySceneByResId("town", c.type);
        std::vector<int32_t> left;
        // After the last instance goes, the entry may be missing or empty; both read as nothing
        // left.
        auto it = mgr->scenesResControllersDic.find("town");
        if (it != mgr->scenesResControllersDic.end())
            for (auto& sc : it->second) left.push_back(sc->sceneId());
        EXPECT_EQ(left, c.left) << "type " << c.type;
        // Clears the survivors, so that the next case starts from three fresh instances in the
        // same order.
        mgr->destoryAllScene();
    }
}

TEST_F(RegistryTest, DestroyingTheShownImmortalPairKeepsItButHidesIt) {
    openLoaded(1003);
    events.clear();
    // For the shown immortal scene, destroying amounts to hiding: the controller stays, the
    // current scene becomes 0, and a single event is posted.
    mgr->destroyScene(1003, 0);
    EXPECT_TRUE(mgr->getSceneController(1003, 0));
    EXPECT_EQ(mgr->curShowSceneId(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"SCENE_HIDE 1003"});
}

TEST_F(RegistryTest, HidingAPlainSceneDisposesItAndPostsSceneHide) {
    // Holding the loader lets the test ask for its visibility after the instance is gone.
    auto l = openLoaded(1001);
    events.clear();
    mgr->hideScene(1001, 0);
    EXPECT_FALSE(mgr->getSceneController(1001, 0));
    EXPECT_FALSE(l->bShowScene());
    EXPECT_EQ(events, std::vector<std::string>{"SCENE_HIDE 1001"});
    // The pair is no longer the shown one, so a second hide does nothing and posts nothing.
    mgr->hideScene(1001, 0);
    EXPECT_EQ(events.size(), 1u) << "not the shown pair any more";
}

TEST_F(RegistryTest, ALoaderWithoutInstancesExpiresAfterItsKeepTime) {
    struct Case {
        int32_t sceneId;
        const char* resId;
        bool expires;
    } cases[] = {{1005, "keep0", true}, {1006, "keepNeg", false}};
    for (const auto& c : cases) {
        openLoaded(c.sceneId);
        mgr->destroyScene(c.sceneId, 0);
        // Marking and removal happen in different frames: this one only sets bDispose, and the
        // loader can still be found. Removal is looked for after the clock has moved on.
        sceneFrame();  // marked
        auto l = mgr->getCreaterBySceneResId(c.resId);
        ASSERT_TRUE(l) << c.resId;
        EXPECT_TRUE(l->bDispose());
        clock.advance(0.5);
        sceneFrame();
        // The lookup is tested, not `l`, because the test's own reference keeps the object alive
        // even after the manager has dropped it.
        EXPECT_EQ(mgr->getCreaterBySceneResId(c.resId) == nullptr, c.expires) << c.resId;
        // Ten more frames show that the outcome is settled: an expired loader does not come back
        // and a kept one does not go late.
        for (int i = 0; i < 10; ++i) sceneFrame();
        EXPECT_EQ(mgr->getCreaterBySceneResId(c.resId) == nullptr, c.expires) << c.resId;
    }
}

TEST_F(RegistryTest, AFullScreenWindowHidesTheShownPlainSceneUntilItCloses) {
    auto l = openLoaded(1001);
    // The flag has to be set before the check that follows it. The check then hides the loader and
    // remembers the scene id for later, but the pair still counts as shown.
    WindowMananger::getInstance()->bFullPavingWin = true;
    mgr->checkFullPavingWinShowScene(false);
    EXPECT_EQ(mgr->curFullPavingWinHideSceneId(), 1001);
    EXPECT_FALSE(l->bShowScene());
    EXPECT_TRUE(mgr->isShowingScene(1001, 0)) << "covered by the window";
    WindowMananger::getInstance()->bFullPavingWin = false;
    events.clear();
    // With the flag down, the remembered scene is shown again, the memory returns to 0 and the
    // event is the last one posted.
    mgr->checkFullPavingWinShowScene(true);
    EXPECT_EQ(mgr->curFullPavingWinHideSceneId(), 0);
    EXPECT_TRUE(l->bShowScene());
    EXPECT_EQ(events.back(), "FullPavingWin_Scene_Show 1001");
}

TEST_F(RegistryTest, ScriptsOpenByArgumentTypeAndGetCallbacksWithTheirTable) {
    // The type of the second argument chooses the form: a boolean opens the plain pair, a number
    // is the fight id, and a table is handed to the two functions as self. They also get scene id
    // and fight id, hence "shown t1002:0".
    lua(R"(
      got = {}
      local t = { name = "t" }
      Scene3DManager.instance:OpenSceneBySceneId(1001, true)
      barOpened = Scene3DManager.instance.curShowSceneId
      Scene3DManager.instance:OpenSceneBySceneId(1001, 5)
      fightOpened = Scene3DManager.instance.curFightRecordId
      Scene3DManager.instance:OpenSceneBySceneId(1002, t,
        function(self, id, fight) got[#got + 1] = "shown " .. self.name .. id .. ":" .. fight end,
        function(self, id, fight) got[#got + 1] = "loaded " .. self.name .. id .. ":" .. fight end)
    )");
    EXPECT_EQ(luaValue<int>("barOpened"), 1001);
    EXPECT_EQ(luaValue<int>("fightOpened"), 5);
    EXPECT_TRUE(mgr->getSceneController(1001, 5));
    auto l = mgr->getSceneCreater(1002, 0);
    ASSERT_TRUE(l);
    ASSERT_TRUE(run([&] { return l->loadState() >= 7; }));
    EXPECT_EQ(luaValue<std::string>("table.concat(got, ',')"), "shown t1002:0,loaded t1002:0");
    lua("creater = Scene3DManager.instance:getSceneCreater(1002, 0)");
    EXPECT_EQ(luaValue<std::string>("creater.id"), "town");
    EXPECT_EQ(luaValue<int>("creater.loadState"), 7);
    EXPECT_EQ(luaValue<std::string>("Scene3DManager.instance:getThingRoot(1002, 0).name"), "1002");
    EXPECT_EQ(luaValue<bool>("Scene3DManager.instance:isEnterScene(1002, 0)"), true);
    EXPECT_EQ(luaValue<std::string>("Scene3DManager.instance:findGameObject('Door').name"), "Door");
    EXPECT_EQ(luaValue<bool>("Scene3DManager.instance:setGameObjectAction(1002, 'Door', 2, 'open', 's')"), true);
    // The test's reference must go first, or it would keep the loader alive. The script's
    // `creater` does not keep it, so its fields read as nil once all scenes are destroyed.
    l.reset();
    lua("Scene3DManager.instance:destoryAllScene()");
    EXPECT_EQ(luaValue<bool>("creater.id == nil"), true) << "the loader reads as gone";
}

TEST_F(RegistryTest, RaisingSceneCallbackIsLoggedAndTheOthersStillRun) {
    // T.l raises by indexing nil and is registered for both stages, ahead of U. U must still run
    // at both, so one failure may not stop the walk.
    lua(R"(
      got = {}
      T = { l = function(t) local x = nil; return x.y end }
      U = { l = function(t, id) got[#got + 1] = "U " .. id end }
      Scene3DManager.instance:OpenSceneBySceneId(1001, T, T.l, T.l)
      Scene3DManager.instance:getSceneController(1001, 0):addLuaCallBack(U, U.l, U.l)
    )");
    auto l = mgr->getSceneCreater(1001, 0);
    ASSERT_TRUE(l);
    ASSERT_TRUE(run([&] { return l->loadState() >= 7; }));
    EXPECT_EQ(luaValue<std::string>("table.concat(got, ',')"), "U 1001,U 1001") << "shown and loaded";
    auto sc = mgr->getSceneController(1001, 0);
    ASSERT_TRUE(sc);
    EXPECT_TRUE(!sc->luaFunList || sc->luaFunList->empty()) << "the list is emptied after the load";
    // Counts both stage messages together: one failure of T when shown and one when loaded make 2.
    // More would mean that a record ran twice or that U was logged too.
    int logged = 0;
    for (const auto& e : engineErrors)
        if (e.find("scene 1001 shown callback") != std::string::npos || e.find("scene 1001 loaded callback") != std::string::npos)
            ++logged;
    EXPECT_EQ(logged, 2);
    sceneFrame();  // the pass goes on
}

TEST_F(RegistryTest, SceneCallbacksMustBeFunctions) {
    // Either callback may be the bad one. In the second and fourth calls the first callback is
    // acceptable and only the second is wrong, so both have to be checked before anything is
    // stored.
    struct Case {
        const char* call;
        const char* error;
    } cases[] = {
        {"Scene3DManager.instance:getSceneController(1001, 0):addLuaCallBack({}, 5, 'x')", "addLuaCallBack"},
        {"Scene3DManager.instance:getSceneController(1001, 0):addLuaCallBack({}, nil, {})", "addLuaCallBack"},
        {"Scene3DManager.instance:OpenSceneBySceneId(1001, {}, 5, 'x')", "OpenSceneBySceneId"},
        {"Scene3DManager.instance:OpenSceneBySceneId(1001, 0, {}, function() end, true)", "OpenSceneBySceneId"},
    };
    // A proper opening comes first, because two of the calls need a controller to work on, and the
    // final wait shows that the refused calls did not disturb this load.
    mgr->OpenSceneBySceneId(1001, 0);
    auto sc = mgr->getSceneController(1001, 0);
    ASSERT_TRUE(sc);
    for (const auto& c : cases) {
        // pcall turns the raised error into two globals that can be read back, so a refusal does
        // not end the test's own script run.
        lua(std::string("__ok, __err = pcall(function() ") + c.call + " end)");
        EXPECT_FALSE(luaValue<bool>("__ok")) << c.call;
        EXPECT_NE(luaValue<std::string>("tostring(__err)").find(c.error), std::string::npos) << c.call;
        EXPECT_TRUE(!sc->luaFunList || sc->luaFunList->empty()) << c.call;
    }
    auto l = mgr->getSceneCreater(1001, 0);
    ASSERT_TRUE(l);
    EXPECT_TRUE(run([&] { return l->loadState() >= 7; })) << "opening goes on";
}

}  // namespace
