#include "VideoPlayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "SafeMath.h"
#include "BoundedJson.h"
#include "Player.h"
#include "Time.h"
#include "WebRequest.h"

namespace engine {

namespace {
// Longest descriptor text read; a video descriptor is a few numbers.
constexpr size_t kMaxDescriptor = 64 * 1024;

bool isAddress(const std::string& u) {
    return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0 || u.rfind("file://", 0) == 0 ||
           u.rfind("jar:file://", 0) == 0;
}
}  // namespace

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::onAttached() { Player::addStep(FramePhase::PostLateUpdate, FrameStep::bind<&VideoPlayer::step>(this)); }

void VideoPlayer::onComponentDestroyed() {
    Player::removeStep(FramePhase::PostLateUpdate, FrameStep::bind<&VideoPlayer::step>(this));
    unprepare();
    clip_.reset();
    target_.reset();
    prepareCompleted.clear();
    started.clear();
    errorReceived.clear();
    loopPointReached.clear();
    frameReady.clear();
}

void VideoPlayer::unprepare() {
    request_.reset();
    prepared_ = false;
    playing_ = paused_ = startPending_ = false;
    frame_ = -1;
    time_ = 0;
}

void VideoPlayer::setSource(VideoSource s) {
    if (s == source_) return;
    source_ = s;
    unprepare();
}

void VideoPlayer::setUrl(const std::string& u) {
    url_ = u;
    if (source_ == VideoSource::Url) unprepare();
}

void VideoPlayer::setClip(const std::shared_ptr<VideoClip>& c) {
    clip_ = c;
    if (source_ == VideoSource::VideoClip) unprepare();
}

void VideoPlayer::prepare() {
    if (prepared_ || request_) return;
    if (source_ == VideoSource::VideoClip) {
        if (!clip_) return;
        length_ = clip_->length;
        frameRate_ = clip_->frameRate;
        width_ = clip_->width;
        height_ = clip_->height;
        frameCount_ = clip_->frameCount;
        if (frameRate_ <= 0 || !std::isfinite(frameRate_)) frameRate_ = 30;
        if (frameCount_ == 0) frameCount_ = safe::roundClamped<uint64_t>(std::max(0.0, length_) * frameRate_);
        if (!(length_ > 0)) length_ = static_cast<double>(frameCount_) / frameRate_;
        prepared_ = true;
        prepareCompleted.emit(this);
        return;
    }
    if (url_.empty()) return;
    const std::string address = isAddress(url_) ? url_ : "file://" + url_;
    request_ = WebRequest::get(address);
    request_->send();
}

bool VideoPlayer::takeDescriptor(const std::string& text, std::string& error) {
    if (text.size() > kMaxDescriptor) {
        error = "video descriptor too large";
        return false;
    }
    const auto j = parseJsonBounded(text);
    if (j.is_discarded() || !j.is_object()) {
        error = "video descriptor is not a JSON object";
        return false;
    }
    auto num = [&j](const char* key, double fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<double>() : fallback;
    };
    const double len = num("length", -1), rate = num("frameRate", 30), w = num("width", 0), h = num("height", 0),
                 count = num("frameCount", 0);
    if (!std::isfinite(len) || len <= 0 || len > 1e7) {
        error = "video descriptor without a positive length";
        return false;
    }
    if (!std::isfinite(rate) || rate <= 0 || rate > 1000) {
        error = "video descriptor with a bad frame rate";
        return false;
    }
    if (!(w >= 0 && w <= 16384 && h >= 0 && h <= 16384) || !(count >= 0 && count <= 1e10)) {
        error = "video descriptor with a bad size or frame count";
        return false;
    }
    length_ = len;
    frameRate_ = rate;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    frameCount_ = count > 0 ? static_cast<uint64_t>(count) : static_cast<uint64_t>(std::llround(len * rate));
    return true;
}

void VideoPlayer::play() {
    prepare();
    if (!prepared_ && !request_) return;
    if (!playing_ && frame_ < 0) startPending_ = true;
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::pause() {
    if (!playing_ && !startPending_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::stop() {
    playing_ = paused_ = startPending_ = false;
    frame_ = -1;
    time_ = 0;
}

void VideoPlayer::fail(const std::string& message) {
    const bool wasPrepared = prepared_;
    unprepare();
    prepared_ = wasPrepared && source_ == VideoSource::VideoClip;
    errorReceived.emit(this, message);
}

void VideoPlayer::step() {
    if (!failMessage_.empty()) {
        std::string m = std::move(failMessage_);
        failMessage_.clear();
        fail(m);
        return;
    }
    if (request_) {
        if (!request_->isDone()) return;
        auto req = std::move(request_);
        request_.reset();
        std::string error;
        if (req->result() != WebRequestResult::Success) {
            fail("cannot open " + url_ + ": " + req->error());
            return;
        }
        if (!takeDescriptor(req->downloadHandler() ? req->downloadHandler()->text() : std::string(), error)) {
            fail(url_ + ": " + error);
            return;
        }
        prepared_ = true;
        prepareCompleted.emit(this);
    }
    if (!prepared_ || !playing_) return;
    if (startPending_) {
        startPending_ = false;
        frame_ = 0;
        time_ = 0;
        ++startCount_;
        started.emit(this);
        if (sendFrameReadyEvents && playing_) frameReady.emit(this, frame_);
        return;
    }
    const int64_t before = frame_;
    time_ += Time::deltaTime();
    if (time_ >= length_) {
        if (isLooping) {
            time_ = length_ > 0 ? std::fmod(time_, length_) : 0;
        } else {
            time_ = length_;
            playing_ = false;
        }
        frame_ = isLooping ? safe::toIntClamped<int64_t>(time_ * frameRate_)
                           : static_cast<int64_t>(frameCount_ > 0 ? frameCount_ - 1 : 0);
        loopPointReached.emit(this);
    } else {
        frame_ = std::min<int64_t>(safe::toIntClamped<int64_t>(time_ * frameRate_),
                                   static_cast<int64_t>(frameCount_ > 0 ? frameCount_ - 1 : 0));
    }
    if (sendFrameReadyEvents && frame_ != before && frame_ >= 0) frameReady.emit(this, frame_);
}

}  // namespace engine
