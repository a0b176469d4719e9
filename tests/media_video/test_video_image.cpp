// The video widget: cover first, url and bundle modes, pass counting, frame callbacks, the
// show at `showFrame`, failures, render texture sizes and disposal, natively and from Lua.
#include <gtest/gtest.h>

#include "VideoFixture.h"
#include "engine/RenderTexture.h"
#include "engine/VideoPlayer.h"
#include "media/VideoImage.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

// Records what the widget calls back, in order, as short strings, so one comparison checks which
// callbacks ran, with which number and in which sequence. A "40@1" would mean frame 40 with the
// number 1. The on...() helpers bind a new delegate at each call, yet two delegates for the same
// object and method count as equal: adding onShow() twice gives one call, and a new on40() removes
// the earlier one.
struct Calls : LifetimeOwner {
    std::vector<std::string> seen;
    void shown() { seen.push_back("show"); }
    void ended(int32_t v) { seen.push_back("end " + std::to_string(v)); }
    void at40(int32_t n) { seen.push_back("40@" + std::to_string(n)); }
    void at0(int32_t n) { seen.push_back("0@" + std::to_string(n)); }
    VideoImage::LoadCallback onShow() { return VideoImage::LoadCallback::bind<&Calls::shown>(this); }
    VideoImage::LoadCallbackNum onEnd() { return VideoImage::LoadCallbackNum::bind<&Calls::ended>(this); }
    VideoImage::LoadCallbackNum on40() { return VideoImage::LoadCallbackNum::bind<&Calls::at40>(this); }
    VideoImage::LoadCallbackNum on0() { return VideoImage::LoadCallbackNum::bind<&Calls::at0>(this); }
};

class VideoImageTest : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        // Both forms share one base name, so url mode plays the .json descriptor and bundle mode
        // the .ab file. The tests' timings rest on these numbers: one pass lasts 2 s and a frame
        // 0.04 s.
        serveDescriptor("/video/intro.json", 2, 25);  // 50 frames
        serve("/video/intro.ab", "video");
    }
    std::shared_ptr<VideoImage> urlVideo(const std::string& cover = "") {
        return UICreate::createVideoImg(uiContainer.get(), "/video/intro.json", cover, 0, 0, 200, 100);
    }
    /// Frames of 0.02 s until the player has started.
    bool started(VideoImage& v) {
        // The predicate itself steps the clock, so waiting for a load also moves game time. The
        // player reports frame -1 until it starts, and the starting tick shows frame 0 without
        // using up its 0.02 s, so callers can reckon times from 0.
        return pump([&] {
            frame(0.02);
            return v.videoPlayer() && v.videoPlayer()->frame() >= 0;
        });
    }
};

TEST_F(VideoImageTest, CoverLoadsFirstThenTheVideoStartsAndTheCoverHidesAtShowFrame) {
    servePicture("/bg/cover.png", 20, 10);
    auto v = urlVideo("/bg/cover.png");
    Calls c;
    v->addVideoShowHostsideFun(c.onShow());
    v->addVideoShowHostsideFun(c.onShow());  // once
    EXPECT_TRUE(v->videoPlayer()->url().empty());  // waits for the cover
    EXPECT_FALSE(v->videoLoaded());
    ASSERT_TRUE(pump([&] { return v->videoLoaded(); }));
    EXPECT_TRUE(v->image()->bLoadedState());
    EXPECT_EQ(v->imgUrl(), "/bg/cover.png");
    // The url has to point at the served copy of the descriptor, not at a local file; just the
    // path is compared because a host part may stand before it.
    EXPECT_EQ(v->videoPlayer()->url().find("file://"), std::string::npos);
    EXPECT_NE(v->videoPlayer()->url().find("/video/intro.json"), std::string::npos);
    EXPECT_TRUE(v->timerOn());
    ASSERT_TRUE(started(*v));
    // Started: a render texture of the widget's size, the video image nearly transparent.
    ASSERT_TRUE(v->renderTexture());
    EXPECT_EQ(v->renderTexture()->width(), 200);
    EXPECT_EQ(v->renderTexture()->height(), 100);
    EXPECT_EQ(v->videoPlayer()->targetTexture(), v->renderTexture());
    EXPECT_FLOAT_EQ(v->playerImg()->alpha(), 0.01f);
    // The cover stays active while the video already renders behind it, so no empty texture is
    // seen before the first real frame.
    EXPECT_TRUE(v->image()->mainContent()->activeSelf());
    EXPECT_TRUE(c.seen.empty());
    // The first tick at frame 1 or beyond shows the video.
    for (int i = 0; i < 50 && !v->videoShown(); ++i) frame(0.01);
    EXPECT_GE(v->videoPlayer()->frame(), 1);
    EXPECT_TRUE(v->videoShown());
    EXPECT_FALSE(v->image()->mainContent()->activeSelf());
    EXPECT_FLOAT_EQ(v->playerImg()->alpha(), 1.0f);
    EXPECT_EQ(c.seen, std::vector<std::string>{"show"});
    // The timer is checked after one more tick, because the tick that shows the video need not be
    // the one that turns the timer off.
    frame(0.02);
    EXPECT_FALSE(v->timerOn());  // shown, no frame callback left
    v->dispose();
    // The render texture is a temporary one that the widget has to give back itself; a count above
    // 0 here means dispose kept it.
    EXPECT_EQ(RenderTexture::liveTemporaryCount(), 0);
}

// The video's url is held back until the cover is done, so a cover that fails must also release
// it, or the video would never start.
TEST_F(VideoImageTest, CoverThatFailsCountsAsDoneAndTheVideoBeginsAllTheSame) {
    cdn.fault("/bg/none.png", LoopbackCdn::Fault::NotFound);
    auto v = urlVideo("/bg/none.png");
    ASSERT_TRUE(pump([&] { return v->videoLoaded(); }));
    ASSERT_TRUE(started(*v));
    v->dispose();
}

TEST_F(VideoImageTest, CountedPassesEndWithTheCountAndStopThePlayer) {
    auto v = urlVideo();
    Calls c;
    v->addVideoEndHostsideFun(c.onEnd());
    v->addPlayFrameHostsideFun(c.on0(), 0);
    v->setIsLooping(false);
    v->setLoopTimes(3);
    EXPECT_EQ(v->loopTimes(), 3);
    ASSERT_TRUE(started(*v));
    // Three passes of 2 s take 6 s, so 7 s lets the count run out and leaves a second in which a
    // fourth pass would show up as extra calls.
    run(7, 0.05);
    // The player must have stopped by itself here: playState 2 is the stopped state, against 0 for
    // playing and 1 for paused.
    EXPECT_EQ(v->playTimes(), 3);
    EXPECT_FALSE(v->videoPlayer()->isPlaying());
    EXPECT_EQ(v->playState(), 2);
    // Frame 0 callbacks: at the first tick, then at every loop point with the passes before it.
    EXPECT_EQ(c.seen, (std::vector<std::string>{"0@0", "0@0", "0@1", "0@2", "end 3"}));
    // Turning looping on drops the count, and loopTimes reads -1 from then on, not the 3 written
    // before.
    v->setIsLooping(true);
    EXPECT_EQ(v->loopTimes(), -1);
    v->dispose();
}

TEST_F(VideoImageTest, LoopTimesZeroLoopsForever) {
    auto v = urlVideo();
    Calls c;
    v->addVideoEndHostsideFun(c.onEnd());
    v->setIsLooping(false);
    // Zero means no limit, not zero passes, even with looping off. Nine seconds cover four full
    // passes, and the end callbacks must stay silent through every one of them.
    v->setLoopTimes(0);
    ASSERT_TRUE(started(*v));
    run(9, 0.05);
    EXPECT_TRUE(v->videoPlayer()->isPlaying());
    EXPECT_TRUE(c.seen.empty());
    v->dispose();
}

TEST_F(VideoImageTest, FrameCallbackAt40RunsOnceWhenFramesSkipAndAgainNextPass) {
    auto v = urlVideo();
    Calls c;
    v->addPlayFrameHostsideFun(c.on40(), 40);
    ASSERT_TRUE(started(*v));
    // Five steps make 1.5 s, and 1.5 x 25 = 37.5 is frame 37. The next step reaches 1.8 s, frame
    // 45, so no tick ever lands on 40 and the callback must fire on having passed it.
    for (int i = 0; i < 5; ++i) frame(0.3);  // 0 -> 37
    frame(0.3);                               // 37 -> 45: skipped past 40
    // One more small step, still at frame 45, shows that a frame already reported is not reported
    // again in the same pass.
    frame(0.01);
    EXPECT_EQ(c.seen, std::vector<std::string>{"40@0"});
    frame(0.1);
    EXPECT_EQ(c.seen.size(), 1u);
    // With the callback done for this pass and the video shown, the timer has nothing to wait for
    // and is off. The next pass must report frame 40 again all the same.
    EXPECT_FALSE(v->timerOn());
    // Time goes from 1.91 s to 3.91 s, which is 1.91 s into the second pass and frame 47. The
    // number passed is still 0, as this test sets no loop count.
    run(2, 0.1);  // the second pass passes 40 again
    EXPECT_EQ(c.seen, (std::vector<std::string>{"40@0", "40@0"}));
    // A further 2 s goes past frame 40 of the third pass, so a callback that was still registered
    // would add a third entry.
    v->removePlayFrameHostsideFun(c.on40());
    run(2, 0.1);
    EXPECT_EQ(c.seen.size(), 2u);
    v->dispose();
}

TEST_F(VideoImageTest, WritingLoopTimesWhilePlayingCountsAgainFromZero) {
    auto v = urlVideo();
    v->setIsLooping(false);
    v->setLoopTimes(5);
    ASSERT_TRUE(started(*v));
    // Two passes end at 4 s, so 4.2 s is safely inside the third of five.
    run(4.2, 0.05);
    EXPECT_EQ(v->playTimes(), 2);
    // Writes the value it already has: the setter must not skip equal values, since writing is
    // what restarts the count.
    v->setLoopTimes(5);
    EXPECT_EQ(v->playTimes(), 0);
    v->dispose();
}

TEST_F(VideoImageTest, PlayerErrorIsLoggedAndEndsWithMinusOne) {
    auto v = urlVideo();
    Calls c;
    v->addVideoEndHostsideFun(c.onEnd());
    ASSERT_TRUE(started(*v));
    // The failure is only set up here; the error event comes with the next tick, and the widget
    // turns it into a log line and the end callback with -1.
    v->videoPlayer()->failNext("decoder lost");
    frame(0.02);
    EXPECT_TRUE(logged("onErrorReceived:decoder lost"));
    EXPECT_EQ(c.seen, std::vector<std::string>{"end -1"});
    v->dispose();
}

TEST_F(VideoImageTest, MissingOrUnsafeUrlEndsWithMinusOne) {
    struct Case {
        std::string url;
        // Tells the two moments of failure apart. The missing file is accepted and fails later,
        // when the player tries to read it; the other url is turned down while the widget is being
        // created, before the test can add its callback, so that case checks the log and the empty
        // player url.
        bool reachesPlayer;
    };
    for (const Case& k : {Case{"/video/none.json", true}, Case{"../../etc/passwd", false}}) {
        auto v = UICreate::createVideoImg(uiContainer.get(), k.url, "", 0, 0, 10, 10);
        Calls c;
        v->addVideoEndHostsideFun(c.onEnd());
        if (!k.reachesPlayer) {
            // Refused before the player: the end callbacks already ran at creation, so the
            // widget remembers nothing to play.
            EXPECT_TRUE(v->videoPlayer()->url().empty()) << k.url;
            EXPECT_TRUE(logged("refused video url")) << k.url;
        } else {
            ASSERT_TRUE(pump([&] { return !c.seen.empty(); })) << k.url;
            EXPECT_EQ(c.seen, std::vector<std::string>{"end -1"}) << k.url;
            EXPECT_TRUE(logged("onErrorReceived:")) << k.url;
        }
        v->dispose();
    }
}

TEST_F(VideoImageTest, BundleModeLoadsTheClipOnceAndGivesItBackOnDispose) {
    auto v = UIComponent::make<VideoImage>(uiContainer.get(), 0, 0);
    v->setVideoAssetBundleUrl("/video/intro");
    // The setter adds the ".ab" itself and reads back the full url. Source type 0 is bundle mode;
    // url mode reads 1.
    EXPECT_EQ(v->videoUrl(), "/video/intro.ab");
    EXPECT_EQ(v->sourceType(), 0);
    ASSERT_TRUE(pump([&] { return v->videoLoaded(); }));
    ASSERT_TRUE(v->holdsBundle());
    EXPECT_EQ(v->videoPlayer()->clip()->name(), "intro");
    ASSERT_TRUE(started(*v));
    // A widget of size 0 takes the video's own size for its texture.
    EXPECT_EQ(v->renderTexture()->width(), 64);
    EXPECT_EQ(v->width(), 64);
    EXPECT_GT(v->length(), 1.9);
    v->setVideoAssetBundleUrl("/video/intro");  // same url: no restart
    // Setting the same url again must neither fetch the bundle a second time nor interrupt the
    // playing clip, hence one hit and a player still running.
    EXPECT_EQ(cdn.hits("/video/intro.ab"), 1);
    EXPECT_TRUE(v->videoPlayer()->isPlaying());
    v->dispose();
    EXPECT_FALSE(v->holdsBundle());
    // The widget holds a counted reference on the bundle while it plays. Dispose must return it,
    // or the loader would keep the bundle for good.
    EXPECT_EQ(LoadManager::getInstance()->getReferenceByUrl("/video/intro.ab"), 0);
    EXPECT_EQ(RenderTexture::liveTemporaryCount(), 0);
}

// A bundle that can't be fetched still has to reach the end callbacks, so that callers waiting for
// the video go on. No frame is ever shown, so nothing hides the cover.
TEST_F(VideoImageTest, FailedBundleRunsReadyThenEndWithMinusOneAndKeepsTheCover) {
    servePicture("/bg/cover.png", 20, 10);
    cdn.fault("/video/gone.ab", LoopbackCdn::Fault::NotFound);
    auto v = UIComponent::make<VideoImage>(uiContainer.get(), 100, 100);
    Calls c;
    v->addVideoEndHostsideFun(c.onEnd());
    v->setImgUrl("/bg/cover.png");
    v->setVideoAssetBundleUrl("/video/gone");
    ASSERT_TRUE(pump([&] { return !c.seen.empty(); }));
    EXPECT_EQ(c.seen, std::vector<std::string>{"end -1"});
    EXPECT_TRUE(v->image()->mainContent()->activeSelf());
    EXPECT_FALSE(v->holdsBundle());
    v->dispose();
}

TEST_F(VideoImageTest, ResizingAPlayingVideoSwapsItsRenderTexture) {
    auto v = urlVideo();
    ASSERT_TRUE(started(*v));
    // 0.2 s is about five frames, enough to pass the show frame, so the resize meets a video that
    // is already visible.
    run(0.2, 0.02);
    auto first = v->renderTexture();
    v->SetDimensions(300, 150);
    // The swap happens inside SetDimensions, with no tick between. The widget, the player and the
    // raw image each refer to the texture, so all three must move to the new one; any left behind
    // would use a released texture.
    EXPECT_TRUE(first->isReleased());
    ASSERT_TRUE(v->renderTexture());
    EXPECT_EQ(v->renderTexture()->width(), 300);
    EXPECT_EQ(v->videoPlayer()->targetTexture(), v->renderTexture());
    EXPECT_EQ(v->playerImg()->rawImage()->texture(), v->renderTexture());
    // A zero side on a playing video drops the texture altogether and clears the player's target,
    // rather than asking for a texture without width.
    v->SetDimensions(0, 150);
    EXPECT_FALSE(v->renderTexture());
    EXPECT_FALSE(v->videoPlayer()->targetTexture());
    EXPECT_EQ(RenderTexture::liveTemporaryCount(), 0);
    // The next start makes one from the video's own width.
    v->stop();
    v->play();
    frame(0.02);
    ASSERT_TRUE(v->renderTexture());
    // Each side falls back on its own: the width of 0 becomes the video's 64, while the height of
    // 150 set above is kept.
    EXPECT_EQ(v->renderTexture()->width(), 64);
    EXPECT_EQ(v->renderTexture()->height(), 150);
    v->dispose();
    EXPECT_EQ(RenderTexture::liveTemporaryCount(), 0);
}

TEST_F(VideoImageTest, ScriptsDriveEveryMember) {
    servePicture("/bg/cover.png", 20, 10);
    // Calls the bound members from a script and then reads the state back. Removing with a nil
    // function must not take away the owner's other callbacks: "f10@0" still arrives in the
    // sequence checked below.
    L().run(R"(
        seen = {}
        owner = {}
        v = UICreate.createVideoImg(root, "/video/intro.json", "/bg/cover.png", 5, 6, 200, 100)
        v:addLoadCompleteFun(owner, function(t) seen[#seen + 1] = "ready" end)
        v:addVideoShowFun(owner, function(t) seen[#seen + 1] = "show" end)
        v:addVideoEndFun(owner, function(t, n) seen[#seen + 1] = "end " .. n end)
        v:addPlayFrameFun(owner, function(t, n) seen[#seen + 1] = "f10@" .. n end, 10)
        v:addPlayFrameFun(owner, function(t, n) end, 3)
        v:removePlayFrameFun(owner, nil)
        v:addClickFuntion(owner, function() end)
        v:addClickFuntion(function() end)
        v:addMouseUpFuntion(owner, function() end)
        v:addMousDownFuntion(owner, function() end)
        v:removeClickFuntion(owner, nil)
        v:removeMouseUpFuntion(owner, nil)
        v:removeMouseDownFuntion(owner, nil)
        v:setPlayerImgDimensions(200, 100)
        v:setImgDimensions(200, 100)
        v.clickScale = false
        v.ratioVal = 9
        v.ratio = 3
        v.sourceTypeVal = 4
        v.showFrame = 2
        v.isLooping = false
        v.loopTimes = 1
    )");
    // Read before the clock moves. ratio and ratioVal share one value, so the later 3 replaces the
    // 9, while the 4 written to sourceTypeVal does not stick and url mode stays 1. The widget's
    // frame reads 0 before the start, where the player itself would give -1.
    L().check({{"v.videoUrl", "/video/intro.json"},
               {"v.imgUrl", "/bg/cover.png"},
               {"v.ratio", "3"},
               {"v.ratioVal", "3"},
               {"v.sourceType", "1"},
               {"v.sourceTypeVal", "1"},
               {"v.showFrame", "2"},
               {"v.clickScale", "false"},
               {"v.loopTimes", "1"},
               {"v.isLooping", "false"},
               {"v.frame", "0"},
               {"v.playState", "2"},
               {"v.image ~= nil", "true"},
               {"v.playerImg ~= nil", "true"},
               {"v.videoPlayer.isPlaying", "false"}});
    ASSERT_TRUE(pump([&] {
        frame(0.05);
        return L().text("seen[#seen]") == "end 1";
    }));
    // The order is fixed by the frames: ready once the video is loaded, show from frame 2, the
    // callback at frame 10, and the end after the single pass.
    EXPECT_EQ(L().text("table.concat(seen, ',')"), "ready,show,f10@0,end 1");
    // After a counted end, stop and play begin anew; the first tick starts the player and the
    // second finds it running.
    L().run(R"(
        v:stop()
        v:play()
    )");
    frame(0.02);
    frame(0.02);
    L().check({{"v.playState", "0"}, {"v.frameCount", "50"}, {"v.length", "2.0"}, {"v.time >= 0", "true"}});
    // Goes through the cover and source changes on a paused widget, where a script error is what
    // would fail. The paused state is copied to a global first, before later calls can change it.
    L().run(R"(
        v:pause()
        paused = v.playState
        v:setAlpha(0.5)
        v:SetDimensions(100, 50)
        v:setImgUrl("/bg/cover.png", 90)
        v:setImgUrl("/bg/cover.png", 90, false)
        v:setImgUrl("")
        v:removeLoadCompleteFun(owner, nil)
        v:removeVideoShowFun(owner, nil)
        v:removeVideoEndFun(owner, nil)
        v:setVideoAssetBundleUrl("/video/intro")
        v:setVideoAssetBundleUrl("/video/intro", 90)
        v:setVideoAssetBundleUrl("/video/other", 90, false)
        v:clearVideoLoadRes(true)
        v:setVideoPlayClip(nil)
        v:dispose()
    )");
    L().check({{"paused", "1"}, {"v.videoUrl", ""}});
    // None of the changes of size and source above may leave a temporary texture behind.
    EXPECT_EQ(RenderTexture::liveTemporaryCount(), 0);
}

}  // namespace
