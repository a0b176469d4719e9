/*
 * Tests the static GlobalVar functions against objects made by hand: cached roots and cameras, the
 * server and local clocks, socket timing, packaging flags, object registries and the camera stack.
 * Results are often read from the shared state behind GlobalVar::v() and SceneData::get() rather
 * than from return values. The camera tests give a base camera a list of overlays, then follow how
 * nesting bases, taking them off and inserting cameras moves that list and renumbers the depths.
 */
#include <gtest/gtest.h>

#include "LogFixture.h"
#include "core/ContainerUtil.h"
#include "core/DevelopDebugGMMono.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "scene/ModelCameraManager.h"
#include "scene/Scene3DManager.h"
#include "update/SceneData.h"

namespace {

using engine::Camera;
using engine::CameraRenderData;
using engine::CameraRenderType;
using engine::SceneObject;
using CameraPtr = std::shared_ptr<Camera>;
using CameraList = std::vector<CameraPtr>;

// Declared in an unnamed namespace, so the code under test can't refer to this type; renaming the
// class could therefore stop the screenshot registry from recognising objects that carry it.
class RawImage : public engine::Component {
    ENGINE_COMPONENT(RawImage)
};

class GlobalVarTest : public LogFixture {
protected:
    // The object is also stored in objects, which keeps a reference to it for the whole test.
    // Passing false for withData leaves out the CameraRenderData, a case that addCamToStack has to
    // refuse.
    CameraPtr makeCamera(const std::string& name, bool withData = true) {
        auto obj = SceneObject::create(name);
        objects.push_back(obj);
        auto cam = obj->addComponent<Camera>();
        if (withData) obj->addComponent<CameraRenderData>();
        return cam;
    }
    // Tests dereference the result unchecked, so use it just for cameras made with their render
    // data.
    static std::shared_ptr<CameraRenderData> data(const CameraPtr& cam) {
        return cam->sceneObject()->getComponent<CameraRenderData>();
    }
    // Gives the depths in list order, so one comparison covers both the numbering and the order.
    static std::vector<float> depths(const CameraList& list) {
        std::vector<float> out;
        for (auto& c : list) out.push_back(c->depth);
        return out;
    }
    std::vector<std::shared_ptr<SceneObject>> objects;
};

TEST_F(GlobalVarTest, RootIsCachedOnceFoundAndResolvedAgainAfterDestruction) {
    auto first = SceneObject::create("UISceneRoot");
    EXPECT_EQ(GlobalVar::uiSceneRoot(), first);
    first->setActive(false);  // no longer found by name, but cached
    EXPECT_EQ(GlobalVar::uiSceneRoot(), first);

    // Two caches are involved. GlobalVar lets go of its own root once that is destroyed, but its
    // new lookup then meets the entry in ContainerUtil, which hides the second object.
    SceneObject::destroyImmediate(first.get());
    auto second = SceneObject::create("UISceneRoot");
    // The name cache still holds the destroyed object until its owner removes the name.
    EXPECT_EQ(GlobalVar::uiSceneRoot(), nullptr);
    ContainerUtil::remove("UISceneRoot");
    EXPECT_EQ(GlobalVar::uiSceneRoot(), second);
}

TEST_F(GlobalVarTest, ExtraRootFallsBackToTheLowerCaseName) {
    auto lower = SceneObject::create("extraRoot");
    EXPECT_EQ(GlobalVar::extraRoot(), lower);
    EXPECT_EQ(GlobalVar::extraRoot2(), nullptr);
}

TEST_F(GlobalVarTest, CamerasAreFoundByTheirObjectsNames) {
    auto ui = makeCamera("UICamera");
    auto uiScene = makeCamera("UISceneCamera");
    auto view = makeCamera("viewCamRoot");
    EXPECT_EQ(GlobalVar::uiCamera(), ui);
    EXPECT_EQ(GlobalVar::uiSceneCam(), uiScene);
    EXPECT_EQ(GlobalVar::viewCamera(), view);
    EXPECT_EQ(ui->cullingMask, -1);
    // None of the cameras above serves as a fallback when there is no "Main Camera".
    EXPECT_EQ(GlobalVar::mainCamera(), nullptr);
}

TEST_F(GlobalVarTest, MainCameraFoundAnewHidesLayers5_8_11And12) {
    auto main = makeCamera("Main Camera");
    EXPECT_EQ(GlobalVar::mainCamera(), main);
    // -6433 is ~6432, and 6432 = 32 + 256 + 2048 + 4096, the bits of layers 5, 8, 11 and 12.
    EXPECT_EQ(main->cullingMask, -6433);
    main->cullingMask = 1;
    GlobalVar::mainCamera();
    EXPECT_EQ(main->cullingMask, 1) << "a cached camera is left alone";
}

TEST_F(GlobalVarTest, ServerClockAdvancesInWholeRealSeconds) {
    GlobalVar::set_cur_tick(1000);
    clock.advance(2.9);
    // Fractions are cut off but not lost: 2.9 seconds count as 2, and 0.2 more makes 3.1, which
    // counts as 3.
    EXPECT_EQ(GlobalVar::cur_tick(), 1002);
    clock.advance(0.2);
    EXPECT_EQ(GlobalVar::cur_tick(), 1003);
}

TEST_F(GlobalVarTest, ServerTimeIsTheEpochInLocalTimePlusTheClock) {
    GlobalVar::set_cur_tick(3661);
    EXPECT_EQ(GlobalVar::serverTimeStr(), "01:01:01");
    EXPECT_EQ(GlobalVar::dateTimeText(GlobalVar::serverTime()), "1970-01-01 01:01:01");

    // The singletons are destroyed before the zone changes, so no state worked out under UTC
    // carries over into the second half.
    engine::Singletons::destroyAll();
    // In POSIX notation the offset counts westward, so "JST-9" lies nine hours ahead of UTC. The
    // epoch then reads 09:00:00, and 3661 seconds more give 10:01:01.
    setenv("TZ", "JST-9", 1);
    tzset();
    player = std::make_unique<engine::Player>(clock);
    GlobalVar::set_cur_tick(3661);
    EXPECT_EQ(GlobalVar::dateTimeText(GlobalVar::v().time1970), "1970-01-01 09:00:00");
    EXPECT_EQ(GlobalVar::serverTimeStr(), "10:01:01");
}

TEST_F(GlobalVarTest, LocalNowIsTheInjectedClocksCalendarInTheLocalZone) {
    // 1970 has 365 days, so this is one hour, one minute and one second into 1971.
    clock.setUnixTime(86400.0 * 365 + 3661);
    EXPECT_EQ(GlobalVar::dateTimeText(GlobalVar::localNow()), "1971-01-01 01:01:01");
    clock.advance(59.5);
    EXPECT_EQ(GlobalVar::dateTimeText(GlobalVar::localNow()), "1971-01-01 01:02:00");
    // Times before the epoch must round down: -0.5 belongs to second -1, not to second 0, and so
    // shows the last second of 1969.
    clock.setUnixTime(-0.5);
    EXPECT_EQ(GlobalVar::dateTimeText(GlobalVar::localNow()), "1969-12-31 23:59:59");
}

TEST_F(GlobalVarTest, SocketTimeIsMeasuredFromSendToReceive) {
    // This is the value reported before anything has been measured.
    EXPECT_FLOAT_EQ(GlobalVar::getSocketTime(), 0.5f);
    GlobalVar::setReciveTime();
    EXPECT_FLOAT_EQ(GlobalVar::getSocketTime(), 0.5f) << "no send to measure";
    GlobalVar::setSendTime();
    clock.advance(0.12);
    GlobalVar::setReciveTime();
    EXPECT_NEAR(GlobalVar::getSocketTime(), 0.12f, 1e-5);
    clock.advance(1.0);
    // The first receive used up the send, so a second one doesn't stretch the measured time to
    // 1.12.
    GlobalVar::setReciveTime();
    EXPECT_NEAR(GlobalVar::getSocketTime(), 0.12f, 1e-5);
}

TEST_F(GlobalVarTest, PackagingFlagsAreReadFromSceneData) {
    EXPECT_EQ(GlobalVar::platformVal(), 1);
    EXPECT_FALSE(GlobalVar::unpack());
    EXPECT_EQ(GlobalVar::luaDecodeType(), 1);
    // The flags are looked up at the time of the call, so a change to SceneData shows in the next
    // result.
    SceneData::get().isConfigUnPack = true;
    SceneData::get().isLuaUnPack = true;
    EXPECT_TRUE(GlobalVar::unpack());
    EXPECT_EQ(GlobalVar::luaDecodeType(), 2);
}

TEST_F(GlobalVarTest, DevelopDebugGMSwitchesItsComponentOnTheMainCamera) {
    auto main = makeCamera("Main Camera");
    GlobalVar::setBDevelopDebugGM(true);
    auto comp = main->sceneObject()->getComponent<DevelopDebugGMMono>();
    ASSERT_NE(comp, nullptr);
    EXPECT_TRUE(comp->enabled());
    GlobalVar::setBDevelopDebugGM(false);
    EXPECT_FALSE(comp->enabled());
    GlobalVar::setBDevelopDebugGM(true);
    EXPECT_TRUE(comp->enabled());
    // Switching on again enables the component that is already there; a second one is not added.
    EXPECT_EQ(main->sceneObject()->getComponents<DevelopDebugGMMono>().size(), 1u);
    EXPECT_TRUE(GlobalVar::bDevelopDebugGM());
}

// The shown picture scene's case is tested with the scenes (a real picture-scene loader).
TEST_F(GlobalVarTest, UISceneRootIsHiddenWhileNoImageSceneIsShown) {
    auto root = SceneObject::create("UISceneRoot");
    GlobalVar::checkUISceneRootActive();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(Scene3DManager::instance()->checkShowImageScene());
}

TEST_F(GlobalVarTest, ExtraRootIsShownWhileTheModelCameraHasAnAnimationController) {
    auto root = SceneObject::create("ExtraRoot");
    GlobalVar::checkExtraRootActive();
    EXPECT_FALSE(root->activeSelf());
    // Sets the manager's state directly, without loading a model or a controller.
    ModelCameraManager::getInstance()->_initState = 3;
    ModelCameraManager::getInstance()->_curControllerName = "closeup";
    // The first check left the root inactive, and a search by name would miss it now, so this call
    // depends on the reference cached earlier.
    GlobalVar::checkExtraRootActive();
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(GlobalVarTest, PlanarShadowRegistryKeepsTheFirstObjectOfAValidId) {
    auto a = SceneObject::create("a");
    auto b = SceneObject::create("b");
    GlobalVar::addPlanarShadowObj(0, a);
    GlobalVar::addPlanarShadowObj(5, nullptr);
    // An id of 0 and a null object are both refused. The registry may not have been created at
    // this point, hence the test for a null pointer first.
    EXPECT_TRUE(!SceneData::get().planarShadowAvatarsDic || SceneData::get().planarShadowAvatarsDic->empty());
    GlobalVar::addPlanarShadowObj(5, a);
    GlobalVar::addPlanarShadowObj(5, b);
    auto& dic = *SceneData::get().planarShadowAvatarsDic;
    ASSERT_EQ(dic.size(), 1u);
    // The second object with id 5 is ignored rather than replacing the first. Entries are weak
    // references, so being registered doesn't keep an object alive.
    EXPECT_EQ(dic.at(5).lock(), a);
    GlobalVar::removePlanarShadowObj(0);
    EXPECT_EQ(dic.size(), 1u);
    GlobalVar::removePlanarShadowObj(5);
    EXPECT_TRUE(dic.empty());
}

TEST_F(GlobalVarTest, ScreenShotRegistryTakesRawImageObjectsAndTexturesUntilDisposed) {
    auto image = SceneObject::create("image");
    image->addComponent<RawImage>();
    auto plain = SceneObject::create("plain");
    auto texture = std::make_shared<int>(7);
    GlobalVar::addScreenShotComponent(image);
    GlobalVar::addScreenShotComponent(plain);
    GlobalVar::addScreenShotComponent(std::shared_ptr<void>(texture));
    auto& store = SceneData::get();
    // Of the three calls two leave an entry: the object without a RawImage is skipped, and the
    // pointer that isn't a scene object goes to the texture list.
    ASSERT_EQ(store.screenShotShowObjs->size(), 1u);
    EXPECT_EQ(store.screenShotShowObjs->front().lock(), image);
    ASSERT_EQ(store.textureList->size(), 1u);

    GlobalVar::removeScreenShotComponent(image);
    GlobalVar::removeScreenShotComponent(std::shared_ptr<void>(texture));
    EXPECT_TRUE(store.screenShotShowObjs->empty());
    EXPECT_TRUE(store.textureList->empty());

    GlobalVar::addPlanarShadowObj(1, image);
    // The removals above emptied two of the registries but left them allocated; dispose resets all
    // three pointers, so code that runs later has to expect null.
    GlobalVar::dispose();
    EXPECT_FALSE(store.textureList);
    EXPECT_FALSE(store.screenShotShowObjs);
    EXPECT_FALSE(store.planarShadowAvatarsDic);
}

TEST_F(GlobalVarTest, NestedBasesReturnTheEarliestSavedBase) {
    auto m = makeCamera("Main Camera");
    auto a = makeCamera("A");
    auto b = makeCamera("B");
    auto u1 = makeCamera("U1");
    auto u2 = makeCamera("U2");
    // Filling the list directly bypasses addCamToStack, which would also number the depths.
    data(m)->cameraStack = {u1, u2};

    // The new base takes over the overlays and gets depth -1, which sorts it below them since they
    // count from 0. The former base becomes an overlay itself.
    GlobalVar::updateCameraStack(a, true, 2);
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, a);
    EXPECT_EQ(a->depth, -1);
    EXPECT_EQ(data(a)->rendererIndex, 2);
    EXPECT_EQ(data(a)->cameraStack, (CameraList{u1, u2}));
    EXPECT_EQ(data(m)->renderType, CameraRenderType::Overlay);
    EXPECT_EQ(data(m)->cameraStack, (CameraList{u1, u2})) << "the old base's list stays";

    GlobalVar::updateCameraStack(b, true);
    // Saved bases are put in at the front, so the earliest one is last. Taking off b will return
    // to that last entry, m, and not to a, which was the base directly before b.
    EXPECT_EQ(GlobalVar::v()._baseCamList, (CameraList{a, m}));
    EXPECT_EQ(data(b)->cameraStack, (CameraList{u1, u2}));
    EXPECT_EQ(data(b)->rendererIndex, -1);

    // A depth that doesn't fit the order shows that the handover numbers the overlays anew, back
    // to 0 and 1.
    u1->depth = 7;
    GlobalVar::updateCameraStack(b, false);
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, m);
    EXPECT_EQ(GlobalVar::v()._baseCamList, (CameraList{a}));
    EXPECT_EQ(data(m)->renderType, CameraRenderType::Base);
    EXPECT_EQ(m->depth, -1);
    EXPECT_EQ(data(m)->cameraStack, (CameraList{u1, u2}));
    EXPECT_EQ(depths(data(m)->cameraStack), (std::vector<float>{0, 1}));
    EXPECT_TRUE(data(b)->cameraStack.empty());
    EXPECT_EQ(data(b)->renderType, CameraRenderType::Base) << "the taken-off base keeps its type";

    // By now a is no longer the current base but still waits in the saved list; it is removed from
    // there and m stays in charge.
    GlobalVar::updateCameraStack(a, false);
    EXPECT_TRUE(GlobalVar::v()._baseCamList.empty());
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, m);
    EXPECT_EQ(data(m)->cameraStack, (CameraList{u1, u2}));
}

TEST_F(GlobalVarTest, TakingOffANonBaseCameraOnlyRemovesItFromTheLists) {
    auto m = makeCamera("Main Camera");
    auto u1 = makeCamera("U1");
    auto stray = makeCamera("stray");
    data(m)->cameraStack = {u1};
    GlobalVar::updateCameraStack(stray, false);
    // The stray camera is in no list, yet the call still settles on the main camera as the current
    // base.
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, m);
    EXPECT_EQ(data(m)->cameraStack, (CameraList{u1}));
    GlobalVar::updateCameraStack(u1, false);
    EXPECT_TRUE(data(m)->cameraStack.empty());
}

TEST_F(GlobalVarTest, CameraStackByObjectName) {
    auto m = makeCamera("Main Camera");
    auto a = makeCamera("A");
    GlobalVar::updateCameraStack("missing", true);
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, nullptr) << "nothing happens without a camera";
    GlobalVar::updateCameraStack("A", true, 1);
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, a);
    auto o = makeCamera("O");
    GlobalVar::addCamToStack("O", -1, 3);
    // The position -1 appends, and the camera goes to the current base a, not to the main camera.
    EXPECT_EQ(data(a)->cameraStack, (CameraList{o}));
    EXPECT_EQ(data(o)->rendererIndex, 3);
}

TEST_F(GlobalVarTest, AddCamToStackAtZeroPutsTheCameraFirstAndRenumbers) {
    auto m = makeCamera("Main Camera");
    auto u1 = makeCamera("U1");
    auto u2 = makeCamera("U2");
    auto c = makeCamera("C");
    // No base has been chosen yet, so the overlays end up in the main camera's list.
    GlobalVar::addCamToStack(u1);
    GlobalVar::addCamToStack(u2);
    EXPECT_EQ(depths(data(m)->cameraStack), (std::vector<float>{0, 1}));
    EXPECT_EQ(data(u1)->renderType, CameraRenderType::Overlay);

    GlobalVar::addCamToStack(c, 0);
    EXPECT_EQ(data(m)->cameraStack, (CameraList{c, u1, u2}));
    // Inserting at the front shifts the others: c gets 0, u1 moves from 0 to 1 and u2 from 1 to 2.
    EXPECT_EQ(depths(data(m)->cameraStack), (std::vector<float>{0, 1, 2}));

    // These values differ from what a fresh add would set, so they show that moving a listed
    // camera changes its place and the depths but not its render settings.
    data(c)->rendererIndex = 5;
    data(c)->renderType = CameraRenderType::Base;
    GlobalVar::addCamToStack(c, -1, 9);
    EXPECT_EQ(data(m)->cameraStack, (CameraList{u1, u2, c}));
    EXPECT_EQ(depths(data(m)->cameraStack), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(data(c)->rendererIndex, 5) << "a camera already in the list keeps its renderer";
    EXPECT_EQ(data(c)->renderType, CameraRenderType::Base);
}

TEST_F(GlobalVarTest, AddCamToStackRefusesTheBaseCamerasWithoutDataAndBadIndexes) {
    auto m = makeCamera("Main Camera");
    auto bare = makeCamera("bare", false);
    auto c = makeCamera("C");
    GlobalVar::addCamToStack(m);
    GlobalVar::addCamToStack(bare);
    GlobalVar::addCamToStack(c, 1);
    GlobalVar::addCamToStack(c, -2);
    EXPECT_TRUE(data(m)->cameraStack.empty());
    // Four refused calls lead to just two error lines, so not each refusal is reported.
    EXPECT_EQ(consoleTexts(engine::LogType::Error).size(), 2u);
    GlobalVar::addCamToStack(c, 0);
    // Position 1 is refused while c itself is the single entry; the list stays as it is and
    // another error is written.
    GlobalVar::addCamToStack(c, 1);
    EXPECT_EQ(data(m)->cameraStack, (CameraList{c}));
    EXPECT_EQ(consoleTexts(engine::LogType::Error).size(), 3u);
}

}  // namespace
