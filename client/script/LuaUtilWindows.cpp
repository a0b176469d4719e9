// LuaUtil's windows, loading screens, update checks, development reloads and diagnostic
// switches: each call becomes one bus request or one call of the subsystem that does it.
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "core/AndroidPowerBehaviour.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "core/OutLog.h"
#include "core/RenderStatsScript.h"
#include "core/TextValue.h"
#include "core/Utils.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "script/ConfigManager.h"
#include "script/ErrorCodeConfigData.h"
#include "script/LanUtil.h"
#include "script/LoadingTipsConfigData.h"
#include "script/LuaManager.h"
#include "script/LuaUtil.h"
#include "ui/windows/OperateAlert.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateDefine.h"
#include "update/AutoUpdateManager.h"
#include "update/LoadingScreenData.h"
#include "update/VideoLoadingScreenData.h"

namespace {

// The last requested drawing switch and the component it applies to. The weak pointer does not
// keep the component alive, so users must lock it and also test isDestroyed.
struct DiagnosticsState {
    bool bShowRenderStats = false;
    std::weak_ptr<RenderStatsScript> renderStats;
};
DiagnosticsState& diag() { return engine::Singletons::get<DiagnosticsState>(); }

// Null when there is no main camera; callers test for it before touching components.
engine::SceneObject* mainCameraObject() {
    auto cam = GlobalVar::mainCamera();
    return cam ? cam->sceneObject() : nullptr;
}

/// Nearest integer, halves to even; throws outside the 32-bit range.
int32_t toInt32(float v) {
    // 2.5 gives 2 and 3.5 gives 4. The range test is written as a negation so that NaN, which
    // fails both comparisons, throws as well. Both limits are exact in a double, so the comparison
    // itself loses nothing.
    const double r = std::nearbyint(static_cast<double>(v));
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(r);
}

/// The held statistics component, else the main camera's (added when missing, its drawing
/// switch then set to `showWhenAdded`); null without a main camera.
std::shared_ptr<RenderStatsScript> statsComponent(bool showWhenAdded) {
    // The camera is tested first, so without one even a held component that still lives is not
    // returned.
    auto* obj = mainCameraObject();
    if (!obj) return nullptr;
    // A lock can succeed on a component already marked destroyed while something else still holds
    // it, hence the second test.
    if (auto held = diag().renderStats.lock(); held && !held->isDestroyed()) return held;
    auto comp = obj->getComponent<RenderStatsScript>();
    if (!comp) {
        comp = obj->addComponent<RenderStatsScript>();
        // Set only on a component added here; one found on the camera keeps its own switch.
        comp->bShowGUI = showWhenAdded;
    }
    diag().renderStats = comp;
    return comp;
}

}  // namespace

// Posts the request on the bus with no payload; the overload below also carries an object for the
// window.
void LuaUtil::winShowHide(const std::string& winName, int32_t act) {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam(winName, act)));
}

void LuaUtil::winShowHide(const std::string& winName, int32_t act, std::any obj) {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam(winName, act, std::move(obj))));
}

void LuaUtil::showProgressWindow(float maxValue, float curValue, const std::string& str) {
    // Both conversions run before the request is posted, so a value outside the 32-bit range
    // throws and no window is asked for. The payload travels in a std::any, so a receiver must
    // cast it to exactly the type that getData returns.
    auto data = LoadingScreenData::getData(toInt32(maxValue), toInt32(curValue), str, LoadingScreenData::LOADING_NOR);
    winShowHide("LoadingScreenWindow", 1, std::any(data));
}

void LuaUtil::showVideoLoadingScreenWin(const std::string& sign, const std::string& imgUrl, const std::string& videoUrl,
                                        int32_t imgW, int32_t imgH, int32_t videoW, int32_t videoH, int32_t ratioVal,
                                        int32_t loopTimes, int32_t skipBtnShowFrame, bool isPlayEndClose,
                                        bool needNotifyClose, int32_t showSkipBtnTime, int64_t showFrame) {
    auto data = VideoLoadingScreenData::getData(sign, imgUrl, videoUrl, imgW, imgH, videoW, videoH, ratioVal, loopTimes,
                                                skipBtnShowFrame, isPlayEndClose, needNotifyClose, showSkipBtnTime,
                                                showFrame);
    winShowHide("VideoLoadingScreenWindow", 1, std::any(data));
}

std::optional<std::string> LuaUtil::getRandomLoadingTips() {
    // The cast yields null both for a table that is absent and for one of another type, so either
    // case ends as a null answer.
    auto tips = std::dynamic_pointer_cast<LoadingTipsConfigData>(ConfigManager::getInstance()->getConfig("loadingTips"));
    if (!tips) return std::nullopt;
    return tips->getShowTipsByRandom();
}

std::optional<std::string> LuaUtil::getErrCodeStr(int32_t errCode) {
    auto errors = std::dynamic_pointer_cast<ErrorCodeConfigData>(ConfigManager::getInstance()->getConfig("error"));
    if (!errors) return std::nullopt;
    // find leaves the table as it is, where operator[] would add an empty entry for an unknown
    // code.
    auto it = errors->configs.find(errCode);
    if (it == errors->configs.end()) return std::nullopt;
    return it->second;
}

void LuaUtil::checkUpdate() { AutoUpdateManager::getInstance()->checkUpdate(); }

bool LuaUtil::checkServerUpdate() { return AutoUpdateManager::getInstance()->checkServerUpdate(); }

void LuaUtil::repairUpdateData() {
    Utils::deleteFile(AutoUpdateDefine::localAllFile());
    Utils::deleteFile(AutoUpdateDefine::localResFile());
    OperateAlert::show(LanUtil::getValue(123728));
}

void LuaUtil::RefreshLuaFile(const std::optional<std::string>& luaFile) { LuaManager::getInstance()->RefreshLuaFile(luaFile); }

void LuaUtil::log(const std::string& str) {
    if (!GlobalVar::v().no_tips) return;
    OutLog::Log(str + "   " + TextValue(engine::Time::realtimeSinceStartup()).text());
}

void LuaUtil::showFps(bool bShow) { GlobalVar::v().bShowFPS = bShow; }

// Remembers the switch even without a main camera, so that a component added later by
// renderStatsStr or totalUsedMemory starts with it. Switching off does not add a component; it
// only stops the drawing of one already held.
void LuaUtil::showRenderStats(bool bShow) {
    diag().bShowRenderStats = bShow;
    if (!mainCameraObject()) return;
    std::shared_ptr<RenderStatsScript> comp = diag().renderStats.lock();
    if (comp && comp->isDestroyed()) comp.reset();
    if (bShow && !comp) {
        auto* obj = mainCameraObject();
        // The camera may already carry the component although none is held here, so it is looked
        // up before a second one is added.
        comp = obj->getComponent<RenderStatsScript>();
        if (!comp) comp = obj->addComponent<RenderStatsScript>();
        diag().renderStats = comp;
    }
    if (comp) comp->bShowGUI = bShow;
}

// Asking for the text may itself add the component to the camera. It then draws only if
// showRenderStats(true) was the last request.
std::optional<std::string> LuaUtil::renderStatsStr() {
    auto comp = statsComponent(diag().bShowRenderStats);
    return comp ? comp->statsText : std::nullopt;
}

// Adds the component when missing, as renderStatsStr does; 0 means there is no main camera.
int64_t LuaUtil::totalUsedMemory() {
    auto comp = statsComponent(diag().bShowRenderStats);
    return comp ? comp->TotalUsedMemory() : 0;
}

// Hiding disables the component and leaves it on the camera, so the next show finds and enables
// the same one. Hiding when none was added does nothing.
void LuaUtil::showAndroidPower(bool bShow) {
    auto* obj = mainCameraObject();
    if (!obj) return;
    auto comp = obj->getComponent<AndroidPowerBehaviour>();
    if (bShow) {
        if (!comp) comp = obj->addComponent<AndroidPowerBehaviour>();
        comp->setEnabled(true);
    } else if (comp) {
        comp->setEnabled(false);
    }
}

void LuaUtil::setScreenResolution(int32_t w, int32_t h) {
    const std::string& platform = engine::Application::platform();
    if (platform != "WindowsPlayer" && platform != "WindowsEditor") return;
    // Each side falls back on its own: (0, 1080) becomes 450 by 1080.
    engine::Screen::SetResolution(w < 1 ? 450 : w, h < 1 ? 900 : h, false);
}
