// The opened scene instance's callbacks, the hexagon and picture variants, the start-up
// scene graph and the wander-point views.
#include "actors/HexagonMapGridData.h"
#include "actors/ThingPlayer.h"
#include "actors/ThingUtil.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/LayerMask.h"
#include "engine/Screen.h"
#include "scene/BuildSceneUtil.h"
#include "scene/HexagonMapCreater.h"
#include "scene/SceneFixture.h"
#include "scene/SceneImageCreater.h"
#include "scene/ScenePrefabCreater.h"
#include "scene/SceneWanderPointCfgData.h"
#include "ui/widgets/TextureImage.h"

namespace {

using PartsTest = SceneFixture;

// Checks three rules of the script callback list: a table owns at most one record, a record may
// remove itself while the list is being walked, and nothing is left once the load has ended.
TEST_F(PartsTest, ScriptCallbacksKeepOneRecordPerTableAndEndAfterLoaded) {
    lua(R"(
      calls = {}
      t1, t2 = { n = "a" }, { n = "b" }
      local function note(self, id) calls[#calls + 1] = self.n end
      local function other(self, id) calls[#calls + 1] = "x" .. self.n end
      sc = nil
    )");
    // Only the root is made here, without opening the scene, so the script can find the controller
    // and register its callbacks before any of them is due.
    mgr->createSceneRoot(1001, 0);
    lua(R"(
      sc = Scene3DManager.instance:getSceneController(1001, 0)
      sc:addLuaCallBack(t1, function() calls[#calls + 1] = "old" end, nil)
      sc:addLuaCallBack(t1, function(self) calls[#calls + 1] = self.n end, nil)
      -- t2's shown callback removes its own record; t1's must still run, once.
      sc:addLuaCallBack(t2, function(self) sc:removeLuaCallBack(t2); calls[#calls + 1] = self.n end,
                        function(self) calls[#calls + 1] = "loaded b" end)
    )");
    auto sc = mgr->getSceneController(1001, 0);
    ASSERT_TRUE(sc && sc->luaFunList);
    // The adds leave [t1, t2], and the swap makes it [t2, t1]. When t2 at index 0 removes itself,
    // t1 slides from 1 to 0; a plain index walk would go on to 1 and miss it.
    EXPECT_EQ(sc->luaFunList->size(), 2u);
    // The t2 record goes first in the list so its removal shifts the walk.
    std::swap((*sc->luaFunList)[0], (*sc->luaFunList)[1]);
    mgr->OpenSceneBySceneId(1001);
    auto l = mgr->getSceneCreater(1001, 0);
    ASSERT_TRUE(run([&] { return l->loadState() >= 7; }));
    // "old" is missing because the second add for t1 replaced its record. "loaded b" is missing
    // because t2's record, which also held that function, was gone before the load finished.
    EXPECT_EQ(luaValue<std::string>("table.concat(calls, ',')"), "b,a");
    EXPECT_TRUE(!sc->luaFunList || sc->luaFunList->empty()) << "no script callback after loaded";
}

TEST_F(PartsTest, ACallbackThatDestroysItsSceneMidWalkIsSafe) {
    int after = 0;
    // The first delegate runs when the scene is shown and destroys the very instance whose
    // callbacks are being walked. The second would run after loading and must not be reached.
    mgr->OpenSceneBySceneId(1001, 0, false, engine::Delegate<void()>([&] { mgr->destroyScene(1001, 0); }),
                            engine::Delegate<void()>([&] { ++after; }));
    // This shared pointer keeps the loader alive, so the load can be followed to its end although
    // the instance that asked for it has been destroyed.
    auto l = mgr->getSceneCreater(1001, 0);
    ASSERT_TRUE(l);
    ASSERT_TRUE(run([&] { return l->loadState() >= 7; }));
    EXPECT_FALSE(mgr->getSceneController(1001, 0));
    EXPECT_EQ(after, 0) << "the disposed instance's callbacks are gone";
    mgr->destoryAllScene();
    EXPECT_TRUE(mgr->scenesDic.empty());
}

TEST_F(PartsTest, HexagonKeysAndTheCellsOfRadiusOne) {
    // After the scene id the key gives each coordinate two digits, shifted by 50. For (-1, 1, 0)
    // in scene 12 that is 12|49|51|50, or 12495150. The second argument leaves no trace in the
    // key: 1 and 7 both fit the pattern.
    EXPECT_EQ(HexagonMapCreater::generateCellKey(12, 1, 0, 0, 0), 12505050);
    EXPECT_EQ(HexagonMapCreater::generateCellKey(12, 7, -1, 1, 0), 12495150);
    // Every key tested, in order, is asked of "tb_hexagonMapCell".
    lua(R"(
      asked = {}
      local inner = getConfigInLuaContain
      getConfigInLuaContain = function(t, k, ...)
        if t == "tb_hexagonMapCell" then asked[#asked + 1] = tostring(k) end
        return inner(t, k, ...)
      end
    )");
    // Drops the script functions already looked up, so that the wrapper just installed is the one
    // called. With an older entry still in use, `asked` would miss keys.
    LuaConfigUtil::funDic().clear();
    auto l = openLoaded(12);
    ASSERT_TRUE(l);
    // Seven cells lie within radius one. The first coordinate runs from -1 to 1, then the second,
    // and the third makes the sum zero: 12495051 is (-1, 0, 1) and 12515049 is (1, 0, -1).
    EXPECT_EQ(luaValue<std::string>("table.concat(asked, ',')"),
              "12495051,12495150,12504951,12505050,12505149,12514950,12515049");
    auto ids = ThingUtil::instance()->getSceneThingIds(12, 0);
    ASSERT_TRUE(ids);
    // All seven keys are asked for, but only (-1, 1, 0) and the centre become things, listed in
    // the order they were asked.
    EXPECT_EQ(*ids, (std::vector<int64_t>{12495150, 12505050}));
    auto cell = std::dynamic_pointer_cast<HexagonMapGridData>(ThingUtil::instance()->getThingById(12, 0, 12505050)->data());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->sceneId(), 12);
    EXPECT_FLOAT_EQ(cell->cellSize(), 1.5f);
}

TEST_F(PartsTest, APictureSceneShowsItsBackdropAndTheInterfaceSceneRoot) {
    // The picture is missing: its load ends in a failure, which runs the load-complete
    // callbacks too.
    cdn.fault("/maps/bg/plain.jpg", LoopbackCdn::Fault::NotFound);
    mgr->OpenSceneBySceneId(1007);
    auto l = std::dynamic_pointer_cast<SceneImageCreater>(mgr->getSceneCreater(1007, 0));
    ASSERT_TRUE(l);
    // One frame is enough to create the backdrop object and start its request, while the load
    // state still stands at 0.
    sceneFrame();
    ASSERT_TRUE(l->sceneImg());
    EXPECT_EQ(l->sceneImg()->url(), "/maps/bg/plain.jpg");
    EXPECT_EQ(l->sceneImg()->mainContent()->name(), "pic_sceneBg");
    EXPECT_EQ(l->sceneImg()->mainContent()->layer(), engine::LayerMask::nameToLayer("SceneUI"));
    EXPECT_EQ(l->sceneImg()->mainContent()->parent()->name(), "UISceneBgRoot");
    EXPECT_EQ(l->loadState(), 0) << "waits for the picture (its request has just started)";
    // The state leaves 0 only when the picture's request has ended, here by failing. The second
    // wait shows that a missing picture does not keep the scene from reaching 7.
    ASSERT_TRUE(run([&] { return l->loadState() >= 1; }));
    ASSERT_TRUE(run([&] { return l->loadState() >= 7; }));
    EXPECT_TRUE(l->sceneImg()->isActive());
    EXPECT_TRUE(mgr->checkShowImageScene());
    GlobalVar::checkUISceneRootActive();
    EXPECT_TRUE(engine::SceneObject::find("UISceneRoot")->activeSelf());
    // Called twice on purpose: the mask sets a fixed tint. If it multiplied the current colour,
    // the second call would leave 0.25 instead of 0.5.
    l->updateSceneMaskState(true);
    l->updateSceneMaskState(true);
    EXPECT_FLOAT_EQ(l->sceneImg()->color().r, 0.5f);
    mgr->hideScene(1007, 0);
    EXPECT_FALSE(mgr->checkShowImageScene());
}

TEST_F(PartsTest, TheStartUpGraphHasItsCamerasStackAndBackdrop) {
    auto main = engine::SceneObject::find("Main Camera");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->parent()->name(), "camRoot2");
    EXPECT_EQ(main->parent()->parent()->name(), "camRoot");
    auto cam = main->getComponent<engine::Camera>();
    // -6497 is ~6496, and 6496 = 4096 + 2048 + 256 + 64 + 32, so this camera skips layers 12, 11,
    // 8, 6 and 5 and draws the rest. Layer 5 is left to UICamera, whose mask below is 32.
    EXPECT_EQ(cam->cullingMask, -6497);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 120);
    auto data = main->getComponent<engine::CameraRenderData>();
    // The order in the stack matters as well as the count, since both entries are read by index:
    // the interface camera first, the grab camera second. The grab camera is in the stack even
    // while its object is inactive.
    ASSERT_EQ(data->cameraStack.size(), 2u);
    EXPECT_EQ(data->cameraStack[0]->sceneObject()->name(), "UICamera");
    auto grab = data->cameraStack[1]->sceneObject();
    EXPECT_EQ(grab->name(), "Grab Camera");
    EXPECT_FALSE(grab->activeSelf());
    EXPECT_EQ(grab->getComponent<engine::CameraRenderData>()->rendererIndex, 4);
    // A name may be found either as a scene object or through the container lookup; one of the two
    // is enough, and the failure message gives the missing name.
    for (const char* name : {"GlobalVolume", "TimeLine", "UI Root", "UICamera", "uiContainer", "EventSystem",
                             "uiModelEff", "camRoot", "camRoot2", "pool", "Thing", "UISceneRoot", "UISceneCamera",
                             "UISceneContainer", "ExtraRoot", "ExtraRoot2"})
        EXPECT_TRUE(engine::SceneObject::find(name) || ContainerUtil::getContainer(name)) << name;
    auto ui = engine::SceneObject::find("UI Root/UICamera");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->layer(), 5);
    EXPECT_EQ(ui->tag(), "UICamera");
    EXPECT_EQ(ui->getComponent<engine::Camera>()->cullingMask, 32);
    auto container = engine::SceneObject::find("UI Root/uiContainer");
    auto scaler = container->getComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, (engine::Vector2{720, 1280}));
    EXPECT_EQ(container->getComponent<engine::Canvas>()->worldCamera.get(), ui->getComponent<engine::Camera>().get());
    EXPECT_TRUE(engine::SceneObject::find("UI Root/EventSystem")->getComponent<engine::EventSystem>());
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(engine::Screen::autorotate().landscapeLeft);

    // A raw pointer that the test does not own. It is not read again after the LoginBgWindow event
    // below, which takes the backdrop away.
    auto* backdrop = BuildSceneUtil::loginBackdrop();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->url(), "/images/loading/login_bg.jpg");
    EXPECT_EQ(backdrop->mainContent()->parent(), container.get());
    // The event carries the name of the closed window. Only "LoginBgWindow" removes the backdrop,
    // and the last post repeats it with no backdrop left.
    MsgUtil::callFunc("WIN_DISPOSE", std::any(std::string("OtherWindow")));
    EXPECT_TRUE(BuildSceneUtil::loginBackdrop());
    MsgUtil::callFunc("WIN_DISPOSE", std::any(std::string("LoginBgWindow")));
    EXPECT_FALSE(BuildSceneUtil::loginBackdrop());
    MsgUtil::callFunc("WIN_DISPOSE", std::any(std::string("LoginBgWindow")));
}

TEST_F(PartsTest, WanderPointsReadTheirColumnsAndConditionsCountKills) {
    EXPECT_FALSE(SceneWanderPointCfgData::getCfgDataById(0));
    // A lookup made before the tables are loaded returns null and must store nothing. A null kept
    // for 9001 would hide the row from the later lookup that expects it.
    ConfigManager::getInstance()->hasLoaded = false;
    EXPECT_FALSE(SceneWanderPointCfgData::getCfgDataById(9001));
    EXPECT_TRUE(SceneWanderPointCfgData::dic().empty());
    ConfigManager::getInstance()->hasLoaded = true;
    EXPECT_FALSE(SceneWanderPointCfgData::getCfgDataById(9100));
    auto p = SceneWanderPointCfgData::getCfgDataById(9001);
    ASSERT_TRUE(p);
    // The second lookup returns the same object, so kill counts held by its conditions are shared
    // by everyone who asks for this point.
    EXPECT_EQ(SceneWanderPointCfgData::getCfgDataById(9001), p);
    EXPECT_EQ(p->sceneId(), 1001);
    EXPECT_EQ(p->nextPosId(), 9002);
    EXPECT_EQ(p->monsterGroupId(), 7);
    EXPECT_FALSE(p->isMoveToTarget());
    EXPECT_EQ(p->pos(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(p->selfCenterPos(), (engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(p->aniCenterPos());
    auto conds = p->completeCondition();
    ASSERT_TRUE(conds);
    ASSERT_EQ(conds->size(), 2u) << "the single-element entry is skipped";
    auto& c = (*conds)[0];
    EXPECT_EQ(c->monsterId(), 501);
    // Kills add up over calls, and the result tells whether the target is reached: 2 is too few, 2
    // + 1 = 3 completes it.
    EXPECT_FALSE(c->addKillNum(2));
    EXPECT_TRUE(c->addKillNum(1));
    EXPECT_TRUE(c->checkComplete());
    auto q = SceneWanderPointCfgData::getCfgDataById(9002);
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->isMoveToTarget());
    EXPECT_FALSE(q->completeCondition());
    // The counter is read just before the two calls, so the difference belongs to them alone. A
    // result of -1 cannot be told from "not read yet", so each call goes back to the table.
    const int64_t before = luaValue<int64_t>("configReadCalls.getConfigInLuaInt");
    EXPECT_EQ(q->sceneId(), -1);
    EXPECT_EQ(q->sceneId(), -1);
    EXPECT_EQ(luaValue<int64_t>("configReadCalls.getConfigInLuaInt"), before + 2) << "a stored -1 is read again";
}

TEST_F(PartsTest, TwoScrollingCopiesWrapAroundOnceTheyHaveAWidth) {
    putBundle("/maps/roll.ab", "roll", R"({"name":"Ground","kind":"Prefab","properties":{}})");
    // The loader is built directly, not through the manager, so the test has to call its
    // frameScript itself inside the wait.
    auto l = std::make_shared<ScenePrefabCreater>(std::string("roll"));
    l->startLoad(false, false);
    ASSERT_TRUE(run([&] {
        l->frameScript();
        return l->bMapLoadComplete();
    }));
    ASSERT_EQ(l->moveWidgets().size(), 2u);
    EXPECT_EQ(l->moveWidgets()[0]->parent(), l->root().get());
    l->setWidgetMoveSpd(100);
    // Without a width there is no point at which to wrap, so the call logs an error and leaves the
    // copies at their places.
    l->updateRolling(1);
    EXPECT_TRUE(errorLogged("no width for the scrolling copies")) << "no width: no roll";
    EXPECT_EQ(l->moveWidgets()[0]->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    // Width and speed count 100 to one scene unit: the copies lie 1000 / 100 = 10 units apart, and
    // one second at speed 100 moves them by 1, to -1 and 9.
    l->setSceneWidth(1000);
    auto first = l->moveWidgets()[0];
    l->updateRolling(1);
    EXPECT_EQ(l->moveWidgets()[0]->transform().localPosition(), (engine::Vector3{-1, 0, 0}));
    EXPECT_EQ(l->moveWidgets()[1]->transform().localPosition(), (engine::Vector3{9, 0, 0}));
    // Nine more seconds make 10 units in all. The list is reordered along with the positions, so
    // index 0 stays the leading copy; `first` was kept to follow the object that moved behind it.
    l->updateRolling(9);  // x reaches -1000: the first copy goes to the end
    EXPECT_EQ(l->moveWidgets()[1], first);
    EXPECT_EQ(l->moveWidgets()[0]->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(first->transform().localPosition(), (engine::Vector3{10, 0, 0}));
    // Hiding only deactivates the copy, which stays in the list; destory is what empties it.
    l->hideScene("");
    EXPECT_FALSE(first->activeSelf());
    l->destory();
    EXPECT_TRUE(l->moveWidgets().empty());
}

}  // namespace
