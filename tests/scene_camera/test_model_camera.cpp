// The model camera rig: loading from its bundle, controllers and the camera stack, view
// size, actions and release; and the map queries of the scripts.
#include <gtest/gtest.h>

#include <limits>

#include "CameraFixture.h"
#include "core/LogManager.h"
#include "engine/RenderTexture.h"
#include "scene/ModelCameraManager.h"
#include "scene/camera/MapUtil.h"
#include "update/UrlManager.h"

namespace {

using engine::Vector3;

// Drives the single ModelCameraManager through C++ calls and Lua lines alike and compares what
// both sides see. A rig test first stores a bundle with putRig, then calls ready, which starts the
// load by script and runs the loop until state 3. After that the test changes the controller,
// placement or flags and reads the result from the manager, the animator and the shared GlobalVar
// camera state. The ground, capture and map query tests need no rig and start from the fixture
// alone.
class ModelCameraTest : public CameraFixture {
protected:
    // Both entries end in a comma because putRig appends the prefab entry straight after them in
    // the same JSON list. The state names matter too: the cross-fade test uses 'fly', which
    // belongs to closeup.
    static constexpr const char* kControllers =
        R"({"name":"closeup","kind":"AnimatorController","properties":{"states":["idle","fly"]}},)"
        R"({"name":"flyby","kind":"AnimatorController","properties":{"states":["pass"]}},)";
    // The children text is spliced between the brackets as it stands, so it must be complete JSON
    // objects, separated by commas if there are several.
    void putRig(const std::string& children) {
        putBundle(UrlManager::fixFileSuffix(std::string("/shader/modelcamera")), "modelcamera",
                  std::string(kControllers) +
                      R"({"name":"modelcamera","kind":"Prefab","properties":{"animator":{},"children":[)" + children +
                      "]}}");
    }
    // Call after putRig, and again after dispose to load once more. The state check is an EXPECT,
    // so a failed load still returns the manager; a test that goes on to use the camera asserts it
    // first.
    ModelCameraManager* ready() {
        auto* m = ModelCameraManager::instance();
        lua("ModelCameraManager.instance:init()");
        EXPECT_TRUE(run([&] { return m->initState() == 3; })) << "state " << m->initState();
        return m;
    }
    // Searches the whole log by substring, so a line logged earlier in the test matches as well.
    // Pass text that only the step under test can produce.
    bool logged(const std::string& line) const {
        for (const auto& l : LogManager::list())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ModelCameraTest, LoadsTheRigUnderTheExtraRootWithItsCamera) {
    putRig(R"({"name":"cam","camera":{"fieldOfView":30}})");
    auto* m = ready();
    ASSERT_TRUE(m->modelCamera());
    EXPECT_EQ(m->_camAvatar->transform().parent(), &GlobalVar::extraRoot()->transform());
    EXPECT_TRUE(m->modelCamera()->allowHDR);
    // The mask has the single bit 12 set (4096), so this camera draws layer 12 and no other.
    EXPECT_EQ(m->modelCamera()->cullingMask, 1 << 12);
    ASSERT_TRUE(m->_uacd);
    m->setRenderShadow(false);
    EXPECT_FALSE(m->_uacd->renderShadows);
    // No controller has been named yet, so the loaded camera stays out of the stack and the extra
    // root stays inactive.
    EXPECT_FALSE(m->bAddCamAniController());
    EXPECT_FALSE(GlobalVar::extraRoot()->activeSelf());
    lua("ModelCameraManager.instance:init()");
    EXPECT_EQ(m->initState(), 3) << "held: init does nothing";
    EXPECT_EQ(luaValue<std::string>("ModelCameraManager.MODELCAM_RES"), "/shader/modelcamera");
}

TEST_F(ModelCameraTest, CamInfoThatIsNotANumberKeepsThePlacement) {
    putRig(R"({"name":"cam","camera":{}})");
    auto* m = ready();
    ASSERT_TRUE(m->modelCamera());
    m->setCamInfo(1, 2, 3, 0, 90, 0);
    auto& tf = m->modelCamera()->sceneObject()->transform();
    const Vector3 pos = tf.localPosition(), euler = tf.localEulerAngles();
    // Dividing a float variable by itself at zero yields NaN, the first of the two bad inputs.
    const float zero = 0;
    m->setCamInfo(zero / zero, 0, 0, 0, 0, 0);
    // Only one angle is bad here, while the position is a valid 0, 0, 0. The position must still
    // read 1, 2, 3 afterwards, which shows that one bad number rejects the whole call.
    m->setCamInfo(0, 0, 0, 0, std::numeric_limits<float>::infinity(), 0);
    EXPECT_EQ(tf.localPosition(), pos);
    EXPECT_EQ(tf.localEulerAngles(), euler);
}

TEST_F(ModelCameraTest, ControllerJoinsTheStackAndTheSameNameRestarts) {
    putRig(R"({"name":"cam","camera":{}})");
    auto* m = ready();
    auto cam = m->modelCamera();
    lua("ModelCameraManager.instance:changeAniController('closeup')");
    EXPECT_TRUE(m->bAddCamAniController());
    EXPECT_TRUE(GlobalVar::extraRoot()->activeSelf());
    EXPECT_EQ(GlobalVar::v()._curBaseCamera, cam) << "not a picture scene: the base camera";
    EXPECT_EQ(m->_camAnimator->runtimeAnimatorController->name(), "closeup");
    // Taken before the name is assigned again, so the checks below measure the change: one more
    // restart, no further stack entry.
    const int restarts = m->_camAnimator->restarts;
    const auto baseList = GlobalVar::v()._baseCamList.size();
    lua("ModelCameraManager.instance.curControllerName = 'closeup'");
    EXPECT_EQ(m->_camAnimator->restarts, restarts + 1);
    EXPECT_EQ(GlobalVar::v()._baseCamList.size(), baseList) << "stack untouched";
    lua("ModelCameraManager.instance:setAction(3) ModelCameraManager.instance:setActionName('fly')");
    EXPECT_EQ(m->_camAnimator->getInteger("action"), 3);
    ASSERT_EQ(m->_camAnimator->crossFades.size(), 1u);
    EXPECT_FLOAT_EQ(m->_camAnimator->crossFades[0].normalizedTransition, 0.2f);
    // The bundle holds no 'stone'. The failed change also clears the current name, and that is why
    // the setAction call further down is refused and logged.
    lua("ModelCameraManager.instance:changeAniController('stone')");
    EXPECT_TRUE(logged("modelCamera change controller fail:stone"));
    EXPECT_FALSE(m->curControllerName());
    EXPECT_NE(GlobalVar::v()._curBaseCamera, cam) << "taken out of the stack";
    EXPECT_EQ(cam->sceneObject()->transform().localEulerAngles().y, 180);
    lua("ModelCameraManager.instance:setAction(1)");
    EXPECT_TRUE(logged("modelCamera setAction fail: _curControllerName == null"));
}

TEST_F(ModelCameraTest, RigWithoutACameraGetsOneTurnedAround) {
    putRig(R"({"name":"body","children":[{"name":"camera"}]})");
    // Set before the load, because the camera made for the rig takes over this field of view while
    // it is being built.
    cam->fieldOfView = 45;
    auto* m = ready();
    auto c = m->modelCamera();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->orthographic);
    EXPECT_FLOAT_EQ(c->fieldOfView, 45);
    // The new camera sits on an object of its own below the node named "camera", so the half turn
    // is local to that child.
    EXPECT_EQ(c->sceneObject()->transform().parent()->sceneObject()->name(), "camera");
    EXPECT_NEAR(c->sceneObject()->transform().localEulerAngles().y, 180, 1e-3);
    EXPECT_EQ(m->_uacd->renderType, engine::CameraRenderType::Base);
}

TEST_F(ModelCameraTest, DisposeKeepsTheControllerName) {
    putRig(R"({"name":"cam","camera":{}})");
    auto* m = ready();
    m->changeAniController(std::string("flyby"));
    lua("ModelCameraManager.instance:dispose()");
    EXPECT_EQ(m->initState(), 0);
    EXPECT_FALSE(m->modelCamera());
    EXPECT_EQ(m->curControllerName(), std::optional<std::string>("flyby"));
    EXPECT_FALSE(m->bAddCamAniController());
    // Loading again is enough to put the camera back in the stack: no controller is chosen here,
    // the kept name does it.
    ready();
    EXPECT_TRUE(m->bAddCamAniController()) << "the name survives dispose";
    EXPECT_FALSE(luaValue<bool>("ModelCameraManager.instance.modelCamera == nil"));
    EXPECT_EQ(luaValue<int>("ModelCameraManager.instance.initState"), 3);
    lua("ModelCameraManager.instance:setCamInfo(1, 2, 3, 0, 90, 0) ModelCameraManager.instance:onUpdateCamSize()"
        " ModelCameraManager.instance:setRenderPostProcessing(false)");
    EXPECT_EQ(m->modelCamera()->sceneObject()->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(m->_uacd->renderPostProcessing);
    EXPECT_TRUE(luaValue<bool>("ModelCameraManager.instance.bAddCamAniController"));
    EXPECT_EQ(luaValue<std::string>("ModelCameraManager.instance.curControllerName"), "flyby");
}

TEST_F(ModelCameraTest, GroundQueriesOnTheGroundLayer) {
    wall({0, 0, 0}, {10, 1, 10});  // top at y 0.5
    // The wall is 1 high and centred on 0, so its top is 0.5; the 0.1 passed in is added on top,
    // giving 0.6.
    EXPECT_FLOAT_EQ(MapUtil::GetGroundY({0, 2, 0}, 0.1f, 10, 5), 0.6f);
    EXPECT_FLOAT_EQ(MapUtil::GetGroundY({50, 2, 0}, 0.1f, 10, 5), 2) << "no ground: its own y";
    // A start value no ground could give, so an unwanted write to the out parameter shows.
    float y = -7;
    EXPECT_FALSE(MapUtil::GetGroundY2({50, 2, 0}, y, 0, 10, 5));
    EXPECT_FLOAT_EQ(y, -7);
    EXPECT_EQ(MapUtil::GetGround({1, 3, 1}, 0, 20), (Vector3{1, 0.5f, 1}));
    struct Case {
        float px, py;
        bool in;
    } cases[] = {{0, 0, true}, {10, 20, true}, {10.01f, 5, false}, {-0.01f, 5, false}, {5, 20.01f, false}};
    for (const auto& c : cases) EXPECT_EQ(MapUtil::RectIntersectPoint(0, 0, 10, 20, c.px, c.py), c.in) << c.px << "," << c.py;
}

TEST_F(ModelCameraTest, CaptureClampsToTheScreenAndRefusesBadSizes) {
    engine::Screen::setSize(800, 600);
    // The rectangle spans 700 to 900 by 500 to 700. Cut to the 800 x 600 screen it leaves 100 x
    // 100, and the scale of 0.5 makes the texture 50 x 50.
    auto tex = MapUtil::CaptureCamera(*cam, {700, 500, 200, 200}, 0.5f);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 50);
    EXPECT_EQ(tex->height(), 50);
    ASSERT_EQ(tex->reads.size(), 1u);
    EXPECT_FLOAT_EQ(tex->reads[0].source.width, 100);
    EXPECT_EQ(cam->renderCount, 1);
    EXPECT_FALSE(cam->targetTexture);
    EXPECT_FALSE(engine::RenderTexture::active());
    EXPECT_FALSE(MapUtil::CaptureCamera(*cam, {900, 0, 10, 10}, 1)) << "off the screen";
    // 800 x 100 asks for a width of 80000, far over the limit.
    EXPECT_FALSE(MapUtil::CaptureCamera(*cam, {0, 0, 800, 600}, 100)) << "beyond 8192 pixels";
}

TEST_F(ModelCameraTest, MapQueriesFromScripts) {
    // A query without an answer reports it by value: false, nil, or a y of -100000. Scripts have
    // to test for these.
    EXPECT_FALSE(luaValue<bool>("WorldMapUtil.canGotoTargetScene(1001, 1002)"));
    EXPECT_TRUE(luaValue<bool>("WorldMapUtil.findMapPath(1001, 1002) == nil"));
    EXPECT_FLOAT_EQ(luaValue<float>("WorldMapUtil.getYByXZ(999, 1, 2).y"), -100000);
    EXPECT_TRUE(luaValue<bool>("WorldMapUtil.genPath(999, 0, 0, 0, 1, 1, 1) == nil"));
    EXPECT_FALSE(MapUtil::IsOpenScene("NoSuchScene"));
}

}  // namespace
