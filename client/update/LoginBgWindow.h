#pragma once
// The login background: a full-size picture, an interface effect and the logo, kept behind
// the login screens. While it exists the loading screen shows no picture of its own
// (`GlobalVar::bShowLoadingWinBg` is false from construction to disposal), and the main
// camera leaves out the layers the login scene must not draw.
#include <any>
#include <memory>
#include <string>

#include "ui/windows/Window.h"

class TextureImage;
class UIEffect;

class LoginBgWindow : public Window {
    ENGINE_COMPONENT(LoginBgWindow)
public:
    static constexpr const char* kDefaultBg = "/images/loading/login_bg.jpg";
    static constexpr const char* kLogo = "/images/loading/login_logo.png";
    /// Every layer but 5, 6, 8, 11 and 12.
    static constexpr int kCullingMask = -6497;

    LoginBgWindow();
    void dispose() override;

    std::string winEffUrl = "/effects/uiEffects/ui_loading_001";
    std::string winEffStr = "ui_loading_001";
    std::shared_ptr<UIEffect> winEff;
    std::shared_ptr<TextureImage> logoImg;

protected:
    void buildShowItem() override;
    void onScreenResize(const std::any& obj) override;

private:
    /// Makes the effect once the resource catalogue is ready; once only.
    void showEff(const std::any& = {});
    /// Makes the logo; once only.
    void showLogo(const std::any& = {});
    void onBgChange(const std::any& path);
    void onShowOrHide(const std::any& value);
    void onFielVersionLoaded(const std::any&);
    void listen(bool on);
    bool listening_ = false;
};
