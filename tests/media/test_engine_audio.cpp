// The engine's audio source and microphone stand-ins on the frame clock.
#include "MediaFixture.h"
#include "engine/AudioSource.h"
#include "engine/Microphone.h"

namespace {

class EngineAudioTest : public MediaFixture {};

// The position advances by frame time times pitch on a clip of 1 s.
TEST_F(EngineAudioTest, ASourceRunsOnTheFrameTimeTimesItsPitchAndLoopsOrStopsAtTheEnd) {
    struct Case {
        bool loop;
        float pitch;
        double run;
        bool playing;
        float time;
    };
    // At pitch 2, 0.4 s gives 0.8. Running 1.25 s at pitch 1 passes the end: without a loop the
    // source stops and its time goes back to 0, with a loop it wraps to 0.25. At pitch 2, 0.75 s
    // makes 1.5, which wraps to 0.5.
    const Case cases[] = {{false, 1, 0.5, true, 0.5f}, {false, 2, 0.4, true, 0.8f}, {false, 1, 1.25, false, 0},
                          {true, 1, 1.25, true, 0.25f}, {true, 2, 0.75, true, 0.5f}};
    for (const auto& c : cases) {
        auto o = engine::SceneObject::create("s");
        auto src = o->addComponent<engine::AudioSource>();
        src->setClip(engine::AudioClip::create("c", 100, 1, 100, false));  // 1 s
        src->loop = c.loop;
        src->pitch = c.pitch;
        src->play();
        run(c.run, 0.05);
        EXPECT_EQ(src->isPlaying(), c.playing) << c.loop << " " << c.pitch << " " << c.run;
        EXPECT_NEAR(src->time(), c.time, 1e-3) << c.loop << " " << c.pitch << " " << c.run;
        engine::SceneObject::destroyImmediate(o.get());
    }
}

TEST_F(EngineAudioTest, SourceSettingsAreKeptAndAPausedSourceHoldsItsPlace) {
    auto o = engine::SceneObject::create("s");
    auto src = o->addComponent<engine::AudioSource>();
    // Volumes are limited to 0..1, so 3 is stored as 1.
    src->setVolume(3);
    EXPECT_FLOAT_EQ(src->volume(), 1);
    src->play();  // no clip: nothing
    EXPECT_FALSE(src->isPlaying());
    src->setClip(engine::AudioClip::create("c", 200, 1, 100, false));
    // The clip lasts 2 s, so a position of 9 is cut to 2.
    src->setTime(9);
    EXPECT_FLOAT_EQ(src->time(), 2);
    src->setTime(0.5f);
    src->play();
    run(0.2, 0.05);
    src->pause();
    run(0.5, 0.05);
    // The start at 0.5 plus 0.2 s of playing gives 0.7; the 0.5 s spent paused add nothing.
    // Stopping, unlike pausing, goes back to 0.
    EXPECT_NEAR(src->time(), 0.7f, 1e-3);
    src->stop();
    EXPECT_FLOAT_EQ(src->time(), 0);
}

TEST_F(EngineAudioTest, TheMicrophoneFillsItsClipFromPushedSamplesUpToItsLength) {
    // Recording from a device that is not listed gives no clip.
    EXPECT_FALSE(engine::Microphone::Start("none", false, 1, 4));
    engine::Microphone::devices() = {"m"};
    // One second at 4 samples per second makes room for 4 samples, so the last two of the six
    // pushed are dropped.
    auto clip = engine::Microphone::Start("m", false, 1, 4);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, 4);
    engine::Microphone::push("m", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    EXPECT_EQ(engine::Microphone::GetPosition("m"), 4);
    EXPECT_EQ(clip->sampleData(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    auto looping = engine::Microphone::Start("m", true, 1, 4);
    engine::Microphone::push("m", {1, 2, 3, 4, 5});
    // A looping recording wraps around: the fifth sample overwrites the first.
    EXPECT_EQ(looping->sampleData(), (std::vector<float>{5, 2, 3, 4}));
    engine::Microphone::End("m");
    EXPECT_FALSE(engine::Microphone::IsRecording("m"));
    // After End the push is ignored; otherwise the 9 would have landed at index 1, next in the
    // ring.
    engine::Microphone::push("m", {9});
    EXPECT_EQ(looping->sampleData()[1], 2);
}

}  // namespace
