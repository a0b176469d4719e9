/*
 * Shows the login background and keeps it current through messages that swap the picture, show or
 * hide the content, or reload it after a version change. The effect and the logo may have to wait
 * for other systems, so each has a method that buildShowItem() tries at once and a message calls
 * again later. The constructor switches the loading screen's own picture off and dispose()
 * switches it back on, so the two must stay paired.
 */
#include "update/LoginBgWindow.h"

#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/TextValue.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "media/UIEffect.h"
#include "resources/LoadManager.h"
#include "resources/ResPathGuard.h"
#include "resources/ResourcesManager.h"
#include "script/LuaManager.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"
#include "update/UrlManager.h"

namespace {
constexpr int32_t kBgPriority = 99;
/// The holder under which a stale cached copy is taken and given back for removal.
constexpr const char* kStaleHolder = "loaf";

void dropCached(const std::string& url) {
    if (url.empty()) return;
    auto* loader = LoadManager::getInstance();
    // The copy is taken only to be given back with the removal flag; an address without a cached
    // copy is left alone.
    if (auto lp = loader->getResource(url, kStaleHolder)) loader->returnResource(lp, kStaleHolder, true);
}
}  // namespace

LoginBgWindow::LoginBgWindow() {
    _isFullSizeWin = true;
    _showBg = true;
    _isFullSizeBg = true;
    bgPath = kDefaultBg;
    GlobalVar::v().bShowLoadingWinBg = false;
}

void LoginBgWindow::listen(bool on) {
    using F = funcDelegate;
    // One table serves both adding and removing, so a handler added here is also removed with the
    // same binding.
    const std::pair<const char*, F> events[] = {
        {"CHECK_LIUHAI", F::bind<&LoginBgWindow::showLogo>(this)},
        {"LOGIN_BG_CHANGE", F::bind<&LoginBgWindow::onBgChange>(this)},
        {"FIEL_VERSION_LOADED", F::bind<&LoginBgWindow::onFielVersionLoaded>(this)},
        {"LOGINBG_WIN_SHOWORHIDE", F::bind<&LoginBgWindow::onShowOrHide>(this)},
        {"Resource_Config_Init", F::bind<&LoginBgWindow::showEff>(this)},
    };
    for (const auto& [name, f] : events) {
        if (on)
            MsgUtil::addEventListener(name, f);
        else
            MsgUtil::removeEventListener(name, f);
    }
    listening_ = on;
}

void LoginBgWindow::buildShowItem() {
    Window::buildShowItem();
    if (winImg) {
        winImg->setAnchor(UIUtils::A_Center);
        winImg->setPivot(UIUtils::Center);
    }
    // Listening starts before showEff(), which does nothing while the catalogue is not ready;
    // "Resource_Config_Init" then calls it again.
    listen(true);
    showEff();
    // Without a bound Lua side the logo waits for "CHECK_LIUHAI".
    if (LuaManager::getInstance()->isBind) showLogo();
    // The bits of the five layers add up to 32 + 64 + 256 + 2048 + 4096 = 6496, and inverting that
    // gives -6497.
    if (auto cam = GlobalVar::mainCamera()) cam->cullingMask = kCullingMask;
}

void LoginBgWindow::showEff(const std::any&) {
    if (winEff || _isDispose || !content || !ResourcesManager::bInit()) return;
    winEff = UICreate::createUIEffect(content.get(), winEffUrl, winEffStr, 0,
                                      static_cast<float>(GlobalVar::v().screenOffsetTopH));
}

void LoginBgWindow::showLogo(const std::any&) {
    if (logoImg || _isDispose || !content) return;
    logoImg = UICreate::createImage(content.get(), kLogo);
    logoImg->resetBgSize = true;
    logoImg->setAnchor(UIUtils::A_Top);
    logoImg->setLocation(0, -175);
}

void LoginBgWindow::onBgChange(const std::any& path) {
    const auto* p = std::any_cast<std::string>(&path);
    // The value must hold a std::string exactly; a string literal packed as const char* counts as
    // no path.
    if (!p) {
        LogManager::LogError(TextValue("LOGIN_BG_CHANGE without a path"), false);
        return;
    }
    if (*p == bgPath || !winImg) return;
    if (!ResPathGuard::check(*p, "LOGIN_BG_CHANGE")) return;
    bgPath = *p;
    winImg->setUrl(bgPath, kBgPriority);
}

void LoginBgWindow::onShowOrHide(const std::any& value) {
    const std::string text = TextValue::fromAny(value).text();
    if (!content) return;
    // Only these two spellings act; "true" or an empty value leaves the content as it is.
    if (text == "True")
        content->setActive(true);
    else if (text == "False")
        content->setActive(false);
}

void LoginBgWindow::onFielVersionLoaded(const std::any&) {
    if (winImg) {
        const std::string url = winImg->url();
        // The order matters: the image leaves the address, the cached copy is dropped, and only
        // then is the address set again, so the reload does not meet the stale copy.
        winImg->setUrl("");
        dropCached(url);
        winImg->setUrl(url, kBgPriority);
    }
    if (winEff) {
        winEff->setUrl("", "");
        // The cache is searched under the suffixed address, while the effect itself is given the
        // plain one.
        dropCached(UrlManager::fixFileSuffix(winEffUrl));
        winEff->setUrl(winEffUrl, winEffStr);
    }
}

void LoginBgWindow::onScreenResize(const std::any& obj) {
    Window::onScreenResize(obj);
    if (_isFullSizeWin && _isFullSizeBg && winEff) winEff->setLocation(0, static_cast<float>(GlobalVar::v().screenOffsetTopH));
}

void LoginBgWindow::dispose() {
    if (_isDispose) return;
    Window::dispose();
    GlobalVar::v().bShowLoadingWinBg = true;
    if (listening_) listen(false);
    // The window's disposal gives a pooled effect back to the pool; only one still held is
    // disposed here.
    if (winEff && !winEff->isReturnToPool() && !winEff->disposed()) winEff->dispose();
    winEff.reset();
    logoImg.reset();
}
