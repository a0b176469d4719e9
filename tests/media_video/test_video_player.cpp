// The engine's video player stand-in: preparing a clip or a url descriptor (missing and
// broken files fail with the error event), frames on game time x frame rate, looping,
// stopping, and the started, frame-ready and loop-point events, stepped on the manual clock.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>

#include "VideoFixture.h"
#include "engine/VideoPlayer.h"

namespace {

using namespace engine;

// Steps the player without a widget around it. Clips set in memory need no loading, so their
// frames can be counted tick by tick; url descriptors are read in the background and have to be
// waited for with pump.
class VideoPlayerTest : public VideoFixture {
protected:
    // Counts or stores each event of one player. A test with two players gives each its own
    // Events, so their counts don't mix.
    struct Events : LifetimeOwner {
        int started = 0, loops = 0;
        std::vector<std::string> errors;
        std::vector<int64_t> frames;
        void onStarted(VideoPlayer*) { ++started; }
        void onLoop(VideoPlayer*) { ++loops; }
        void onError(VideoPlayer*, const std::string& m) { errors.push_back(m); }
        void onFrame(VideoPlayer*, int64_t f) { frames.push_back(f); }
    };
    // Puts a player on a new scene object and connects its four events to ev. The handler type is
    // taken from each event, as their signatures differ. The object is kept in holder, so a second
    // call replaces the one before.
    std::shared_ptr<VideoPlayer> make(Events& ev) {
        holder = SceneObject::create("video");
        auto p = holder->addComponent<VideoPlayer>();
        p->started.add(decltype(p->started)::Handler::bind<&Events::onStarted>(&ev));
        p->loopPointReached.add(decltype(p->loopPointReached)::Handler::bind<&Events::onLoop>(&ev));
        p->errorReceived.add(decltype(p->errorReceived)::Handler::bind<&Events::onError>(&ev));
        p->frameReady.add(decltype(p->frameReady)::Handler::bind<&Events::onFrame>(&ev));
        return p;
    }
    /// Gives the player a clip of that length and frame rate.
    static void useClip(VideoPlayer& p, double length, double rate = 30) {
        auto clip = std::make_shared<VideoClip>();
        clip->length = length;
        clip->frameRate = rate;
        p.setSource(VideoSource::VideoClip);
        p.setClip(clip);
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        auto path = root / name;
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the player can open it.
        std::ofstream(path) << text;
        return path.string();
    }
    std::shared_ptr<SceneObject> holder;
};

TEST_F(VideoPlayerTest, ClipFramesFollowGameTimeTimesFrameRateAndLoopAtTheEnd) {
    Events ev;
    auto p = make(ev);
    useClip(*p, 1, 20);
    p->isLooping = true;
    p->sendFrameReadyEvents = true;
    EXPECT_EQ(p->frame(), -1);
    p->play();
    // The starting tick shows frame 0 and its 0.05 s is not counted. After it, 0.25 s x 20 gives
    // frame 5 and 0.55 s gives frame 11.
    frame(0.05);
    EXPECT_EQ(ev.started, 1);
    EXPECT_EQ(p->frame(), 0);
    EXPECT_EQ(p->frameCount(), 20u);
    frame(0.25);
    EXPECT_EQ(p->frame(), 5);
    frame(0.3);  // frames skip: 5 -> 11
    EXPECT_EQ(p->frame(), 11);
    // The frame-ready event names the frames a tick lands on; those skipped between 5 and 11 are
    // not made up for.
    EXPECT_EQ(ev.frames, (std::vector<int64_t>{0, 5, 11}));
    frame(0.3);
    frame(0.3);  // 1.15 s: past the end, wrapped
    EXPECT_EQ(ev.loops, 1);
    EXPECT_TRUE(p->isPlaying());
    // The time past the end is carried into the next pass: 1.15 s - 1 s = 0.15 s, which is frame
    // 3, not frame 0.
    EXPECT_EQ(p->frame(), 3);
    // From 0.15 s, three steps reach 1.05 s. Without looping the player still raises the
    // loop-point event, then stops and stays on its last frame, 20 - 1 = 19.
    p->isLooping = false;
    frame(0.3);
    frame(0.3);
    frame(0.3);
    EXPECT_EQ(ev.loops, 2);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->frame(), 19);
    p->stop();
    EXPECT_EQ(p->frame(), -1);
    EXPECT_EQ(p->time(), 0);
    // Playing after stop is a new start and raises the event again, unlike playing after a pause.
    p->play();
    frame(0.05);
    EXPECT_EQ(ev.started, 2);
}

// A clip's length from a bundle that is not a finite length: the clip counts as empty and
// ends at once instead of counting frames from it.
TEST_F(VideoPlayerTest, AClipWhoseLengthIsNotFiniteEndsAtOnce) {
    // A negative length is finite but counts as empty too. 1e300 is finite and positive, so it
    // plays; its 3e301 frames don't fit a 64-bit count, which is capped at INT64_MAX instead of
    // overflowing.
    for (double length : {std::nan(""), double(INFINITY), -5.0, 1e300}) {
        Events ev;
        auto p = make(ev);
        useClip(*p, length, 30);
        p->play();
        frame(0.05);
        frame(0.05);
        if (length == 1e300) {
            EXPECT_TRUE(p->isPlaying());
            EXPECT_EQ(p->frameCount(), static_cast<uint64_t>(INT64_MAX));
            continue;
        }
        EXPECT_FALSE(p->isPlaying()) << length;
        EXPECT_EQ(p->frameCount(), 0u) << length;
        // The loop-point event still comes, and just once over the two ticks, so a listener
        // waiting for the end is not left hanging.
        EXPECT_EQ(ev.loops, 1) << length;
    }
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrameAndPlayResumesWithoutANewStart) {
    Events ev;
    auto p = make(ev);
    useClip(*p, 2, 10);
    p->play();
    frame(0.05);
    frame(0.3);
    EXPECT_EQ(p->frame(), 3);
    p->pause();
    EXPECT_TRUE(p->isPaused());
    frame(0.3);
    EXPECT_EQ(p->frame(), 3);
    p->play();
    // The 0.3 s spent paused must not count: 0.3 s before and 0.3 s after make 0.6 s, frame 6 at
    // 10 a second, not 9.
    frame(0.3);
    EXPECT_EQ(p->frame(), 6);
    EXPECT_EQ(ev.started, 1);
}

TEST_F(VideoPlayerTest, UrlDescriptorIsReadFromDiskAndFromTheCdn) {
    Events ev;
    auto p = make(ev);
    p->setUrl(writeFile("local.json", R"({"length": 2, "frameRate": 25, "width": 320, "height": 180})"));
    p->play();
    // Waits for an error as well as a start, so a descriptor that can't be read shows up at once
    // as a failed check, not as a timeout.
    ASSERT_TRUE(pump([&] { return ev.started > 0 || !ev.errors.empty(); }));
    EXPECT_TRUE(ev.errors.empty());
    EXPECT_EQ(p->width(), 320);
    EXPECT_EQ(p->frameCount(), 50u);
    EXPECT_DOUBLE_EQ(p->length(), 2);

    Events web;
    serveDescriptor("/video/intro.json", 1, 30);
    auto q = holder->addComponent<VideoPlayer>();
    q->started.add(decltype(q->started)::Handler::bind<&Events::onStarted>(&web));
    // The player gets the full address, and the path given to serveDescriptor is found below
    // /muResources on the server.
    q->setUrl("http://" + cdn.host() + "/muResources/video/intro.json");
    q->play();
    ASSERT_TRUE(pump([&] { return web.started > 0; }));
    EXPECT_EQ(q->frameCount(), 30u);
}

TEST_F(VideoPlayerTest, MissingOrBrokenDescriptorFailsWithTheErrorEvent) {
    struct Case {
        std::string name, text;
        bool write;
        std::string error;
    };
    // Each error is a part of the expected message, not the whole. The last case is well-formed
    // JSON, but nested 2000 levels deep; it must be refused with the same message as the cut-off
    // text instead of being followed to the bottom.
    const std::vector<Case> cases = {
        {"missing.json", "", false, "cannot open"},
        {"broken.json", "{\"length\": ", true, "not a JSON object"},
        {"nolength.json", R"({"frameRate": 25})", true, "positive length"},
        {"badrate.json", R"({"length": 1, "frameRate": -3})", true, "frame rate"},
        {"huge.json", R"({"length": 1, "width": 1e9})", true, "size"},
        {"deep.json", "{\"length\": 1, \"x\": " + std::string(2000, '[') + std::string(2000, ']') + "}", true,
         "not a JSON object"},
    };
    for (const auto& c : cases) {
        Events ev;
        auto p = make(ev);
        const std::string path = c.write ? writeFile(c.name, c.text) : (root / c.name).string();
        p->setUrl(path);
        p->play();
        ASSERT_TRUE(pump([&] { return !ev.errors.empty(); })) << c.name;
        EXPECT_NE(ev.errors[0].find(c.error), std::string::npos) << c.name << ": " << ev.errors[0];
        // A descriptor that fails must leave no trace of a start: no started event, and a player
        // neither playing nor prepared.
        EXPECT_EQ(ev.started, 0) << c.name;
        EXPECT_FALSE(p->isPlaying()) << c.name;
        EXPECT_FALSE(p->isPrepared()) << c.name;
    }
}

TEST_F(VideoPlayerTest, InjectedFailureStopsThePlayerWithItsMessage) {
    Events ev;
    auto p = make(ev);
    useClip(*p, 1);
    p->play();
    frame(0.05);
    // Set while the clip is running, so this covers a failure in mid-play, and the message must
    // reach the event unchanged.
    p->failNext("decoder lost");
    frame(0.05);
    EXPECT_EQ(ev.errors, std::vector<std::string>{"decoder lost"});
    EXPECT_FALSE(p->isPlaying());
}

}  // namespace
