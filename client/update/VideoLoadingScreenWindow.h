#pragma once
// The video loading screen: a full-screen video in place of the loading screen. A still
// picture shows until the video reaches its show frame; a skip button appears at a frame of
// the video, on a tap (with a countdown) or when the scripts allow it; the window can close
// itself after the video's passes. The scripts talk to it through bus events that carry the
// showing's sign.
//
// While the window exists the other loading windows stay closed
// (`GlobalVar::bShowLoadingScreenWin` is false).
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/windows/Window.h"

class Button;
class VideoImage;

class VideoLoadingScreenWindow : public Window {
    ENGINE_COMPONENT(VideoLoadingScreenWindow)
public:
    static constexpr int32_t LANG_SKIP_COUNTDOWN = 123730;
    static constexpr int32_t LANG_SKIP = 123732;
    static constexpr int32_t kSkipW = 200, kSkipH = 50;

    VideoLoadingScreenWindow();
    void dispose() override;
    /// The first data (before the window starts) sets the showing's rules; later data only
    /// changes the video.
    void setShowData(const std::any& val) override;

    std::shared_ptr<VideoImage> videoImg;
    std::shared_ptr<Button> skipBtn;
    std::string _sign;
    bool _bShowSkipBtn = false;
    bool _isPlayEndHide = false;
    bool _canSkip = true;
    int32_t _loopTimes = -1;
    int32_t _curPlayTimes = -1;
    int32_t _showSkipBtnTime = -1;
    bool _bShowSkipTime = false;
    /// Server clock in whole seconds when the video showed.
    int64_t _startBtnTime = 0;

protected:
    void buildShowItem() override;
    void doShowData(const std::any& val) override;
    void onScreenResize(const std::any& obj) override;

private:
    void onVideoPlayShow();
    void checkShowSkipBtn();
    void onPlayFrameHandle(int32_t times);
    void onVideoImgClick(engine::PointerEventData*);
    void updateSkipBtnState(float);
    void clearTimer();
    void onVideoPlayLastFrame(int32_t times);
    void onVideoEnd(int32_t val);
    void onShowSkipBtn(const std::any& arg);
    void onNotifyCanSkip(const std::any& arg);
    void onSkipClick(engine::PointerEventData*);
    /// True when the argument is a text equal to this showing's sign.
    bool isMine(const std::any& arg) const;
    /// The last pass has ended while the window is to close at the end.
    bool lastPassEnded() const;
    void listen(bool on);
    bool listening_ = false;
};
