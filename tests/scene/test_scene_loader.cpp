// The scene loader: its steps with the loading screen's progress, cached results, failed
// and refused loads, the engine scene it loads additively, and its presentation of the
// loaded scene (root, lights, mask, named objects, actions).
#include <cmath>
#include <limits>

#include "actors/AnimationListener.h"
#include "core/GlobalVar.h"
#include "engine/Animator.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/RenderSettings.h"
#include "engine/SceneModels.h"
#include "resources/LoadFileType.h"
#include "scene/SceneFixture.h"
#include "script/LanUtil.h"

namespace {

using LoaderTest = SceneFixture;

// Having the bundle cached takes network timing out of the count, so the first five frames can be
// compared with exact states. After that the engine scene load takes a varying number of frames,
// and the test switches to ranges.
TEST_F(LoaderTest, CachedResourcesStepOncePerFrameThenHoldTheEngineSceneForOneSecond) {
    // The bundle is in the cache before the scene asks for it.
    bool cached = false;
    ASSERT_TRUE(loader->LoadSceneNexa3d("/maps/town.ab", DownCompleteDelegate([&](LoadRequest*, const std::any&) {
                                            cached = true;
                                        }),
                                        std::any(), nullptr, nullptr, 1, 600, false, false));
    // The callback has to arrive before the scene is opened, otherwise the first steps would wait
    // for the download and the states would repeat.
    ASSERT_TRUE(run([&] { return cached; }));
    int shown = 0, completed = 0;
    std::vector<int> stateAtCompletion;
    // The tests here that read progress values pass true as the third argument; openLoaded leaves
    // it out.
    mgr->OpenSceneBySceneId(1001, 0, true, engine::Delegate<void()>([&] { ++shown; }),
                            engine::Delegate<void()>([&] { ++completed; }));
    auto l = mgr->getSceneCreater(1001, 0);
    ASSERT_TRUE(l);
    std::vector<int> states;
    // The state is sampled after every frame, so a skipped or a repeated step would both break the
    // sequence 1 to 5.
    for (int i = 0; i < 5; ++i) {
        sceneFrame();
        states.push_back(l->loadState());
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5})) << "one step per frame";
    // The sixth frame creates the async operation but leaves the state at 5, as the step is not
    // finished until the engine scene is in.
    sceneFrame();
    EXPECT_TRUE(l->async) << "the engine scene load starts at the sixth step";
    EXPECT_EQ(l->loadState(), 5);
    // Drops the values of the earlier steps, so the range checks below see nothing but the engine
    // scene's part.
    progress.clear();
    ASSERT_TRUE(run([&] { return completed > 0; }, 200));
    EXPECT_EQ(l->loadState(), 7);
    EXPECT_EQ(shown, 1);
    // Three entries are the least that can hold one value from the range, the 98 and the closing
    // -1. The check also guards the size() - 2 index.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.back(), -1) << "the loading screen closes";
    EXPECT_EQ(progress[progress.size() - 2], 98);
    // Leaves out the last two entries; writing i + 2 on the left avoids unsigned wrap-around. With
    // five entries, indexes 0 to 2 are checked.
    for (size_t i = 0; i + 2 < progress.size(); ++i) {
        EXPECT_GE(progress[i], 88);
        EXPECT_LE(progress[i], 97);
    }
    // Closing the screen adds no text, so the last text belongs to the last progress value shown.
    EXPECT_EQ(progressTexts.back(), LanUtil::getValue(105033)) << "the package holds the newest copy";
    EXPECT_TRUE(l->bInitRoot());
    EXPECT_TRUE(l->bShowSceneRoot());
}

// A second start on a loader in state 7 does not repeat the steps: it drops to 6, runs the shown
// callback inside startLoad and leaves completion to the next frame, which returns it to 7.
TEST_F(LoaderTest, StartingALoadedLoaderRunsShownAtOnceAndCompletionNextFrame) {
    auto l = openLoaded(1001);
    ASSERT_TRUE(l);
    int shown = 0, completed = 0;
    // The callbacks are added before startLoad because the shown one runs during that call.
    l->addHostsideCallFun(engine::Delegate<void()>([&] { ++shown; }), engine::Delegate<void()>([&] { ++completed; }));
    l->startLoad(false, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(l->loadState(), 6);
    sceneFrame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(l->loadState(), 7);
}

TEST_F(LoaderTest, FailedAndRefusedMeshLoadsMoveOnWithoutNavigation) {
    cdn.fault("/maps/nav.mpt", LoopbackCdn::Fault::NotFound);
    // Three failures make the loader refuse the url outright: no callback would come.
    for (int i = 0; i < 3; ++i) {
        // The flag is new on each pass, so every one of the three requests has to report its own
        // failure before the next is sent.
        bool failed = false;
        loader->Load(LoadFileType::MPT, "/maps/nav.mpt", nullptr, std::any(), 1,
                     ErrorDelegate([&](LoadRequest*, const std::any&) { failed = true; }), nullptr, 10, false, false, 3);
        ASSERT_TRUE(run([&] { return failed; })) << i;
    }
    // Reaching state 7 inside openLoaded is the main check: with the url refused, a step that
    // waited for a callback would use up the 600 frames.
    auto l = openLoaded(1009);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->toLand());
    EXPECT_TRUE(errorLogged("onLoadMptError:/maps/nav.mpt"));
    EXPECT_TRUE(l->bInitRoot()) << "the rest of the scene loaded";
}

// The bundle fails, yet openLoaded still expects state 7, so the steps run on with a null
// sceneRes.
TEST_F(LoaderTest, AFailedSceneBundleIsLoggedAndTheStepsGoOn) {
    cdn.fault("/maps/castle.ab", LoopbackCdn::Fault::NotFound);
    auto l = openLoaded(1003);
    ASSERT_TRUE(l);
    EXPECT_TRUE(errorLogged("Load 3d Scene error"));
    EXPECT_FALSE(l->sceneRes);
}

TEST_F(LoaderTest, ASceneNameTheBundleLacksIsLoggedAndTheStepAdvances) {
    int shown = 0;
    // Row 1010 asks for "Nowhere" from the town bundle, which holds only Town01. The download
    // succeeds and the name lookup is what fails.
    auto l = openLoaded(1010);
    ASSERT_TRUE(l);
    (void)shown;
    // The failure is reported in two places, the client's own log and the engine's error sink, and
    // both are checked.
    EXPECT_TRUE(errorLogged("Nowhere"));
    ASSERT_FALSE(engineErrors.empty());
    EXPECT_NE(engineErrors.back().find("Nowhere"), std::string::npos);
    // The name stays empty, so the loader does not claim an engine scene it has not loaded.
    EXPECT_EQ(l->sceneModel(), "");
}

TEST_F(LoaderTest, TheRootIsFoundBelowARootObjectAndItsLightsTakeTheMainCameraMask) {
    auto l = openLoaded(1001);
    ASSERT_TRUE(l);
    auto scene = engine::SceneManager::getSceneByName("Town01");
    ASSERT_TRUE(scene);
    EXPECT_EQ(engine::SceneManager::getActiveScene(), scene);
    auto root = scene->getRootObjects().front();
    EXPECT_EQ(root->name(), "Root");
    EXPECT_TRUE(root->activeSelf());
    auto sun = root->findChild("Scene/Sun")->getComponent<engine::Light>();
    // The bundle gives Sun a mask of 1, so this value can only come from the loader: the camera's
    // mask with 512 added, for example 1 | 512 = 513 for a camera mask of 1.
    EXPECT_EQ(sun->cullingMask, GlobalVar::mainCamera()->cullingMask | 512);
}

// hideScene compares its argument with the loader's own engine scene. On a match the loader counts
// as hidden but the root stays active; with another name the root is switched off too.
TEST_F(LoaderTest, HidingWithTheSameEngineSceneKeepsItsRootActive) {
    auto l = openLoaded(1001);
    ASSERT_TRUE(l);
    auto root = engine::SceneManager::getSceneByName("Town01")->getRootObjects().front();
    l->hideScene("Town01");
    EXPECT_FALSE(l->bShowScene());
    EXPECT_TRUE(root->activeSelf());
    // Brings the loader back to its shown state, so the second hide starts from the same point as
    // the first.
    l->showScene(true);
    l->hideScene("");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(l->bInitRoot());
    // The root was kept through the hide, so showing it is a matter of activating it again.
    l->showScene(false);
    EXPECT_TRUE(root->activeSelf()) << "shown again without loading";
}

TEST_F(LoaderTest, MaskingTwiceDarkensOnceAndUnmaskingRestores) {
    auto l = openLoaded(1001);
    ASSERT_TRUE(l);
    // Index 1 is "Props", the root object that carries a renderer; "Root" at index 0 has none.
    auto props = engine::SceneManager::getSceneByName("Town01")->getRootObjects()[1];
    auto r = props->getComponent<engine::MeshRenderer>();
    l->updateSceneMaskState(true);
    // The second call must change nothing. Red goes from 0.8 to 0.4 once; halving again would give
    // 0.2. Alpha stays at 1.
    l->updateSceneMaskState(true);
    EXPECT_FLOAT_EQ(r->material()->getColor("_Color").r, 0.4f);
    EXPECT_FLOAT_EQ(r->material()->getColor("_Color").a, 1.0f);
    l->updateSceneMaskState(false);
    EXPECT_FLOAT_EQ(r->material()->getColor("_Color").r, 0.8f);
}

TEST_F(LoaderTest, NamedObjectsComeFromTheFirstRootAndActionsPostTheirSignAtTheExitEvent) {
    auto l = openLoaded(1001);
    ASSERT_TRUE(l);
    auto roots = engine::SceneManager::getSceneByName("Town01")->getRootObjects();
    auto door = l->findGameObject("Door");
    ASSERT_TRUE(door);
    // The other "Door" has "Props" as its parent, so the parent's name tells the two apart.
    EXPECT_EQ(door->parent()->name(), "Scene") << "below the first root object";
    EXPECT_EQ(l->findGameObject("Door"), door) << "from the cache";
    // The call is refused before anything is attached, which is why the next line finds no
    // AnimationListener on the flag.
    EXPECT_FALSE(l->setGameObjectAction("Flag", 2, "sign0")) << "no animator";
    EXPECT_FALSE(l->findGameObject("Flag")->getComponent<AnimationListener>());
    std::vector<std::string> signs;
    MsgUtil::addEventListener("SceneObj_Action_Complete", funcDelegate([&](const std::any& a) {
                                  signs.push_back(std::any_cast<std::string>(a));
                              }));
    // Sets the "action" integer to 3 and plays the state "open", while "sign1" is held back until
    // the exit event.
    ASSERT_TRUE(l->setGameObjectAction("Door", 3, "open", "sign1", 0.5f));
    auto anim = door->getComponent<engine::Animator>();
    EXPECT_EQ(anim->getInteger("action"), 3);
    EXPECT_FALSE(anim->applyRootMotion);
    ASSERT_EQ(anim->plays.size(), 1u);
    EXPECT_EQ(anim->plays[0].state, "open");
    EXPECT_EQ(anim->plays[0].layer, -1);
    // The test fires the event by hand; the sign is posted by the listener on the door and not by
    // the call that started the action.
    EXPECT_TRUE(anim->fireEvent("OnExitAnimation"));
    EXPECT_EQ(signs, std::vector<std::string>{"sign1"});
    l->setGameObjectEffEnable("Flag", "fx", false);
    EXPECT_FALSE(l->findGameObject("Flag")->findChild("fx")->activeSelf());
}

TEST_F(LoaderTest, TwoLoadersOfOneEngineSceneShareItAndClearingOneKeepsIt) {
    auto town = openLoaded(1001);
    auto nav = openLoaded(1009);  // the same engine scene, another resource
    ASSERT_TRUE(town && nav);
    // A second copy of Town01 would make the count three.
    ASSERT_EQ(engine::SceneManager::scenes().size(), 2u) << "loaded once";
    // Clearing the first loader must leave the scene in place, as the engine scene goes when its
    // last user lets go of it.
    nav->clearRes();
    EXPECT_TRUE(engine::SceneManager::getSceneByName("Town01")) << "the other loader holds it";
    town->clearRes();
    EXPECT_FALSE(engine::SceneManager::getSceneByName("Town01"));
}

TEST_F(LoaderTest, AnUnloadFailureIsLoggedAndTheSceneForgotten) {
    auto l = openLoaded(1001);
    ASSERT_TRUE(l);
    engine::SceneManager::setUnloadFailure("busy");
    l->clearRes();
    // The failure is set on the scene manager as a whole, so it is taken back before the first
    // ASSERT, which could leave the test early.
    engine::SceneManager::setUnloadFailure("");
    ASSERT_FALSE(engineErrors.empty());
    EXPECT_EQ(engineErrors.back(), "scene unload error :busy");
    // The loader drops the name even though the unload failed, so it does not go on holding the
    // scene.
    EXPECT_EQ(l->sceneModel(), "");
}

TEST_F(LoaderTest, TheDaySkyBoxAndLightmapAreLoadedAndApplied) {
    putBundle("/maps/sky.ab", "sky", R"({"name":"SkyDay","kind":"Material"})");
    const std::string desc = R"({"RenderSettings":{},"LightMaps":[],"LightProbes":[]})";
    // The "file" value must equal the key in the file list, since that is how the manifest entry
    // finds its content.
    putBundle("/maps/lm.ab", "lm", R"({"name":"desc","kind":"TextAsset","file":"desc.json"},
                                      {"name":"lmSky","kind":"Material"})",
              {{"desc.json", std::vector<uint8_t>(desc.begin(), desc.end())}});
    mgr->OpenSceneBySceneId(1012, 0, true);
    auto l = mgr->getSceneCreater(1012, 0);
    ASSERT_TRUE(l);
    ASSERT_TRUE(run([&] { return l->loadState() >= 7; }));
    auto sky = engine::RenderSettings::skybox();
    ASSERT_TRUE(sky);
    // Both materials load, SkyDay from the sky bundle and lmSky from the lightmap bundle, and the
    // one applied later wins.
    EXPECT_EQ(sky->name(), "lmSky") << "the lightmap bundle's own sky box replaces the sky bundle's";
    EXPECT_EQ(GlobalVar::mainCamera()->clearFlags, engine::CameraClearFlags::Skybox);
    EXPECT_EQ(l->lightMapSrc(), "/maps/lm.ab");
    EXPECT_GT(engine::DynamicGI::updateRequests(), 0) << "the scene's lighting was applied";
    // Looks for each value anywhere in the list, so it proves that the steps reported but not
    // their order.
    for (int v : {30, 58, 60, 68, 70, 78, 88, 98})
        EXPECT_NE(std::find(progress.begin(), progress.end(), v), progress.end()) << v;
    EXPECT_EQ(progress.back(), -1);
}

TEST_F(LoaderTest, SceneContentLoadsWithItsSceneModelLists) {
    // Takes the place of the bundle from SetUp and so must come before the scene is opened. The
    // lists mix valid names, an empty name, an unknown name and numbers, to show how each kind is
    // resolved.
    putBundle("/maps/town.ab", "town", R"({"name":"Town01","kind":"Scene","properties":{"roots":[
      {"name":"Root","renderer":{"materials":["stone"]},
       "sceneModels":{"mListRenderer":["Wall", "", "Nowhere", 3],
                      "mListMaterialIndex":["0", "1", "2", "3"],
                      "mListProperty":["_MainTex", "_BumpMap", "_MainTex", 5],
                      "mListTextureName":["wall_d", "root_n", "gone", "x"]},
       "children":[{"name":"Wall","renderer":{"materials":["stone"]}}]}]}})");
    ASSERT_TRUE(openLoaded(1001));
    auto root = engine::SceneObject::find("Root");
    ASSERT_TRUE(root);
    auto m = root->getComponent<engine::SceneModels>();
    ASSERT_TRUE(m);
    // Entry i of all four lists describes one assignment, so an entry that cannot be resolved
    // stays as a null renderer or an empty string. Dropping it would pair later renderers with the
    // wrong textures.
    ASSERT_EQ(m->mListRenderer.size(), 4u) << "parallel: every entry keeps its place";
    EXPECT_EQ(m->mListRenderer[0].lock(), root->transform().find("Wall")->sceneObject()->getComponent<engine::Renderer>());
    // An empty name means the renderer of the object that carries the lists.
    EXPECT_EQ(m->mListRenderer[1].lock(), root->getComponent<engine::Renderer>());
    EXPECT_FALSE(m->mListRenderer[2].lock());
    EXPECT_FALSE(m->mListRenderer[3].lock());
    EXPECT_EQ(m->mListMaterialIndex, (std::vector<std::string>{"0", "1", "2", "3"}));
    // The number 5 is not a string and becomes an empty property name, still in fourth place.
    EXPECT_EQ(m->mListProperty, (std::vector<std::string>{"_MainTex", "_BumpMap", "_MainTex", ""}));
    EXPECT_EQ(m->mListTextureName, (std::vector<std::string>{"wall_d", "root_n", "gone", "x"}));
    EXPECT_FALSE(engine::SceneObject::find("Wall")->getComponent<engine::SceneModels>()) << "only where the content has it";
}

TEST_F(LoaderTest, ResourceProgressThatIsNotAFractionStaysWithinItsStep) {
    mgr->OpenSceneBySceneId(1001, 0, true);
    auto l = mgr->getSceneCreater(1001, 0);
    ASSERT_TRUE(l);
    const float inf = std::numeric_limits<float>::infinity();
    // This step covers 30 to 58, so a fraction p shows as 30 + 28 * p: 0.5 gives 44. NaN and
    // values below 0 show the start, values above 1 the end.
    struct Case {
        float p;
        int shown;
    } cases[] = {{0.5f, 44}, {std::nanf(""), 30}, {-1e30f, 30}, {1e30f, 58}, {inf, 58}, {-inf, 30}};
    for (const auto& c : cases) {
        // Cleared for every case, so a call that reports nothing fails here instead of passing on
        // the previous value.
        progress.clear();
        l->OnProcessLoad(nullptr, c.p);
        ASSERT_FALSE(progress.empty()) << c.p;
        EXPECT_EQ(progress.back(), c.shown) << c.p;
    }
}

}  // namespace
