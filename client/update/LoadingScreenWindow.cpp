/*
 * Turns progress records into a bar, a text, a tip and a background picture. buildShowItem()
 * creates the widgets and subscribes to the version message; each record then passes through
 * doShowData(), which updates bar and text first and afterwards decides on picture and tip by the
 * login background flag and the record's type. _lastBg remembers that a picture was chosen, and
 * _bInitComplete that the background was announced. dispose() makes up for an announcement that
 * never came.
 */
#include "update/LoadingScreenWindow.h"

#include <cmath>

#include "actors/PlayerData.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Random.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "resources/ResPathGuard.h"
#include "script/ConfigManager.h"
#include "script/LanUtil.h"
#include "script/LoadingTipsConfigData.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"
#include "ui/windows/MainWinDefine.h"
#include "update/AutoUpdateManager.h"
#include "update/LoadingScreenData.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"
#include "update/UrlManager.h"

namespace {
constexpr int32_t kBgPriority = 99;
constexpr int32_t kTextCentre = 4;  // middle centre
constexpr int32_t kOverflow = 1;

std::shared_ptr<LoadingTipsConfigData> tipTable() {
    // The cast gives null when the table is absent or of another type, so callers have to test the
    // result.
    return std::dynamic_pointer_cast<LoadingTipsConfigData>(ConfigManager::getInstance()->getConfig("loadingTips"));
}
}  // namespace

LoadingScreenWindow::LoadingScreenWindow() {
    _layer = MainWinDefine::MAX_TOP_LAYER;
    _isFullSizeWin = true;
    _showBg = true;
    _isFullSizeBg = true;
    bgPath = kDefaultBg;
}

void LoadingScreenWindow::buildShowItem() {
    Window::buildShowItem();
    if (winImg) {
        winImg->setAnchor(UIUtils::A_Center);
        winImg->setPivot(UIUtils::Center);
        // dispose() takes this callback off again with the same binding; the two must stay alike.
        winImg->addLoadCompleteHostsideFun(TextureImage::LoadCallback::bind<&LoadingScreenWindow::onImageLoaded>(this));
    }
    auto* box = content.get();
    downBg_1 = UICreate::createUIAtlasImage(box, "login_atlas", "xui_cjjs_mask_3", 0, 223.5f, 720, 447);
    downBg_1->setAnchor(UIUtils::A_Bottom);

    tipsTxt = UICreate::createLabel(box, "", 0, 90, width, 31, 22);
    tipsTxt->setName("tipsTxt");
    tipsTxt->setAnchor(UIUtils::A_Bottom);
    tipsTxt->setPivot(UIUtils::Center);
    tipsTxt->setAlignment(kTextCentre);
    tipsTxt->setHorizontalOverflow(kOverflow);
    tipsTxt->setVerticalOverflow(kOverflow);
    tipsTxt->setColorStr("4289590267");
    tipsTxt->setEnable(false);

    // On such a server no bar is made and pb stays null, which is why doShowData() tests it.
    if (!PhpDefineData::bTishenServer()) {
        const bool ended = AutoUpdateManager::getInstance()->bUpdateEnd();
        pb = ended ? UICreate::createProgressBar(box, "common_altas_1", "xui_cjjs_tipsprogress_1_b", "common_altas_1",
                                                 "xui_cjjs_tipsprogress_1_f", 0, 151, barW, 10)
                   : UICreate::createProgressBar(box, "autoUpdate", "a_xui_cjjs_tipsprogress_1_b", "autoUpdate",
                                                 "a_xui_cjjs_tipsprogress_1_f", 0, 151, barW, 10);
        pb->setAnchor(UIUtils::A_Bottom);
        pb->setBarOffset(0, 0);
        pb->setMouseEnable(false);
        // Starting figures that fill a fifth of the bar until the first record replaces them.
        pb->setMaxValue(500);
        pb->setValue(100);
    }

    proTxt = UICreate::createLabel(box, "", 0, 126, width, 31, 18);
    proTxt->setName("proTxt");
    proTxt->setAnchor(UIUtils::A_Bottom);
    proTxt->setPivot(UIUtils::Center);
    proTxt->setAlignment(kTextCentre);

    MsgUtil::addEventListener("FIEL_VERSION_LOADED", funcDelegate::bind<&LoadingScreenWindow::onFielVersionLoaded>(this));
    // Tells dispose() that there is a listener to remove; a window that was never built has none.
    listening_ = true;
}

// The window counts as complete when its background has loaded (or failed), not when it
// takes data.
void LoadingScreenWindow::doShowData(const std::any& val) {
    const auto* rec = std::any_cast<std::shared_ptr<LoadingScreenData>>(&val);
    // proTxt is null before buildShowItem() and after dispose(), so a record arriving then is
    // dropped.
    if (!rec || !*rec || !proTxt) return;
    const LoadingScreenData& d = **rec;
    if (pb) {
        pb->setMaxValue(d.maxValue);
        pb->setValue(d.curValue);
    }
    // In single precision; a quotient beyond int shows the nearest end.
    const int32_t percent =
        d.maxValue == 0
            ? 1
            : engine::safe::floorClamped<int32_t>(static_cast<float>(d.curValue) * 100.0f / static_cast<float>(d.maxValue));
    // A curValue of 50 with a maxValue of 200 puts "25" into the text; a maxValue of 0 gives "1"
    // and avoids the division.
    proTxt->setText(LanUtil::formateStr(d.str, std::to_string(percent)));

    // While the login background is up, the picture and the black mask are off. Only a
    // LOADING_LOGIN record can bring up a tip, and only once the update has ended.
    if (!GlobalVar::v().bShowLoadingWinBg) {
        setBlackMaskFun(false);
        if (winImg) winImg->setEnable(false);
        if (d.type != LoadingScreenData::LOADING_LOGIN) {
            tipsTxt->setEnable(false);
            return;
        }
        if (AutoUpdateManager::getInstance()->bUpdateEnd()) showRandomTip();
        return;
    }
    // Types other than the three handled from here on change just the bar and the text; picture
    // and tip stay as they were.
    if (d.type == LoadingScreenData::LOADING_CODE || d.type == LoadingScreenData::LOADING_RES) {
        // Records arrive with every step, so this keeps the picture from being chosen anew each
        // time. With an empty list or a refused path _lastBg stays unset and the next record tries
        // again.
        if (!_lastBg) {
            const auto& list = PlayerData::phpData()->loading_screens;
            if (!list.empty()) chooseBg(list.front());
        }
        if (winImg) winImg->setEnable(true);
        tipsTxt->setEnable(false);
    } else if (d.type == LoadingScreenData::LOADING_NOR) {
        // Runs for each record of this type, so the tip can change from step to step.
        showRandomTip();
        if (!_lastBg)
            if (auto name = drawBg()) chooseBg(*name);
        if (winImg) winImg->setEnable(true);
    }
}

void LoadingScreenWindow::showRandomTip() {
    auto tips = tipTable();
    if (!tips) return;
    const std::string tip = tips->getShowTipsByRandom();
    tipsTxt->setText(tip);
    // An empty tip does not switch the line on, but a line that is already on loses its text.
    if (!tip.empty()) tipsTxt->setEnable(true);
}

std::optional<std::string> LoadingScreenWindow::drawBg() const {
    const auto& list = PlayerData::phpData()->loading_screens;
    if (list.empty()) return std::nullopt;
    const auto n = static_cast<int32_t>(list.size());
    for (int32_t draw = 0; draw < kBgDraws; ++draw) {
        // Relies on Range() leaving out its upper end: with n = 3 the valid indexes are 0 to 2.
        const std::string& entry = list[static_cast<size_t>(engine::Random::Range(0, n))];
        // In a mini package the first draw is taken without asking where the file is.
        if (SceneData::get().isMiniPackage) return entry;
        const int32_t where = UrlManager::isNewestFileInInlay(kBgFolder + entry);
        if (where >= 0 && where <= 2) return entry;
    }
    // Reached after kBgDraws draws without a match; the first entry is then taken without that
    // check.
    return list.front();
}

void LoadingScreenWindow::chooseBg(const std::string& name) {
    const std::string path = kBgFolder + name;
    if (!ResPathGuard::check(path, "LoadingScreenWindow loading_screens")) return;
    _lastBg = path;
    bgPath = path;
    if (winImg) winImg->setUrl(path, kBgPriority);
}

void LoadingScreenWindow::onImageLoaded() {
    // Later loads, such as the chosen picture replacing the default one, end here, so the message
    // goes out once.
    if (_bInitComplete || _isDispose) return;
    _bInitComplete = true;
    MsgUtil::callFunc("LOADINGSCREEN_BLACKGROUND_SHOW");
}

void LoadingScreenWindow::onFielVersionLoaded(const std::any&) {
    if (!winImg) return;
    // The address is saved before the texture is cleared, then set again to request the same
    // picture anew.
    const std::string url = winImg->url();
    winImg->clearTexture();
    winImg->setUrl(url, kBgPriority);
}

void LoadingScreenWindow::dispose() {
    if (_isDispose) return;
    _lastBg.reset();
    if (winImg) winImg->removeLoadCompleteHostsideFun(TextureImage::LoadCallback::bind<&LoadingScreenWindow::onImageLoaded>(this));
    tipsTxt.reset();
    pb.reset();
    proTxt.reset();
    downBg_1.reset();
    if (listening_)
        MsgUtil::removeEventListener("FIEL_VERSION_LOADED", funcDelegate::bind<&LoadingScreenWindow::onFielVersionLoaded>(this));
    listening_ = false;
    // Whoever waits for the background gets the message even if the window goes before a load has
    // finished.
    if (!_bInitComplete) MsgUtil::callFunc("LOADINGSCREEN_BLACKGROUND_SHOW");
    MsgUtil::callFunc("LOADINGSCREEN_WINDOW_HIDE");
    Window::dispose();
}
