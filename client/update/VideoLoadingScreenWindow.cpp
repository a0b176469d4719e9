/*
 * Runs the video loading screen from its first data to its disposal. The first data fixes the
 * rules of the showing, doShowData then feeds the video widget, and the widget's callbacks drive
 * the rest: the show event starts the clock, frame events bring up the skip button, and last-frame
 * or failure events may close the window. Two flags stay separate throughout: _bShowSkipBtn says
 * the button may be seen, _canSkip says closing is permitted. Bus calls can dispose the window
 * from within, so _isDispose is tested again after them.
 */
#include "update/VideoLoadingScreenWindow.h"

#include <cmath>

#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/TextValue.h"
#include "engine/SceneObject.h"
#include "media/VideoImage.h"
#include "resources/ResPathGuard.h"
#include "script/LanUtil.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/MainWinDefine.h"
#include "update/VideoLoadingScreenData.h"

namespace {
bool isWebAddress(const std::string& u) { return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0; }
std::string skipLabel() { return LanUtil::getValue(VideoLoadingScreenWindow::LANG_SKIP); }
std::string countdownLabel(int64_t seconds) {
    return LanUtil::formateStr(VideoLoadingScreenWindow::LANG_SKIP_COUNTDOWN, std::vector<std::string>{std::to_string(seconds)});
}
}  // namespace

VideoLoadingScreenWindow::VideoLoadingScreenWindow() {
    _layer = MainWinDefine::MAX_TOP_LAYER;
    _isFullSizeWin = true;
    GlobalVar::v().bShowLoadingScreenWin = false;
}

// The delegates are built afresh on each call, so removal works by their comparing equal for the
// same object and method, not by a stored handle.
void VideoLoadingScreenWindow::listen(bool on) {
    const auto skip = funcDelegate::bind<&VideoLoadingScreenWindow::onShowSkipBtn>(this);
    const auto canSkip = funcDelegate::bind<&VideoLoadingScreenWindow::onNotifyCanSkip>(this);
    if (on) {
        MsgUtil::addEventListener("VIDEOLODING_SHOW_SKIP", skip);
        MsgUtil::addEventListener("VIDEOLODING_NOTIFY_CANSKIP", canSkip);
    } else {
        MsgUtil::removeEventListener("VIDEOLODING_SHOW_SKIP", skip);
        MsgUtil::removeEventListener("VIDEOLODING_NOTIFY_CANSKIP", canSkip);
    }
    listening_ = on;
}

void VideoLoadingScreenWindow::setShowData(const std::any& val) {
    const auto* rec = std::any_cast<std::shared_ptr<VideoLoadingScreenData>>(&val);
    if (!_isStart && rec && *rec) {
        const VideoLoadingScreenData& d = **rec;
        _bShowSkipBtn = false;
        _bShowSkipTime = false;
        _sign = d.sign;
        _loopTimes = d.loopTimes;
        _isPlayEndHide = d.isPlayEndClose;
        _showSkipBtnTime = d.showSkipBtnTime;
        // With needNotifyClose set, the window may not close until a script event or the end of
        // the countdown permits it.
        _canSkip = !d.needNotifyClose;
        // Data can arrive more than once before the start; the flag keeps the listeners from being
        // registered twice.
        if (!listening_) listen(true);
    }
    Window::setShowData(val);
}

void VideoLoadingScreenWindow::buildShowItem() {
    Window::buildShowItem();
    videoImg = UIComponent::make<VideoImage>(content.get(), 0, 0);
    videoImg->setLocation(0, static_cast<float>(screenOffsetH / 2));
    videoImg->addPlayFrameHostsideFun(VideoImage::LoadCallbackNum::bind<&VideoLoadingScreenWindow::onVideoPlayLastFrame>(this), -1);
    videoImg->addVideoEndHostsideFun(VideoImage::LoadCallbackNum::bind<&VideoLoadingScreenWindow::onVideoEnd>(this));
    // The video widget takes no pointer handlers itself: the tap is taken on its picture.
    if (auto& pic = videoImg->playerImg())
        pic->addClickFuntion(UIEventListener::VoidDelegatData::bind<&VideoLoadingScreenWindow::onVideoImgClick>(this));
    videoImg->setClickScale(false);
    videoImg->setIsLooping(false);
}

void VideoLoadingScreenWindow::onScreenResize(const std::any& obj) {
    Window::onScreenResize(obj);
    if (videoImg) videoImg->setLocation(0, static_cast<float>(screenOffsetH / 2));
}

// The window counts as complete when the video shows, not when it takes data.
void VideoLoadingScreenWindow::doShowData(const std::any& val) {
    const auto* rec = std::any_cast<std::shared_ptr<VideoLoadingScreenData>>(&val);
    if (!rec || !*rec || !videoImg) return;
    const VideoLoadingScreenData& d = **rec;
    // Registered before any url is set, so that a video that shows quickly is not missed.
    // onVideoPlayShow removes it again after the first show.
    videoImg->addVideoShowHostsideFun(VideoImage::LoadCallback::bind<&VideoLoadingScreenWindow::onVideoPlayShow>(this));
    videoImg->setShowFrame(d.showFrame);
    videoImg->SetDimensions(d.videoWidth, d.videoHeight);
    videoImg->setPlayerImgDimensions(d.imgWidth, d.imgHeight);
    videoImg->setImgUrl(d.imgUrl);
    if (auto& cover = videoImg->image())
        cover->addClickFuntion(UIEventListener::VoidDelegatData::bind<&VideoLoadingScreenWindow::onVideoImgClick>(this));
    if (!d.videoUrl.empty() && !isWebAddress(d.videoUrl) && !ResPathGuard::check(d.videoUrl, "VideoLoadingScreenWindow")) {
        // A video the player may not open is a failed load.
        onVideoEnd(-1);
        return;
    }
    videoImg->setVideoUrl(d.videoUrl);
    // Setting the url can lead to callbacks that close the window, so the widget is checked again
    // before further use.
    if (_isDispose || !videoImg) return;
    videoImg->setRatio(d.ratioVal);
    videoImg->setLoopTimes(d.loopTimes);
    const auto atFrame = VideoImage::LoadCallbackNum::bind<&VideoLoadingScreenWindow::onPlayFrameHandle>(this);
    // Later data may lower the frame below 1, and then the callback registered by earlier data has
    // to go.
    if (d.skipBtnShowFrame >= 1)
        videoImg->addPlayFrameHostsideFun(atFrame, d.skipBtnShowFrame);
    else
        videoImg->removePlayFrameHostsideFun(atFrame);
}

void VideoLoadingScreenWindow::onVideoPlayShow() {
    if (_isDispose) return;
    // Opens the gate in checkShowSkipBtn: a button requested before this moment has stayed hidden
    // and appears with the call at the end.
    _bInitComplete = true;
    if (videoImg)
        videoImg->removeVideoShowHostsideFun(VideoImage::LoadCallback::bind<&VideoLoadingScreenWindow::onVideoPlayShow>(this));
    MsgUtil::callFunc("LOADINGSCREEN_BLACKGROUND_SHOW", _sign);
    if (_isDispose) return;
    if (_showSkipBtnTime > 0) _startBtnTime = GlobalVar::cur_tick();
    checkShowSkipBtn();
}

// Brings the button in line with the flags; call it after changing either of them. The button is
// created on first need and reused afterwards. With a start of 100, a time of 5 and a clock of
// 102, the label counts 3 seconds; from 105 on it is the plain skip text.
void VideoLoadingScreenWindow::checkShowSkipBtn() {
    if (_isDispose) return;
    if (!_bShowSkipBtn || !_bInitComplete) {
        if (skipBtn) skipBtn->setEnable(false);
        return;
    }
    const int64_t now = GlobalVar::cur_tick();
    const std::string label = _bShowSkipTime && now - _startBtnTime < _showSkipBtnTime
                                  ? countdownLabel(_startBtnTime + _showSkipBtnTime - now)
                                  : skipLabel();
    if (skipBtn) {
        skipBtn->setEnable(true);
        skipBtn->setLabel(label);
        return;
    }
    const auto x = static_cast<float>(std::floor((MainWinDefine::V_width - 250) / 2.0));
    const auto y = static_cast<float>(std::floor((MainWinDefine::V_height - 100) / 2.0));
    skipBtn = UICreate::createButton(content.get(), label, x, y, kSkipW, kSkipH);
    skipBtn->addClickFuntion(Button::VoidDelegatData::bind<&VideoLoadingScreenWindow::onSkipClick>(this));
}

void VideoLoadingScreenWindow::onPlayFrameHandle(int32_t) {
    _bShowSkipBtn = true;
    checkShowSkipBtn();
}

// Only the first tap counts, since _bShowSkipTime stays set afterwards, and only when a skip time
// is configured. If that time has already run out, skipping is permitted at once and no timer is
// started.
void VideoLoadingScreenWindow::onVideoImgClick(engine::PointerEventData*) {
    if (_isDispose || _showSkipBtnTime <= 0 || _bShowSkipTime) return;
    _bShowSkipBtn = true;
    _bShowSkipTime = true;
    checkShowSkipBtn();
    if (GlobalVar::cur_tick() - _startBtnTime >= _showSkipBtnTime)
        clearTimer();
    else
        FrameTimerManager::getInstance()->add("updateSkipBtnState", 0.5f,
                                              OnTick0::bind<&VideoLoadingScreenWindow::updateSkipBtnState>(this), -1,
                                              nullptr, 10);
}

void VideoLoadingScreenWindow::updateSkipBtnState(float) {
    // Recomputed from the clock on each tick rather than counted down, so late or missed ticks
    // cause no drift.
    const int64_t remaining = _startBtnTime + _showSkipBtnTime - GlobalVar::cur_tick();
    if (remaining < 1) {
        clearTimer();
        if (skipBtn) skipBtn->setLabel(skipLabel());
    } else if (skipBtn) {
        skipBtn->setLabel(countdownLabel(remaining));
    }
}

// More than a cleanup: it also grants permission to close. That is why dispose removes the
// callback directly instead of calling this.
void VideoLoadingScreenWindow::clearTimer() {
    _canSkip = true;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&VideoLoadingScreenWindow::updateSkipBtnState>(this));
}

void VideoLoadingScreenWindow::onVideoPlayLastFrame(int32_t times) {
    if (_isDispose) return;
    _curPlayTimes = times;
    MsgUtil::callFunc("VIDEOLODING_PLAYFRAME_EVENT", _sign);
    if (_isDispose) return;
    // The pass number counts from 0, so with _loopTimes 3 the window closes when times is 2. A
    // loop count below 1 sets no target, and the first last-frame report that finds _canSkip set
    // closes it.
    if (_isPlayEndHide && _canSkip && (_loopTimes < 1 || _loopTimes == times + 1)) hide();
}

// Only -1 is handled, as a failed load; doShowData passes the same value for a path that was
// refused.
void VideoLoadingScreenWindow::onVideoEnd(int32_t val) {
    if (_isDispose || val != -1) return;
    MsgUtil::callFunc("VIDEOLODING_RES_ERR", _sign);
    if (_isDispose) return;
    if (_isPlayEndHide && _canSkip) hide();
}

// A payload of another type makes any_cast return null and so never matches. The argument has to
// hold a std::string.
bool VideoLoadingScreenWindow::isMine(const std::any& arg) const {
    const auto* s = std::any_cast<std::string>(&arg);
    return s && *s == _sign;
}

// Lets a permission that arrives after the final frame still close the window, as that frame's own
// check found _canSkip false. _curPlayTimes starts at -1, so this cannot hold before a pass has
// been reported.
bool VideoLoadingScreenWindow::lastPassEnded() const {
    return _isPlayEndHide && _loopTimes > 0 && _loopTimes == _curPlayTimes + 1;
}

void VideoLoadingScreenWindow::onShowSkipBtn(const std::any& arg) {
    LogManager::Log(TextValue("onShowSkipBtn " + TextValue::fromAny(arg).textOrNull()));
    if (_isDispose || !isMine(arg)) return;
    // Permits closing without looking at the countdown, unlike onNotifyCanSkip, which ignores the
    // event while skip time remains.
    _canSkip = true;
    if (lastPassEnded()) {
        hide();
        return;
    }
    _bShowSkipBtn = true;
    checkShowSkipBtn();
}

void VideoLoadingScreenWindow::onNotifyCanSkip(const std::any& arg) {
    if (_isDispose || !isMine(arg)) return;
    if (_showSkipBtnTime > 0 && _startBtnTime + _showSkipBtnTime - GlobalVar::cur_tick() > 0) return;
    _canSkip = true;
    if (lastPassEnded()) hide();
}

void VideoLoadingScreenWindow::onSkipClick(engine::PointerEventData*) {
    // The button can be visible before closing is permitted, for example during the countdown, and
    // a click then does nothing.
    if (_canSkip && !_isDispose) hide();
}

void VideoLoadingScreenWindow::dispose() {
    if (_isDispose) return;
    GlobalVar::v().bShowLoadingScreenWin = true;
    FrameTimerManager::getInstance()->removeCallback(OnTick0::bind<&VideoLoadingScreenWindow::updateSkipBtnState>(this));
    if (listening_) listen(false);
    // Must come before _sign is cleared below, because listeners recognise the showing by it.
    MsgUtil::callFunc("LOADINGSCREEN_WINDOW_HIDE", _sign);
    // The window base gives the widget back with the window's objects (it is not pooled, so
    // that disposes it).
    videoImg.reset();
    skipBtn.reset();
    _sign.clear();
    Window::dispose();
}
