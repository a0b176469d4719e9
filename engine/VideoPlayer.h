#pragma once
// Stands for the engine's video player: plays a video clip, or the video a url names, on the
// frame clock. Nothing is decoded: a url opens a small descriptor file (JSON with "length" in
// seconds, "width", "height", "frameRate" and optionally "frameCount") through a web request,
// so local paths, "file://", the package's "jar:file://" form and http(s) all work; a missing
// or broken descriptor fails with the error event.
//
// While playing, the time runs on by the frame's game time; the frame is time x frame rate.
// The first step after a start shows frame 0 and raises the started event; reaching the end
// raises the loop-point event, then the player wraps (looping) or stops on its last frame.
// Events are raised from the player's PostLateUpdate step, on the main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "Component.h"
#include "RenderTexture.h"
#include "Signal.h"
#include "VideoClip.h"

namespace engine {

class WebRequest;

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoAspectRatio { NoScaling = 0, FitVertically = 1, FitHorizontally = 2, FitInside = 3, FitOutside = 4, Stretch = 5 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };

class VideoPlayer : public Component {
    ENGINE_COMPONENT(VideoPlayer)
public:
    ~VideoPlayer() override;

    bool playOnAwake = true;
    bool waitForFirstFrame = true;
    /// Raise frameReady for every new frame shown.
    bool sendFrameReadyEvents = false;
    bool isLooping = false;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitVertically;

    VideoSource source() const { return source_; }
    /// A new source stops the player and forgets what was prepared.
    void setSource(VideoSource s);
    const std::string& url() const { return url_; }
    void setUrl(const std::string& u);
    const std::shared_ptr<VideoClip>& clip() const { return clip_; }
    void setClip(const std::shared_ptr<VideoClip>& c);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void setTargetTexture(const std::shared_ptr<RenderTexture>& t) { target_ = t; }

    /// Opens the source (a url asynchronously); the error event reports a failure.
    void prepare();
    /// Prepares when needed and plays from the current position.
    void play();
    void pause();
    /// Stops and rewinds: frame -1, time 0.
    void stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    /// The frame shown, -1 before the first.
    int64_t frame() const { return frame_; }
    uint64_t frameCount() const { return prepared_ ? frameCount_ : 0; }
    /// Seconds played.
    double time() const { return time_; }
    /// Seconds of the video (0 before it is prepared).
    double length() const { return prepared_ ? length_ : 0; }
    double frameRate() const { return prepared_ ? frameRate_ : 0; }
    int width() const { return prepared_ ? width_ : 0; }
    int height() const { return prepared_ ? height_ : 0; }

    Signal<VideoPlayer*> prepareCompleted;
    Signal<VideoPlayer*> started;
    Signal<VideoPlayer*, const std::string&> errorReceived;
    Signal<VideoPlayer*> loopPointReached;
    Signal<VideoPlayer*, int64_t> frameReady;

    /// Tests: the next step reports this error and stops the player.
    void failNext(const std::string& message) { failMessage_ = message; }
    /// Number of starts (started events raised).
    int startCount() const { return startCount_; }

protected:
    void onAttached() override;
    void onComponentDestroyed() override;

private:
    void step();
    void unprepare();
    bool takeDescriptor(const std::string& text, std::string& error);
    void fail(const std::string& message);

    VideoSource source_ = VideoSource::Url;
    std::string url_;
    std::shared_ptr<VideoClip> clip_;
    std::shared_ptr<RenderTexture> target_;
    std::shared_ptr<WebRequest> request_;
    std::string failMessage_;
    double length_ = 0, frameRate_ = 0, time_ = 0;
    uint64_t frameCount_ = 0;
    int width_ = 0, height_ = 0;
    int64_t frame_ = -1;
    int startCount_ = 0;
    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool startPending_ = false;
};

}  // namespace engine
