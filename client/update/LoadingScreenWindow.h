#pragma once
// The full-screen loading screen: a background picture, a progress bar with its text and a
// tip line, all driven by the shared progress record (`LoadingScreenData`) that every
// progress source hands over again with each step.
//
// The background is chosen once per window, by the first record of a type that shows one
// (code, resources, normal loading). While the login background is up
// (`GlobalVar::bShowLoadingWinBg` false) the screen shows no picture of its own.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/windows/Window.h"

class AtlasImage;
class ProgressBar;
class TextField;

class LoadingScreenWindow : public Window {
    ENGINE_COMPONENT(LoadingScreenWindow)
public:
    static constexpr const char* kBgFolder = "/images/loading/";
    static constexpr const char* kDefaultBg = "/images/loading/login_bg.jpg";
    /// Random draws of a picture whose newest copy is on the device before the first is taken.
    static constexpr int32_t kBgDraws = 7;

    LoadingScreenWindow();
    void dispose() override;
    void showTips() {}

    std::optional<std::string> _lastBg;
    std::shared_ptr<TextField> tipsTxt;
    std::shared_ptr<ProgressBar> pb;
    std::shared_ptr<TextField> proTxt;
    int32_t barW = 658;
    std::shared_ptr<AtlasImage> downBg_1;

protected:
    void buildShowItem() override;
    void doShowData(const std::any& val) override;

private:
    void onImageLoaded();
    void onFielVersionLoaded(const std::any&);
    /// A random tip into the tip line, shown when not empty; nothing without the tip table.
    void showRandomTip();
    /// Loads the picture as this window's own background; paths that would leave the
    /// resource roots are refused (logged) and leave no choice made.
    void chooseBg(const std::string& name);
    std::optional<std::string> drawBg() const;
    bool listening_ = false;
};
