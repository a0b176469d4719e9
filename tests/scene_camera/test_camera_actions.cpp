// Camera actions: series lists, delays and progress, shakes by camp, the count time, the
// pool, and restoring the view.
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CameraFixture.h"
#include "media/ShakeUtil.h"
#include "support/HostScript.h"

namespace {

class CameraActionTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // Gives every test the same starting view, 60 * 1.25 = 75 degrees, which the expectations
        // below are built on.
        cc->updateToDefault(1001, true);  // perspective, field of view 60, rate 1.25
        ca = CameraActionController::instance();
    }
    // Rows 3 to 6 differ in their use time, so this list shows which rows are playing and in what
    // order.
    std::vector<float> useTimes() const {
        std::vector<float> out;
        for (const auto& d : *ca->dataList()) out.push_back(d->countUseTime);
        return out;
    }
    /// Runs Lua with the controller as `c`; the message of the error it raises, or "no error".
    static std::string actionError(const std::string& code) {
        // The space after `instance` ends the assignment, so `code` follows as a statement of its
        // own on the same line.
        return testsupport::hostScriptError("local c = CameraActionController.instance " + code);
    }
    CameraActionController* ca = nullptr;
};

TEST_F(CameraActionTest, SeriesTakesItsRunFromTheFirstEntry) {
    lua("CameraActionController.instance:playSeries(5, 0, 1)");
    ASSERT_TRUE(ca->dataList());
    // Table times count frames, 30 to the second. The use times read 4, 3, 3, 4, 5, 6 frames,
    // which are the row ids in playing order.
    const float f = 1.0f / 30;
    const std::vector<float> want{4 * f, 3 * f, 3 * f, 4 * f, 5 * f, 6 * f};  // duplicated rows play twice
    const auto got = useTimes();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "record " << i;
    EXPECT_FLOAT_EQ(ca->actCountTime(), 3) << "row 4: 90 frames";
    EXPECT_TRUE(ca->timerOn());
    ca->clean(0);

    lua("CameraActionController.instance:playSeries(3, 0, 1, 1)");
    // -1 stands for a count time that could not be found. The series still starts, and the first
    // tick ends it.
    EXPECT_FLOAT_EQ(ca->actCountTime(), -1) << "no row 2";
    ASSERT_TRUE(ca->timerOn());
    ca->onTick(0.01f);
    EXPECT_FALSE(ca->timerOn()) << "no count time: ends at the first tick";
    EXPECT_FALSE(ca->actIds());
}

TEST_F(CameraActionTest, DelayedViewChangeRunsOverItsUseTime) {
    // Row 20 waits 15 / 30 = 0.5 s, then takes 30 / 30 = 1 s to go from 40 to 60, so its record is
    // over at 1.5 s.
    ca->play(20, 0, 1);
    for (int i = 0; i < 4; ++i) ca->onTick(0.1f);  // 0.4 s
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60 * 1.25f) << "still delayed";
    ca->onTick(0.2f);  // 0.6 s: 0.1 s into the run
    // A tenth of the way gives 40 + 0.1 * 20 = 42, and the screen rate makes it 52.5.
    EXPECT_NEAR(cam->fieldOfView, (40 + 0.1f * 20) * 1.25f, 1e-3);
    for (int i = 0; i < 9; ++i) ca->onTick(0.1f);  // 1.5 s
    EXPECT_NEAR(cam->fieldOfView, 60 * 1.25f, 1e-3);
    EXPECT_TRUE(ca->dataList()->empty()) << "the record ended at 1.5 s";
    ca->clean(0);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60 * 1.25f);
    EXPECT_FLOAT_EQ(GlobalVar::uiSceneCam()->fieldOfView, 720);
}

TEST_F(CameraActionTest, LateStartBeginsPartWayAndFinishedRowsGiveNoRecord) {
    // 0.8 s is past the 0.5 s delay by 0.3 s, so no delay is left and 0.7 s of the run remain.
    ca->play(20, 0.8f, 1);
    ASSERT_EQ(ca->dataList()->size(), 1u);
    const auto d = ca->dataList()->front();
    EXPECT_FLOAT_EQ(d->delayTime, 0);
    EXPECT_NEAR(d->useTime, 0.7f, 1e-5);
    // The view is worked out on a tick, so a tiny one is needed. Progress still counts from the
    // row's full second: 0.3 gives 46, not the starting 40.
    ca->onTick(0.0001f);
    EXPECT_NEAR(d->curView, 40 + 0.3f * 20, 0.01);
    ca->clean(0);
    // 1.6 s is past the record's end at 1.5 s but short of the 2 s count time, so no record is
    // made. At 2 s the whole series is over.
    ca->play(20, 1.6f, 1);
    EXPECT_TRUE(!ca->dataList() || ca->dataList()->empty());
    ca->clean(0);
    ca->play(20, 2, 1);
    EXPECT_FALSE(ca->timerOn()) << "played past the count time: cleaned";
}

TEST_F(CameraActionTest, ShakeGapsFollowTheCamp) {
    struct Case {
        int32_t id, camp;
        // Gaps are hundredths in the table: 20 becomes 0.2. Camp 0 flips both signs, and so does
        // row 31 for camp 1, the row that has posType set.
        float h, v;
    } cases[] = {{30, 1, 0.2f, 0.1f}, {30, 0, -0.2f, -0.1f}, {31, 1, -0.2f, -0.1f}};
    for (const auto& c : cases) {
        ca->play(c.id, 0, 1, c.camp);
        ca->onTick(0.01f);
        ASSERT_EQ(ca->dataList()->size(), 1u);
        const auto d = ca->dataList()->front();
        ASSERT_TRUE(d->curPos) << c.id;
        EXPECT_FLOAT_EQ(d->curPos->x, c.h) << c.id << " camp " << c.camp;
        EXPECT_FLOAT_EQ(d->curPos->y, c.v);
        EXPECT_TRUE(d->isShaked);
        EXPECT_TRUE(ShakeUtil::instance()->tweening() || ShakeUtil::instance()->timerOn());
        ca->clean(0);
    }
}

TEST_F(CameraActionTest, RateCountsDoubleAndZeroUseTimeEndsAtOnce) {
    ca->play(20, 0, 2);
    // 15 ticks of 0.05 s make 0.75 s, doubled by the rate to 1.5 s, which is exactly where row 20
    // ends.
    for (int i = 0; i < 15; ++i) ca->onTick(0.05f);  // 0.75 s at rate 2: the whole row
    EXPECT_TRUE(ca->dataList()->empty());
    ca->clean(0);
    ca->play(40, 0, 1);
    // Row 40 has no run time to divide by, so its progress counts as complete and the view goes
    // straight to the end value 60.
    ca->onTick(0.01f);
    EXPECT_NEAR(cam->fieldOfView, 60 * 1.25f, 1e-3) << "use time 0: progress 1";
    ca->clean(0);
}

TEST_F(CameraActionTest, CleanNeedsAnIdPastTheFirstAndKeepsTenIdle) {
    // The leading 7 has no row here, so only rows 3 and 4 give records. No tick follows, so the
    // timer stays on until a clean takes effect.
    lua("CameraActionController.instance:play({7, 3, 4}, 0, 1)");
    lua("CameraActionController.instance:clean(7)");
    EXPECT_TRUE(ca->timerOn()) << "the count-time entry does not count";
    lua("CameraActionController.instance:clean(99)");
    EXPECT_TRUE(ca->timerOn());
    ca->clean(0);
    lua("CameraActionController.instance:playSeries(5, 0, 1, 0)");
    auto camObj = ca->mainCamObjTf();
    const auto start = camObj->transform().localPosition();
    // Moves the camera object by hand, so that "put back" shows clean restoring the position from
    // the start of the series.
    camObj->transform().setLocalPosition({1, 1, 1});
    lua("CameraActionController.instance:clean(6)");
    EXPECT_FALSE(ca->timerOn());
    EXPECT_EQ(camObj->transform().localPosition(), start) << "put back";
    // Six, not eight: the two records of the first series went back to the pool and were used
    // again by this one.
    EXPECT_EQ(ca->idleActDataList().size(), 6u);
    lua("CameraActionController.instance:play({3, 4, 5, 6, 3, 4, 5, 6, 3, 4, 5}, 0, 1)");
    EXPECT_EQ(ca->dataList()->size(), 11u);
    // Without ids the running series gets a new time. 0.05 s is less than the shortest use time, 3
    // / 30 = 0.1 s, so all eleven records remain.
    lua("CameraActionController.instance:play(nil, 0.05, 1, 0)");
    EXPECT_EQ(ca->dataList()->size(), 11u) << "re-timed";
    lua("CameraActionController.instance:play(3, 0, 1) CameraActionController.instance:play(3, 0, 1, 1)");
    ca->clean(0);
    EXPECT_EQ(ca->idleActDataList().size(), 10u) << "an eleventh idle record is dropped";
    lua("CameraActionController.instance:play(nil, 0, 1)");
    EXPECT_FALSE(ca->timerOn()) << "nothing to re-time";
}

// A play time at or past the count time ends the series, in every form: +inf (and 1e39, past
// float's range) is such a time and reaches the player as the largest float. The series ends at
// once where the call sets the count time, and at its first tick where a series already runs
// (its records all over), as a finite time past the count time does. -inf and NaN are refused.
TEST_F(CameraActionTest, PlayTimesAtOrPastTheCountTimeFromAScriptEndTheSeries) {
    struct Form {
        const char* before;  // the call up to the play time
        const char* after;
        bool running;  // a series plays already (row 20: a count time of 2 s)
        const char* member;
    };
    // Covers the id, list and nil forms with and without a camp, from rest and over a running
    // series. nil appears only with a running series, as it has nothing to act on otherwise.
    const Form forms[] = {
        {"c:playSeries(5, ", ", 1)", false, "playSeries"},    {"c:playSeries(5, ", ", 1, 1)", false, "playSeries"},
        {"c:playSeries(5, ", ", 1)", true, "playSeries"},     {"c:playSeries(3, ", ", 2, 0)", true, "playSeries"},
        {"c:play(20, ", ", 1)", false, "play"},               {"c:play(20, ", ", 1, 1)", false, "play"},
        {"c:play(30, ", ", 1)", true, "play"},                {"c:play(30, ", ", 1, 0)", true, "play"},
        {"c:play({20, 3}, ", ", 1)", false, "play"},          {"c:play({20}, ", ", 1, 0)", false, "play"},
        {"c:play({3, 20}, ", ", 1)", true, "play"},           {"c:play({30}, ", ", 1, 1)", true, "play"},
        {"c:play(nil, ", ", 1)", true, "play"},               {"c:play(nil, ", ", 2, 1)", true, "play"},
    };
    // The second value is the play time that the controller should then report; both 1/0 and 1e39
    // arrive as the largest float.
    const std::pair<const char*, float> times[] = {{"2", 2}, {"100", 100}, {"1/0", FLT_MAX}, {"1e39", FLT_MAX}};
    for (const auto& f : forms) {
        for (const auto& [time, reached] : times) {
            const std::string code = std::string(f.before) + time + f.after;
            ca->clean(0);
            if (f.running) {
                ca->play(20, 0, 1);
                // 0.6 s is 0.1 s into the view change, so a record left alive by mistake would
                // move the view at the next tick and be noticed.
                ca->onTick(0.6f);  // into the view change
                ASSERT_TRUE(ca->timerOn()) << code;
            }
            const float view = cam->fieldOfView;
            engineErrors.clear();
            EXPECT_EQ(actionError(code), "no error") << code;
            EXPECT_TRUE(engineErrors.empty()) << code << ": taken, not refused by the player";
            if (f.running) {
                EXPECT_TRUE(ca->timerOn()) << code;
                ASSERT_TRUE(ca->dataList()) << code;
                EXPECT_TRUE(ca->dataList()->empty()) << code << ": every row is over";
                EXPECT_EQ(ca->curPlayTime(), reached) << code;
                // Over a running series the call only empties the records; this tick is what stops
                // the timer and clears the ids.
                ca->onTick(0.01f);
            }
            EXPECT_FALSE(ca->timerOn()) << code;
            EXPECT_FALSE(ca->actIds()) << code;
            EXPECT_EQ(cam->fieldOfView, view) << code << ": no record moved the view";
        }
    }
    for (const auto& f : forms) {
        // -1e39 is finite as a double but too large for a float, so its message names the range,
        // unlike -inf and nan.
        for (const auto& [time, got] : {std::pair{"-1/0", "-inf"}, std::pair{"-1e39", "-1e+39 beyond the float range"},
                                        std::pair{"0/0", "nan"}}) {
            const std::string code = std::string(f.before) + time + f.after;
            ca->clean(0);
            ca->play(20, 0, 1);
            ca->onTick(0.6f);
            const float played = ca->curPlayTime(), view = cam->fieldOfView;
            const std::string msg = actionError(code);
            // The colon call passes the controller as argument 1 and the ids as 2, which makes the
            // play time number 3.
            EXPECT_NE(msg.find(std::string("bad argument #3 to '") + f.member +
                               "' (finite number or inf expected, got " + got + ")"),
                      std::string::npos)
                << code << " raised: " << msg;
            EXPECT_TRUE(ca->timerOn()) << code;
            EXPECT_EQ(ca->actIds(), std::optional<std::vector<int32_t>>(std::vector<int32_t>{20})) << code;
            // Compared exactly, not within a tolerance: a refused call must not touch the running
            // series, so nothing may have been worked out anew.
            EXPECT_EQ(ca->curPlayTime(), played) << code;
            EXPECT_EQ(ca->dataList()->size(), 1u) << code;
            EXPECT_EQ(cam->fieldOfView, view) << code;
        }
    }
    // The controller is a shared instance, so the last series is ended here and does not run on
    // into another test.
    ca->clean(0);
}

}  // namespace
