// CommonUtil from real Lua: the pointer from the first touch only, the digest, the flags,
// the version text, the camera's right axis and the clean-up.
#include <map>
#include <set>

#include "UpdateFixture.h"
#include "android/JavaObject.h"
#include "android/ScriptedDevice.h"
#include "core/CommonUtil.h"
#include "core/CoreBindings.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "script/LuaManager.h"
#include "support/BoundLua.h"
#include "update/AutoUpdateManager.h"

namespace {

// Fixture that gives each test a Lua state with the CommonUtil binding loaded, so values are read
// and set through real Lua expressions and compared as text. Input is fed to the engine first and
// becomes visible to Lua after nextFrame().
class CommonUtilTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // Made after the base set-up and, in TearDown, released before the base clean-up, so the
        // Lua state does not outlive the environment it was created in.
        lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{CommonUtilBinding::queue});
    }
    void TearDown() override {
        lua.reset();
        UpdateTest::TearDown();
    }
    // Closes the current input frame and opens the next; touches and mouse moves sent in between
    // are seen from then on.
    static void nextFrame() {
        engine::Input::endFrame();
        engine::Input::beginFrame();
    }
    std::unique_ptr<BoundLua> lua;
};

TEST_F(CommonUtilTest, PointerIsTheFirstTouchAndTheMarkerWithoutOne) {
    lua->check({
        {"CommonUtil.mousePositionX", "-999999.0"},
        {"CommonUtil.mousePositionY", "-999999.0"},
        {"CommonUtil.mousePosition.z", "-999999.0"},
    });
    engine::Input::mouseMove({5, 6});
    nextFrame();
    // A moved mouse leaves the marker -999999 in place, so scripts can take that value to mean
    // that nothing touches the screen.
    EXPECT_EQ(lua->text("CommonUtil.mousePositionX"), "-999999.0") << "the mouse is no touch";
    // The finger ids start at 3 on purpose of the check: the pointer follows the touch that came
    // first, not a finger with id 0.
    engine::Input::touchDown(3, {120, 40});
    engine::Input::touchDown(4, {7, 8});
    nextFrame();
    lua->check({
        {"CommonUtil.mousePosition.x", "120.0"},
        {"CommonUtil.mousePosition.y", "40.0"},
        {"CommonUtil.mousePosition.z", "0.0"},
        {"CommonUtil.mousePositionX", "120.0"},
        {"CommonUtil.mousePositionY", "40.0"},
    });
    EXPECT_EQ(lua->errorOf("CommonUtil.mousePositionX = 1").find("read-only") != std::string::npos, true);
}

TEST_F(CommonUtilTest, DigestFlagsAndVersionText) {
    auto* m = AutoUpdateManager::getInstance();
    // Three different numbers, so the text 1|2|3 below also fixes the order: inlay, local, web.
    m->inlayResVersion = 1, m->localResVersion = 2, m->webResVersion = 3;
    lua->check({
        {"CommonUtil.getMD5('')", "d41d8cd98f00b204e9800998ecf8427e"},
        {"CommonUtil.getMD5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"CommonUtil.getMD5('版本')", CommonUtil::getMD5("版本")},
        {"CommonUtil.getVersionInfo()", " 版本：1|2|3"},
        {"CommonUtil.isApplePlatform", "false"},
        {"CommonUtil.isPlatform64", "false"},
        {"CommonUtil.IsChina()", "true"},
        {"CommonUtil.lanTypeEnum == LanTypeEnum.China", "true"},
        {"CommonUtil.CommonMethod(7, 'a', {}, true, nil)", "nil"},
    });
    EXPECT_EQ(CommonUtil::getMD5("版本").size(), 32u);
    // Unlike the pointer, these two members can be written from Lua. The value 1 is another
    // language than China, and the platform flag is read back on the C++ side.
    lua->run("CommonUtil.lanTypeEnum = 1; CommonUtil.isPlatform64 = true");
    EXPECT_EQ(lua->text("CommonUtil.IsChina()"), "false");
    EXPECT_TRUE(CommonUtil::isPlatform64());
}

TEST_F(CommonUtilTest, BatteryLevelFromTheStickyIntent) {
    EXPECT_EQ(lua->text("CommonUtil.getBatteryLevel()"), "80.0") << "no Android runtime";
    struct Case {
        // A nullopt intent stands for a device that returns none; a map without a name stands for
        // an intent that lacks that extra.
        std::optional<std::map<std::string, int32_t>> intent;
        std::set<std::string> failing;
        float expected;
    };
    // The level is a share of the scale: 3 of 4 gives 75. A missing level, a missing scale or a
    // scale of 0 gives 50, while no intent at all or a failing call gives 80.
    const Case cases[] = {
        {std::map<std::string, int32_t>{{"level", 45}, {"scale", 100}}, {}, 45},
        {std::map<std::string, int32_t>{{"level", 3}, {"scale", 4}}, {}, 75},
        {std::map<std::string, int32_t>{{"scale", 100}}, {}, 50},
        {std::map<std::string, int32_t>{{"level", 45}}, {}, 50},
        {std::map<std::string, int32_t>{{"level", 45}, {"scale", 0}}, {}, 50},
        {std::nullopt, {}, 80},
        {std::map<std::string, int32_t>{{"level", 45}, {"scale", 100}}, {"registerReceiver"}, 80},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<android::ScriptedDevice>();
        device->batteryIntent = c.intent;
        device->failing = c.failing;
        android::ScriptedDevice::install(device);
        // The handle counts are shared by all cases, so they start again here and the comparison
        // below speaks for this case alone.
        android::JavaObject::resetCounts();
        EXPECT_FLOAT_EQ(CommonUtil::getBatteryLevel(), c.expected);
        // Also holds for the failing registerReceiver call, so handles made before an error have
        // to be released on that path too.
        EXPECT_EQ(android::JavaObject::madeCount(), android::JavaObject::releasedCount()) << "every handle given back";
    }
    // The installed device is global; removing it lets later tests run with no Android runtime
    // again.
    android::ScriptedDevice::install(nullptr);
}

TEST_F(CommonUtilTest, CameraRightAxisAsText) {
    EXPECT_EQ(lua->text("CommonUtil.mainCameraRightVec"), "") << "no main camera";
    auto obj = engine::SceneObject::create("Main Camera");
    obj->addComponent<engine::Camera>();
    EXPECT_EQ(lua->text("CommonUtil.mainCameraRightVec"), "1,0,0");
    obj->transform().setEulerAngles({0, 90, 0});
    // The expected text is built from the real axis, because a 90 degree turn computed in floats
    // may leave a tiny remainder where a plain 0 would be expected.
    const auto r = obj->transform().right();
    EXPECT_EQ(lua->text("CommonUtil.mainCameraRightVec"),
              TextValue::floating(r.x) + "," + TextValue::floating(r.y) + "," + TextValue::floating(r.z));
    // A quarter turn about y carries the right axis from +x to -z.
    EXPECT_NEAR(r.z, -1.0f, 1e-6f);
}

TEST_F(CommonUtilTest, ClearMemoryCollectsUnloadsAndRunsTheLuaCollection) {
    // These counters run on for the whole process, so the test compares against their values
    // before the call and not against fixed numbers.
    const int gc = engine::GC::collections(), unloads = engine::Resources::unloadRequests();
    const int luaGc = LuaManager::getInstance()->gcCount;
    lua->run("CommonUtil.clearMemory()");
    EXPECT_EQ(engine::GC::collections(), gc + 1);
    EXPECT_EQ(engine::Resources::unloadRequests(), unloads + 1);
    EXPECT_EQ(LuaManager::getInstance()->gcCount, luaGc + 1);
}

TEST_F(CommonUtilTest, LogErrorReachesTheEngineLogAsAnError) {
    std::vector<engine::LogType> types;
    // This sink records the type of each message and still adds the text to lines, which the
    // logged() check at the end relies on.
    engine::Debug::setSink([&](engine::LogType t, const std::string& s) {
        types.push_back(t);
        lines.push_back(s);
    });
    lua->run("CommonUtil.logError('boom')");
    ASSERT_FALSE(types.empty());
    // The last message is the one tested, so other output before it does no harm.
    EXPECT_EQ(types.back(), engine::LogType::Error);
    EXPECT_TRUE(logged("boom"));
}

}  // namespace
