// The diagnostic overlays: render statistics from profiler recorders on a steady frame
// rate, and the battery reader and overlay over the scripted Android device.
#include <gtest/gtest.h>

#include "android/JavaObject.h"
#include "android/ScriptedDevice.h"
#include "core/AndroidPowerBehaviour.h"
#include "core/GlobalVar.h"
#include "core/Power.h"
#include "core/RenderStatsScript.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GUI.h"
#include "engine/Player.h"
#include "engine/ProfilerRecorder.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"

namespace {

using engine::ProfilerCategory;
using engine::ProfilerRecorder;

// Runs the two diagnostic overlays on a player whose manual clock moves on with each frame, so
// that elapsed time is simply a count of frames. Input comes from profiler counters set by hand
// and from a scripted phone. Results are read from the components and from the recorded GUI calls,
// and log lines are captured so warnings can be counted. Counters, the installed device and the
// singletons are process-wide, hence the clearing around each test.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        // The sink captures the fixture itself, so TearDown must take it out before the fixture is
        // destroyed.
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) { log.push_back({t, s}); });
        player = std::make_unique<engine::Player>(clock);
        player->setAdvanceClockPerFrame(true);
        player->runFrame();
        obj = engine::SceneObject::create("MainCamera");
    }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        ProfilerRecorder::clearCounters();
        android::ScriptedDevice::install(nullptr);
        engine::GUI::reset();
        player.reset();
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
    }
    int warnings(const std::string& part) const {
        int n = 0;
        for (auto& [t, s] : log) n += t == engine::LogType::Warning && s.find(part) != std::string::npos;
        return n;
    }
    // The keys are Android's battery property numbers: 1 is the remaining charge, 2 the present
    // current and 4 the percentage. Voltage comes from the battery intent in millivolts, so 3850
    // reads as 3.85.
    static std::shared_ptr<android::ScriptedDevice> phone(int32_t charge, int32_t percent) {
        auto d = std::make_shared<android::ScriptedDevice>();
        d->batteryProperties = {{1, charge}, {2, -420000}, {4, percent}};
        d->batteryIntent = std::map<std::string, int32_t>{{"voltage", 3850}};
        android::ScriptedDevice::install(d);
        return d;
    }

    // The player is built on this clock, so the clock is declared first and destroyed last.
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::shared_ptr<engine::SceneObject> obj;
    std::vector<std::pair<engine::LogType, std::string>> log;
};

TEST_F(OverlayTest, StatsTextAfterHalfASecondAtSixtyFps) {
    ProfilerRecorder::setCounter(ProfilerCategory::Render, "Draw Calls Count", 42);
    ProfilerRecorder::setCounter(ProfilerCategory::Render, "Vertices Count", 12345);
    // This is 3.5 times 1048576 and shows as 3.50M: memory is divided by powers of 1024, while the
    // vertex count is divided by 1000, 12345 giving 12.35k.
    ProfilerRecorder::setCounter(ProfilerCategory::Memory, "Total Used Memory", 3 * 1048576 + 524288);
    auto stats = obj->addComponent<RenderStatsScript>();
    // Thirty frames at sixty a second make half a second. After 29 the text must still be unset,
    // and the next frame fills it.
    for (int i = 0; i < 29; ++i) player->runFrame();
    EXPECT_FALSE(stats->statsText.has_value());
    player->runFrame();
    ASSERT_TRUE(stats->statsText.has_value());
    // Counters the device does not publish are left out.
    EXPECT_EQ(*stats->statsText,
              "Fps : 60.00 (16.67ms)\nDraw Calls: 42\nVertices: 12.35k\nTotal Used Memory: 3.50M\n");
    // A counter that was not published reads as 0 through its accessor, besides being left out of
    // the text.
    EXPECT_EQ(stats->FrameUpdate(), 0);
    EXPECT_EQ(stats->TotalUsedMemory(), 3 * 1048576 + 524288);
    EXPECT_EQ(stats->SetPassCalls(), 0);

    // Measured while the box is off; drawn only while it is on.
    engine::GUI::beginPass();
    player->runFrame();
    EXPECT_TRUE(engine::GUI::texts(engine::GuiCall::Kind::Box).empty());
    stats->bShowGUI = true;
    GlobalVar::v().scaleRatio = 1.5f;
    player->runFrame();
    auto boxes = engine::GUI::calls();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, engine::GuiCall::Kind::Box);
    // Box and font grow with the scale ratio: at 1.5 the width 330 comes from 220 and the font
    // size 24 from 16.
    EXPECT_EQ(boxes.back().rect.width, 330);
    EXPECT_EQ(boxes.back().fontSize, 24);

    // Disabling disposes of the recorders.
    stats->setEnabled(false);
    // The counter still holds 42, so a reading of 0 shows that the recorder is gone.
    EXPECT_EQ(stats->DrawCalls(), 0);
}

TEST_F(OverlayTest, BatteryCapacityVoltageAndCurrent) {
    phone(2500000, 50);
    EXPECT_TRUE(Power::available());
    // 2500000 becomes 2500 mAh, and at 50 percent that means 2500 / 0.5 = 5000 for the full
    // battery.
    EXPECT_EQ(Power::capacity(), 5000);
    EXPECT_FLOAT_EQ(Power::voltage(), 3.85f);
    EXPECT_FLOAT_EQ(Power::electricity(), -420000.0f);  // below 10000: taken as it is
    // Devices report in different units, so values from 10000 up are divided by 1000 and smaller
    // ones kept: 9999 stays, 10000 becomes 10. Negative values fall below the limit and are not
    // scaled.
    const std::pair<float, float> units[] = {{9999, 9999}, {10000, 10}, {2500000, 2500}, {-420000, -420000}};
    for (auto& [in, out] : units) EXPECT_FLOAT_EQ(Power::ToMA(in), out) << in;
}

TEST_F(OverlayTest, NoChargeGivesCapacityZeroAndLogs) {
    phone(2500000, 0);
    // Dividing by a percentage of zero has no usable result, so the capacity is 0 and a warning
    // says why.
    EXPECT_EQ(Power::capacity(), 0);
    EXPECT_EQ(warnings("no remaining charge"), 1);
}

TEST_F(OverlayTest, OverlayReadsTheCurrentOnceASecondAndShowsInfinitePlayTimeForNoCurrent) {
    // A charge of 3000 is below the scaling limit and the battery is full, so the capacity shown
    // later is 3000 mA.
    auto device = phone(3000, 100);
    auto overlay = obj->addComponent<AndroidPowerBehaviour>();
    player->runFrame();
    EXPECT_FLOAT_EQ(overlay->e, 0);  // a second has not passed yet
    for (int i = 0; i < 60; ++i) player->runFrame();
    EXPECT_FLOAT_EQ(overlay->e, -420000);
    // The device changes just after a reading. The very next frame must not read again, and 61
    // more frames are enough to pass the following second.
    device->batteryProperties[2] = 0;
    const float readAt = overlay->t;
    player->runFrame();
    EXPECT_EQ(overlay->t, readAt);
    for (int i = 0; i < 61; ++i) player->runFrame();
    EXPECT_FLOAT_EQ(overlay->e, 0);
    engine::GUI::beginPass();
    player->runFrame();
    auto labels = engine::GUI::texts(engine::GuiCall::Kind::Label);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "电池总容量3000mA,电压3.85v");
    // Play time is divided by the current, and with a current of zero the floating-point result
    // prints as Infinity.
    EXPECT_EQ(labels[1], "实时电流0mA,实时功率0,满电量能玩Infinityh");
}

// Readings and ratios far past any real device give figures held at their types' ends.
TEST_F(OverlayTest, ExtremeReadingsAndRatiosGiveClampedFigures) {
    phone(-2147483647, 1);
    // The charge is negative and so not scaled; dividing by 0.01 goes far below the 32-bit range,
    // and the result is held at its minimum.
    EXPECT_EQ(Power::capacity(), INT32_MIN);  // -2147483647 / 0.01
    Power::setCapacity(3000);
    Power::setVoltage(1e30f);
    GlobalVar::v().scaleRatio = 1e30f;
    auto overlay = obj->addComponent<AndroidPowerBehaviour>();
    auto stats = obj->addComponent<RenderStatsScript>();
    stats->bShowGUI = true;
    // More than a second must pass so that the current has been read; the power would otherwise be
    // zero and never reach the limit.
    for (int i = 0; i < 61; ++i) player->runFrame();
    engine::GUI::beginPass();
    player->runFrame();
    auto labels = engine::GUI::texts(engine::GuiCall::Kind::Label);
    ASSERT_EQ(labels.size(), 2u);
    // -420000 times a voltage of 1e30 is far below the 64-bit range, so the figure stops at that
    // type's minimum.
    EXPECT_NE(labels[1].find("实时功率-9223372036854775808,"), std::string::npos) << labels[1];
    for (auto& c : engine::GUI::calls()) EXPECT_EQ(c.fontSize, INT32_MAX);
}

TEST_F(OverlayTest, WithoutAndroidTheFailureIsLoggedOnceAndTheOverlayStaysEmpty) {
    auto overlay = obj->addComponent<AndroidPowerBehaviour>();
    // The pass begins before the loop, so a label drawn in any of the frames would be recorded.
    engine::GUI::beginPass();
    // 130 frames cover two full seconds, so the reading falls due more than once, yet only one
    // warning may appear.
    for (int i = 0; i < 130; ++i) player->runFrame();
    EXPECT_FALSE(Power::available());
    EXPECT_FLOAT_EQ(overlay->e, 0);
    EXPECT_TRUE(engine::GUI::texts(engine::GuiCall::Kind::Label).empty());
    EXPECT_EQ(warnings("Power:"), 1);
}

TEST_F(OverlayTest, RecorderOnUnknownCounterIsInvalid) {
    // Starting a recorder on an unknown name does not fail; it returns an invalid recorder that
    // reads 0.
    auto unknown = ProfilerRecorder::StartNew(ProfilerCategory::Render, "Nope", 1);
    EXPECT_FALSE(unknown.valid());
    EXPECT_EQ(unknown.LastValue(), 0);
    ProfilerRecorder::setCounter(ProfilerCategory::Memory, "Mesh Memory", 7);
    auto known = ProfilerRecorder::StartNew(ProfilerCategory::Memory, "Mesh Memory", 1);
    // The value changes after recording began, so reading 9 shows that the recorder follows the
    // counter and keeps no copy from its start.
    ProfilerRecorder::setCounter(ProfilerCategory::Memory, "Mesh Memory", 9);
    EXPECT_EQ(known.LastValue(), 9);
    // A counter is found by category and name together: the same name under Render does not exist.
    EXPECT_FALSE(ProfilerRecorder::StartNew(ProfilerCategory::Render, "Mesh Memory", 1).valid());
    known.Dispose();
    EXPECT_FALSE(known.valid());
}

}  // namespace
