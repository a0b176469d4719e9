// The video loading screen over the window manager and the video widget: passes and the
// close at the end, the scripts' permission to close, the skip button by frame, by tap with
// its countdown, and by script, failed and refused videos, and the other loading windows
// kept closed while it is up. Every showing is opened from real Lua.
#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "media/VideoImage.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextureImage.h"
#include "update/VideoLoadingScreenWindow.h"

namespace {

// Plays a one-second video in the loading window and follows it by time, by events and by fields.
// open() sends the values through the Lua call and runs a frame, then showsVideo() steps time
// until the video is ready. From there run() moves the clock on while the tests tap, send bus
// calls and read the recorded events. The sign passed at opening comes back with the events and
// must match in the scripts' calls, so it ties a script to its own showing.
class VideoLoadingTest : public LoadingFixture {
protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        // One second at 25 frames per second.
        cdn.put("/video/one.json", R"({"length":1,"frameRate":25,"width":64,"height":36})");
        // Gives the skip countdown a known, non-zero start, since it is worked out from this tick.
        GlobalVar::set_cur_tick(1000);
    }
    /// Opens the window from Lua with every value given, then starts it.
    std::shared_ptr<VideoLoadingScreenWindow> open(const std::string& video, int loops, int skipFrame, bool endClose,
                                                   bool notify, int skipTime, const std::string& sign = "s1") {
        // After the sign, the values that vary are the video, the number of passes (-1 for
        // endless), the skip frame, whether to close at the end, whether scripts must first allow
        // the close, and the seconds before skipping. A -1 switches the last one off, as it does
        // the skip frame.
        L().run("LuaUtil.showVideoLoadingScreenWin('" + sign + "', '', '" + video + "', 200, 100, 200, 100, 2, " +
                std::to_string(loops) + ", " + std::to_string(skipFrame) + ", " + (endClose ? "true" : "false") + ", " +
                (notify ? "true" : "false") + ", " + std::to_string(skipTime) + ", 1)");
        frame();
        return win();
    }
    std::shared_ptr<VideoLoadingScreenWindow> win() { return shown<VideoLoadingScreenWindow>("VideoLoadingScreenWindow"); }
    // Steps of 0.02 s are half of one video frame (1/25 = 0.04 s), so waiting does not jump over a
    // frame that a test depends on.
    bool showsVideo(const std::shared_ptr<VideoLoadingScreenWindow>& w) {
        return pump([&] {
            frame(0.02);
            return w->bInitComplete();
        });
    }
    int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
};

TEST_F(VideoLoadingTest, CloseAtTheEndWaitsForTheLastOfTheCountedPasses) {
    auto w = open("/video/one.json", 3, -1, true, false, -1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->layer(), 7500);
    EXPECT_FALSE(GlobalVar::v().bShowLoadingScreenWin);
    ASSERT_TRUE(showsVideo(w));
    EXPECT_EQ(seen(), std::vector<std::string>{"LOADINGSCREEN_BLACKGROUND_SHOW s1"});
    // 1.5 s is past the first pass and inside the second of three, so closing at the end must not
    // have happened yet.
    run(1.5);
    EXPECT_TRUE(win());  // one pass ended
    EXPECT_TRUE(pump([&] {
        frame(0.02);
        return !win();
    }));
    const auto events = seen();
    EXPECT_EQ(count(events, "VIDEOLODING_PLAYFRAME_EVENT s1"), 3);
    EXPECT_EQ(events.back(), "LOADINGSCREEN_WINDOW_HIDE s1");
    // The counter starts at 0 and the closing pass is not added, so three passes leave it at 2.
    EXPECT_EQ(w->_curPlayTimes, 2);
    EXPECT_TRUE(GlobalVar::v().bShowLoadingScreenWin);
}

TEST_F(VideoLoadingTest, EndlessVideoWithCloseAtTheEndClosesAfterTheFirstPass) {
    auto w = open("/video/one.json", -1, -1, true, false, -1);
    ASSERT_TRUE(showsVideo(w));
    // 0.8 s is still within the first pass. The 0.6 s that follow make 1.4 s, beyond its end at 1
    // s.
    run(0.8);
    EXPECT_TRUE(win());
    run(0.6);
    EXPECT_FALSE(win());
    // Closing at the end wins over endless looping: a single pass is reported and no second one
    // starts.
    EXPECT_EQ(count(seen(), "VIDEOLODING_PLAYFRAME_EVENT s1"), 1);
}

TEST_F(VideoLoadingTest, ShortFormLoopsOnAndNeverClosesItself) {
    L().run("LuaUtil.showVideoLoadingScreenWin('short', '', '/video/one.json')");
    frame();
    auto w = win();
    ASSERT_TRUE(w);
    ASSERT_TRUE(showsVideo(w));
    // The short form passes no loop count or close setting, so these two fields show the defaults:
    // endless, and no closing at the end.
    EXPECT_EQ(w->_loopTimes, -1);
    EXPECT_FALSE(w->_isPlayEndHide);
    // 3.5 s covers three full passes, and the window must outlast all of them.
    run(3.5);
    EXPECT_TRUE(win());
    EXPECT_GE(count(seen(), "VIDEOLODING_PLAYFRAME_EVENT short"), 3);
}

TEST_F(VideoLoadingTest, ScriptsMustAllowTheCloseAndALateAllowanceClosesAtOnce) {
    auto w = open("/video/one.json", 1, -1, true, true, -1);
    ASSERT_TRUE(showsVideo(w));
    run(1.5);
    ASSERT_TRUE(win());  // the pass ended, but closing is not allowed yet
    // With a single pass allowed, its end leaves the counter at 0, and the window stays open
    // waiting for permission.
    EXPECT_EQ(w->_curPlayTimes, 0);
    // Other signs and payloads that are not texts are ignored.
    L().run("MsgUtil.callFunc('VIDEOLODING_SHOW_SKIP', 'other')");
    L().run("MsgUtil.callFunc('VIDEOLODING_SHOW_SKIP', 7)");
    L().run("MsgUtil.callFunc('VIDEOLODING_NOTIFY_CANSKIP', 'other')");
    EXPECT_TRUE(win());
    EXPECT_FALSE(w->_canSkip);
    EXPECT_TRUE(logged("onShowSkipBtn other"));
    // The pass is already over, so the permission that comes with this call is the last thing
    // missing and the window closes within the call.
    L().run("MsgUtil.callFunc('VIDEOLODING_SHOW_SKIP', 's1')");
    EXPECT_FALSE(win());

    // Allowed before the end: it closes at the end.
    w = open("/video/one.json", 1, -1, true, true, -1, "s2");
    ASSERT_TRUE(showsVideo(w));
    // The video is still playing, so this just records the permission. The close then follows at
    // the end of the pass.
    L().run("MsgUtil.callFunc('VIDEOLODING_NOTIFY_CANSKIP', 's2')");
    EXPECT_TRUE(w->_canSkip);
    EXPECT_TRUE(win());
    run(1.5);
    EXPECT_FALSE(win());
}

TEST_F(VideoLoadingTest, SkipButtonAtItsFrameSitsMidScreenAndSkipsWhenAllowed) {
    // Frame 10 at 25 frames per second falls at 0.4 s, so the button is missing at the start and
    // present after the run of 0.5 s.
    auto w = open("/video/one.json", 0, 10, false, true, -1);
    ASSERT_TRUE(showsVideo(w));
    EXPECT_FALSE(w->skipBtn);
    run(0.5);
    ASSERT_TRUE(w->skipBtn);
    EXPECT_EQ(w->skipBtn->label(), "skip");
    EXPECT_EQ(w->skipBtn->storedX(), 235);
    EXPECT_EQ(w->skipBtn->storedY(), 590);
    EXPECT_EQ(w->skipBtn->width(), 200);
    EXPECT_EQ(w->skipBtn->height(), 50);
    // The button can be visible before skipping is allowed. A tap in that state must leave the
    // window open, and the same tap works once the scripts have agreed.
    w->skipBtn->background()->callUIItemClick(nullptr);
    EXPECT_TRUE(win());  // not allowed yet
    L().run("MsgUtil.callFunc('VIDEOLODING_NOTIFY_CANSKIP', 's1')");
    w->skipBtn->background()->callUIItemClick(nullptr);
    EXPECT_FALSE(win());
}

TEST_F(VideoLoadingTest, SkipFrameBelowOneNeverShowsTheButton) {
    for (int frameIdx : {0, -1}) {
        auto w = open("/video/one.json", 0, frameIdx, false, false, -1);
        ASSERT_TRUE(showsVideo(w));
        // 2.2 s is more than twice the length of the video, which leaves a button time to appear
        // on a later pass too.
        run(2.2);
        EXPECT_FALSE(w->skipBtn) << frameIdx;
        // The next value needs a new window, because data sent to a started one does not change
        // its skip settings.
        request("VideoLoadingScreenWindow", WinParam::ACTION_CLOSE);
    }
}

TEST_F(VideoLoadingTest, TapStartsACountdownAndSkippingWorksOnceItEnds) {
    auto w = open("/video/one.json", 0, -1, false, true, 5);
    ASSERT_TRUE(showsVideo(w));
    // The wait is measured from the moment the video shows, not from the request, so loading time
    // does not count towards it.
    EXPECT_EQ(w->_startBtnTime, GlobalVar::cur_tick());
    run(2.0);
    auto& pic = w->videoImg->playerImg();
    ASSERT_TRUE(pic);
    const auto at = centreOf(*pic);
    touchDown(at);
    touchUp(at);
    ASSERT_TRUE(w->skipBtn);
    // Two of the five seconds have passed, so 5 - 2 = 3 remain. The tap reveals the time left and
    // does not start a full countdown.
    EXPECT_EQ(w->skipBtn->label(), "skip (3)");
    EXPECT_TRUE(w->_bShowSkipTime);
    // Repeated taps must neither restart the countdown nor add a second button.
    touchDown(at);  // a second tap changes nothing
    touchUp(at);
    EXPECT_EQ(w->skipBtn->label(), "skip (3)");
    w->skipBtn->background()->callUIItemClick(nullptr);
    EXPECT_TRUE(win());  // counting down: not yet
    run(1.0);
    EXPECT_EQ(w->skipBtn->label(), "skip (2)");
    // The total is now 2.0 + 1.0 + 2.1 = 5.1 s, just past the five. The countdown itself grants
    // the permission, with no call from the scripts.
    run(2.1);
    EXPECT_EQ(w->skipBtn->label(), "skip");
    EXPECT_TRUE(w->_canSkip);
    w->skipBtn->background()->callUIItemClick(nullptr);
    EXPECT_FALSE(win());
}

TEST_F(VideoLoadingTest, TapAfterTheSkipTimeShowsTheSkipLabelAndAllowsAtOnce) {
    auto w = open("/video/one.json", 0, -1, false, true, 2);
    ASSERT_TRUE(showsVideo(w));
    // 2.5 s is beyond the skip time of 2, so there is nothing left to count and the tap goes
    // straight to the plain label.
    run(2.5);
    w->videoImg->playerImg()->callUIItemClick(nullptr);
    ASSERT_TRUE(w->skipBtn);
    EXPECT_EQ(w->skipBtn->label(), "skip");
    EXPECT_TRUE(w->_canSkip);
}

TEST_F(VideoLoadingTest, ScriptsShowTheButtonBeforeTheEnd) {
    auto w = open("/video/one.json", 3, -1, true, true, -1);
    ASSERT_TRUE(showsVideo(w));
    // While passes remain, this call brings up the button and grants permission. After the last
    // pass, the same call would close the window instead.
    L().run("MsgUtil.callFunc('VIDEOLODING_SHOW_SKIP', 's1')");
    ASSERT_TRUE(w->skipBtn);
    EXPECT_TRUE(w->skipBtn->isActive());
    EXPECT_TRUE(w->_canSkip);
}

TEST_F(VideoLoadingTest, VideosThatFailOrMayNotBeOpenedReportAnErrorAndCloseWhenAllowed) {
    cdn.fault("/video/missing.json", LoopbackCdn::Fault::NotFound);
    // The first video is missing on the server. The others are refused for their path: a local
    // file address, parent steps, and a scheme that is not accepted. All must end in the same
    // error event.
    for (const char* bad : {"/video/missing.json", "file:///etc/passwd", "../../outside.json", "ftp://host/v.json"}) {
        L();
        logs.clear();
        // The returned window is not used, since a refused video may already have closed it. The
        // pump below asks the manager instead.
        open(bad, 1, -1, true, false, -1);
        ASSERT_TRUE(pump([&] {
            frame(0.02);
            return !win();
        })) << bad;
        const auto events = seen();
        ASSERT_FALSE(events.empty()) << bad;
        // Exactly one error per showing, so a script that reacts to it does not run twice.
        EXPECT_EQ(count(events, "VIDEOLODING_RES_ERR s1"), 1) << bad;
    }
    // Not to close at the end: the window stays until the scripts close it.
    open("file:///etc/passwd", 1, -1, false, false, -1);
    run(0.5);
    EXPECT_TRUE(win());
    EXPECT_EQ(count(seen(), "VIDEOLODING_RES_ERR s1"), 1);
    L().run("LuaUtil.winShowHide('VideoLoadingScreenWindow', 2)");
    EXPECT_FALSE(win());
}

TEST_F(VideoLoadingTest, OtherLoadingWindowsStayClosedWhileTheVideoShows) {
    auto w = open("/video/one.json", 0, -1, false, false, -1);
    ASSERT_TRUE(w);
    // The request is dropped and not queued. After the video window closes, the progress call has
    // to be made again to open the screen.
    L().run("LuaUtil.showProgressWindow(10, 5, '{1}')");
    frame();
    EXPECT_FALSE(mgr->isWindowShowing("LoadingScreenWindow"));
    request("VideoLoadingScreenWindow", WinParam::ACTION_CLOSE);
    EXPECT_TRUE(GlobalVar::v().bShowLoadingScreenWin);
    L().run("LuaUtil.showProgressWindow(10, 5, '{1}')");
    EXPECT_TRUE(mgr->isWindowShowing("LoadingScreenWindow"));
}

TEST_F(VideoLoadingTest, DataForAStartedWindowChangesOnlyTheVideo) {
    auto w = open("/video/one.json", 3, -1, true, false, -1);
    ASSERT_TRUE(showsVideo(w));
    // This call differs from the first in its sign, loop count, close setting, permission setting
    // and skip time, so a value wrongly taken over would show up in the fields below.
    L().run("LuaUtil.showVideoLoadingScreenWin('s9', '', '/video/one.json', 200, 100, 200, 100, 2, -1, -1, false, true, "
            "5, 1)");
    EXPECT_EQ(w->_sign, "s1");
    EXPECT_EQ(w->_loopTimes, 3);
    EXPECT_TRUE(w->_isPlayEndHide);
    // The first call did not ask for the scripts' permission, so skipping was allowed from the
    // start. Taking over the new setting would have withdrawn that.
    EXPECT_TRUE(w->_canSkip);
}

}  // namespace
