/*
 * Opens, closes and orders the windows. A WIN_SHOW_HIDE request ends in openWindow or hideWindow.
 * A native window is built at once from its factory; a script window passes through a module load
 * and an optional resource preload before showLuaWindow shows it. Three records must agree:
 * showWinsDic holds the shown windows, showWinNameList their names in drawing order, and
 * winNameList the names in request order, loading ones included. resortLayer derives depth and
 * active state from them. Scripts can call back in while lists are walked, hence the copies, index
 * checks and the bStopResortShowList switch.
 */
#include "ui/windows/WindowMananger.h"

#include <algorithm>
#include <cmath>

#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "luabind/Contained.h"
#include "luabind/LuaError.h"
#include "luabind/LuaValueRef.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "script/CommonConfig.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"
#include "ui/windows/LuaWindow.h"
#include "ui/windows/MapClickWindow.h"
#include "resources/PreLoadData.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowDefine.h"
#include "ui/widgets/UICreate.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Singletons.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "ui/widgets/PoolConnect.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/UIComponent.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WinParam.h"
#include "scene/Scene3DManager.h"
#include "script/views/SceneConfigData.h"
#include "ui/windows/ClickEffectWindow.h"
#include "ui/windows/LiuHaiMaskWindow.h"
#include "ui/windows/OperateAlertWindow.h"
#include "ui/windows/TipsWindow.h"
#include "update/LoadTipsWindow.h"
#include "update/LoadingScreenWindow.h"
#include "update/LoginBgWindow.h"
#include "update/ServerConfig.h"
#include "update/VideoLoadingScreenWindow.h"

WindowMananger* WindowMananger::getInstance() { return &engine::Singletons::get<WindowMananger>(); }

// The MainWinDefine sizes are statics and would keep the last screen's values after this object is
// gone, so fixed sizes are written into them.
WindowMananger::~WindowMananger() {
    MainWinDefine::DEFAULT_WIDTH = MainWinDefine::V_width = MainWinDefine::bgWidth = 720;
    MainWinDefine::DEFAULT_HEIGHT = MainWinDefine::V_height = MainWinDefine::bgHeight = 1280;
    MainWinDefine::DEFAULT_H_WIDTH = 360;
    MainWinDefine::DEFAULT_H_HEIGHT = 640;
    MainWinDefine::DEFAULT_SHOW_HEIGHT = 1440;
    MainWinDefine::MAX_SHOW_HEIGHT = 1580;
}

// Runs once; later calls return at the flag. Screen sizes and factories are set before the
// listeners are added, so the first request already finds both.
void WindowMananger::init() {
    auto* m = getInstance();
    if (m->initialised) return;
    m->initialised = true;
    // The pooled widget types and their caps of idle objects.
    static const std::pair<const char*, int32_t> kPooled[] = {
        {"TextField", 50}, {"AtlasImage", 200}, {"TextureImage", 30}, {"ModelEffImage", 5}, {"UIEffect", 5},
        {"Button", 20},    {"CheckBox", 5},     {"ProgressBar", 15},  {"FlyNumSprite", 100},
    };
    for (const auto& [type, cap] : kPooled) PoolManager::registPoolableType(type, cap);
    m->onCheckScreenChange(0);
    m->registerNativeWindows();
    MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate::bind<&WindowMananger::onWinShowHide>(m));
    MsgUtil::addEventListener("WINDOW_FULLPAVING_WINBG_SHOW", funcDelegate::bind<&WindowMananger::onFullPavingWinBgShow>(m));
    MsgUtil::addEventListener("WINDOW_ACTIVE_STATE", funcDelegate::bind<&WindowMananger::onWindowActiveState>(m));
    MsgUtil::addEventListener("WIN_DISPOSE", funcDelegate::bind<&WindowMananger::onWinDispose>(m));
    // Size, orientation and camera view are polled on a timer, and onCheckScreenChange compares
    // them with the values it stored last.
    FrameTimerManager::getInstance()->add("onCheckScreenChange", 0.5f,
                                          OnTick0::bind<&WindowMananger::onCheckScreenChange>(m), -1, nullptr, 10);
}

void WindowMananger::onCheckScreenChange(float) {
    const int32_t w = engine::Screen::width();
    const int32_t h = engine::Screen::height();
    const engine::ScreenOrientation o = engine::Screen::orientation();
    if (w != curScreenWidth || h != curScreenHeight || o != curOrientation) {
        curScreenWidth = w;
        curScreenHeight = h;
        curOrientation = o;
        updateScreen();
    }
    auto cam = GlobalVar::mainCamera();
    if (!cam || !cam->enabled) return;
    // An orthographic camera is judged by its size and a perspective one by its field of view. The
    // projection is compared as well, since a size of 60 and a field of view of 60 would look
    // unchanged.
    const float value = cam->orthographic ? cam->orthographicSize : cam->fieldOfView;
    if (cam->orthographic != isOrthographic || value != curViewValue) {
        isOrthographic = cam->orthographic;
        curViewValue = value;
        MsgUtil::callFunc("CAMERA_RESIZE");
    }
}

void WindowMananger::updateScreen() {
    // A zero size would make scaleRatio zero, and the offsets and virtual sizes below are divided
    // by it. The stored size is already zero then, so the next poll with a real size differs and
    // comes back here.
    if (curScreenWidth <= 0 || curScreenHeight <= 0) {
        LogManager::Log("updateScreen skipped: screen size ", curScreenWidth, " x ", curScreenHeight);
        return;
    }
    auto ui = ContainerUtil::getContainer("uiContainer", true);
    auto uiScene = ContainerUtil::getContainer("UISceneContainer", true);
    if (ui && uiScene) {
        if (auto scaler = ui->getComponent<engine::CanvasScaler>()) {
            scaler->setEnabled(false);
            scaler->setEnabled(true);
        }
        uiScene->transform().setLocalScale(ui->transform().localScale());
    }
    const engine::Rect safe = engine::Screen::safeArea();
    LogManager::Log("Screen.safeArea", safe.x, safe.y, safe.width, safe.height, "Screen.width", curScreenWidth,
                    "Screen.height", curScreenHeight, static_cast<int32_t>(curOrientation));
    auto& g = GlobalVar::v();
    const float design = static_cast<float>(MainWinDefine::DEFAULT_WIDTH) / static_cast<float>(MainWinDefine::DEFAULT_HEIGHT);
    // The width in use is the screen width or the width a design-shaped screen of this height
    // would have, whichever is smaller. With a design of 720 x 1280, a 1080 x 2400 screen gives
    // min(1080, 1350) = 1080, a ratio of 1.5 and a virtual size of 720 x 1600. A 1600 x 1280
    // screen gives 720, ratio 1 and 720 x 1280.
    const int32_t c = std::min(curScreenWidth, engine::safe::toIntClamped<int32_t>(design * static_cast<float>(curScreenHeight)));
    g.scaleRatio = static_cast<float>(c) / static_cast<float>(MainWinDefine::DEFAULT_WIDTH);
    // A configured notch height wins over the one from the SDK, and the safe area counts only when
    // neither is positive.
    const int32_t notch =
        ServerConfig::configLiuhaiHight() > 0 ? ServerConfig::configLiuhaiHight() : ServerConfig::sdkLiuhaiHight();
    float top = static_cast<float>(notch);
    if (notch <= 0) {
        top = safe.y;
        // A safe area starting at 0 gives no offset by itself, so the height it lacks is used:
        // 2400 - 2310 = 90 pixels, which at ratio 1.5 become 60 virtual units.
        if (top <= 0) top = static_cast<float>(curScreenHeight) - safe.height;
    }
    if (top > 0) g.screenOffsetTopH = engine::safe::toIntClamped<int32_t>(top / g.scaleRatio);
    if (ServerConfig::configBottomHight() >= 1)
        g.screenOffsetBottomH =
            engine::safe::toIntClamped<int32_t>(static_cast<float>(ServerConfig::configBottomHight()) / g.scaleRatio);
    // The fallback of 20 is already in virtual units and is not divided by the ratio. It applies
    // only while no bottom offset of at least 1 is stored.
    if (safe.y > 0 && g.screenOffsetBottomH < 1) g.screenOffsetBottomH = 20;
    MainWinDefine::V_width = MainWinDefine::bgWidth = engine::safe::toIntClamped<int32_t>(static_cast<float>(c) / g.scaleRatio);
    MainWinDefine::V_height = MainWinDefine::bgHeight =
        engine::safe::toIntClamped<int32_t>(static_cast<float>(curScreenHeight) / g.scaleRatio);
    // Posted last, because listeners such as Window::onScreenResize read the offsets and virtual
    // sizes set above.
    MsgUtil::callFunc("SCREEN_RESIZE");
}

namespace {
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
// Takes out one entry only. winNameList can hold a name twice, as a script window requested again
// while it loads is appended again; eraseAll is for callers that must leave no trace of the name.
void eraseFirst(std::vector<std::string>& v, const std::string& s) {
    auto it = std::find(v.begin(), v.end(), s);
    if (it != v.end()) v.erase(it);
}
void eraseAll(std::vector<std::string>& v, const std::string& s) { std::erase(v, s); }
bool isLoadingScreen(const std::string& n) {
    return n == WindowDefine::LoadingScreenWindow || n == WindowDefine::LuaLoadingScreenWindow ||
           n == WindowDefine::LuaLoadingEffectWindow;
}
}  // namespace

void WindowMananger::registerNativeWindows() {
    addWindow<OperateAlertWindow>(WindowDefine::OperateAlertWindow);
    addWindow<TipsWindow>(WindowDefine::TipsWindow);
    addWindow<ClickEffectWindow>(WindowDefine::ClickEffectWindow);
    addWindow<LiuHaiMaskWindow>(WindowDefine::LiuHaiMaskWindow);
    addWindow<LoginBgWindow>(WindowDefine::LoginBgWindow);
    addWindow<LoadingScreenWindow>(WindowDefine::LoadingScreenWindow);
    addWindow<VideoLoadingScreenWindow>(WindowDefine::VideoLoadingScreenWindow);
    addWindow<LoadTipsWindow>(WindowDefine::LoadTipsWindow);
    addWindow<MapClickWindow>(WindowDefine::MapClickWindow);
}

void WindowMananger::addWindow(const std::string& winName, WindowFactory make) { moduleDic[winName] = std::move(make); }

// Replaces the table entry of that name. A window already shown keeps its old object in
// showWinsDic until it closes.
std::shared_ptr<LuaWindow> WindowMananger::addLuaWindow(const std::string& winName, const std::string& winClass) {
    auto w = std::make_shared<LuaWindow>(winName, winClass);
    moduleDic[winName] = w;
    return w;
}

void WindowMananger::setWinTable(const std::string& winName, std::shared_ptr<luabind::LuaValueRef> table) {
    auto it = moduleDic.find(winName);
    if (it == moduleDic.end()) return;
    if (auto* w = std::get_if<std::shared_ptr<LuaWindow>>(&it->second)) (*w)->setWinTable(std::move(table));
}

// A keepTime of -1 lies below 1, so preLoadWinRes falls back to its own choice for the type, and
// the entry stays listed for later openings.
void WindowMananger::addWinPreLoadResInfo(const std::string& winName, int32_t resType, const std::string& resUrl) {
    addWinPreLoadResInfo(winName, resType, resUrl, -1, false);
}

void WindowMananger::addWinPreLoadResInfo(const std::string& winName, int32_t resType, const std::string& resUrl,
                                          int32_t keepTime, bool isOne) {
    if (winName.empty() || resUrl.empty()) return;
    auto& list = preLoadDic[winName];
    // Type and name together identify an entry, so a repeated call adds nothing and changes only
    // keepTime; the isOne of the first call stays.
    for (auto& e : list)
        if (e->resType == resType && e->resName == resUrl) {
            e->keepTime = keepTime;
            return;
        }
    auto e = std::make_shared<PreLoadData>();
    e->resType = resType;
    e->resName = resUrl;
    e->winName = winName;
    e->keepTime = keepTime;
    e->isOne = isOne;
    list.push_back(std::move(e));
}

void WindowMananger::removeWinPreLoadResInfo(const std::string& winName, int32_t resType, const std::string& resUrl) {
    if (winName.empty() || resUrl.empty()) return;
    auto it = preLoadDic.find(winName);
    if (it == preLoadDic.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e)
        if ((*e)->resType == resType && (*e)->resName == resUrl) {
            list.erase(e);
            return;
        }
}

bool WindowMananger::isWindowShowing(const std::string& winName) const {
    return !winName.empty() && showWinsDic.contains(winName);
}

// Wider than isWindowShowing: a script window counts as open from its request on, through module
// load (state 1) and preload.
bool WindowMananger::isOpenWin(const std::string& winName) const {
    if (winName.empty()) return false;
    auto it = loadingLuaWinDic.find(winName);
    if (it != loadingLuaWinDic.end() && it->second == 1) return true;
    return loadingResWinDic.contains(winName) || showWinsDic.contains(winName);
}

bool WindowMananger::isActiveWin(const std::string& winName) const {
    auto w = getShowWindow(winName);
    return w && w->active();
}

bool WindowMananger::isWinInitComplete(const std::string& winName) const {
    auto w = getShowWindow(winName);
    return w && w->bInitComplete();
}

int32_t WindowMananger::getWindowDepth(const std::string& winName) const {
    auto w = getShowWindow(winName);
    return w ? w->windowDepth() : -1;
}

std::shared_ptr<IWindow> WindowMananger::getShowWindow(const std::string& winName) const {
    auto it = showWinsDic.find(winName);
    return it == showWinsDic.end() ? nullptr : it->second;
}

// This handler gives the record back to the pool at the end, which clears it; a sender must not
// read or return it afterwards.
void WindowMananger::onWinShowHide(const std::any& bc) {
    auto* p = std::any_cast<std::shared_ptr<WinParam>>(&bc);
    if (!p || !*p) {
        LogManager::LogError(TextValue("WIN_SHOW_HIDE without a window request"), false);
        return;
    }
    auto param = *p;
    // Name and data are copied so they stay fixed while opening or closing runs script code.
    const std::string name = param->winName;
    const std::any data = param->data;
    bool close = param->action == WinParam::ACTION_CLOSE;
    if (param->action != WinParam::ACTION_CLOSE && param->action != WinParam::ACTION_OPEN) {
        auto w = getShowWindow(name);
        // A toggle closes only a window that is shown and active. One that is shown but inactive
        // is opened again, which brings it forward.
        close = w && w->active();
    }
    if (close)
        hideWindow(name);
    else
        openWindow(name, data);
    WinParam::returnWinParam(param);
}

void WindowMananger::callGlobal(const char* fun, const std::string& winName) {
    auto f = LuaManager::getInstance()->getFuntion(fun);
    if (!f) return;
    luabind::contained(std::string(fun) + " " + winName, [&] { f->invoke(winName); });
    f->release();
}

void WindowMananger::callCloseWin(const std::string& winName) {
    if (!_closeWinFun || _closeWinFun->isReleased()) _closeWinFun = LuaManager::getInstance()->getFuntion("closeWin");
    if (!_closeWinFun) return;
    // The local copy holds the function while it runs, since the script may close another window
    // and so make a nested call replace _closeWinFun.
    const auto fun = _closeWinFun;
    luabind::contained("closeWin " + winName, [&] { fun->invoke(winName); });
}

// Can only lower the flag; openWindow raises it when it starts a module load. It stays up while
// any window loads its module or its resources.
void WindowMananger::recomputeLoading() {
    if (_bLoadingWindow) _bLoadingWindow = !loadingResWinDic.empty() || !_loadingWinNameArr.empty();
}

// Script windows get their data this way, ahead of opening; showLuaWindow itself passes an empty
// value.
void WindowMananger::addWinData(const std::string& winName, const std::any& data) {
    auto f = LuaManager::getInstance()->getFuntion("c_addWinData");
    if (!f) return;
    luabind::contained("c_addWinData " + winName, [&] { f->invoke(winName, data); });
    f->release();
}

// Takes one of three paths: a shown window is refreshed and brought forward, a script window
// starts loading, a native window is built and shown at once.
void WindowMananger::openWindow(const std::string& winName, const std::any& data) {
    if (!GlobalVar::v().bShowLoadingScreenWin && isLoadingScreen(winName)) return;
    if (auto shown = getShowWindow(winName)) {
        if (data.has_value() && dynamic_cast<LuaWindow*>(shown.get())) addWinData(winName, data);
        // Moved to the end of the request order, from which resortLayer computes childIndex, so
        // the window comes to the front of its layer.
        eraseFirst(winNameList, winName);
        winNameList.push_back(winName);
        shown->setShowData(data);
        resortLayer(winName);
        return;
    }
    auto it = moduleDic.find(winName);
    if (it == moduleDic.end()) {
        addLuaWindow(winName, winName);
        it = moduleDic.find(winName);
    }
    if (std::holds_alternative<std::shared_ptr<LuaWindow>>(it->second)) {
        auto module = LuaManager::getInstance()->getModuleName(winName);
        if (!module) {
            LogManager::LogError(TextValue("窗口没配置 moduleRe.json  " + winName), false);
            return;
        }
        if (data.has_value()) addWinData(winName, data);
        winNameList.push_back(winName);
        // State 1 means the module load is running and 0 that it ended or was cancelled. The test
        // keeps a repeated request from listing the name twice in _loadingWinNameArr.
        auto st = loadingLuaWinDic.find(winName);
        if (st == loadingLuaWinDic.end() || st->second != 1) {
            loadingLuaWinDic[winName] = 1;
            _loadingWinNameArr.push_back(winName);
        }
        if (*module == "main") {
            onLuaModuleLoaded(*module, winName, data);
        } else {
            _bLoadingWindow = true;
            // The load can finish after the manager is gone. The callback checks this flag before
            // it touches any member.
            std::weak_ptr<engine::LifeFlag> life = lifetime().flag();
            LuaManager::getInstance()->loadLuaModule(
                *module,
                [this, life](const std::string& pack, const std::optional<std::string>& win, const std::any& param) {
                    auto alive = life.lock();
                    if (!alive || !alive->alive || !win) return;
                    onLuaModuleLoaded(pack, *win, param);
                },
                winName, data);
        }
        return;
    }
    auto make = std::get<WindowFactory>(it->second);
    auto ui = ContainerUtil::getContainer("uiContainer", true);
    auto obj = UICreate::createGameObject(ui.get());
    if (ui) obj->setTag(ui->tag());
    obj->setName(winName);
    auto win = make(*obj);
    if (!win) {
        LogManager::LogError(TextValue("window " + winName + " could not be made"), false);
        engine::SceneObject::destroy(obj.get());
        return;
    }
    win->setWinName(winName);
    // A Window that has not started yet only stores the data here and applies it from start.
    win->setShowData(data);
    showWinsDic[winName] = win;
    showWinNameList.push_back(winName);
    winNameList.push_back(winName);
    // Needs the window in showWinsDic and in both name lists, so it comes last.
    resortLayer(winName);
}

void WindowMananger::onLuaModuleLoaded(const std::string& name, const std::string& winName, const std::any&) {
    auto st = loadingLuaWinDic.find(winName);
    // The window was closed while its module loaded, or an earlier callback for the same name has
    // already dealt with it.
    if (st == loadingLuaWinDic.end() || st->second != 1) return;
    st->second = 0;
    eraseFirst(_loadingWinNameArr, winName);
    if (showWinsDic.contains(winName) || loadingResWinDic.contains(winName) || !contains(winNameList, winName)) {
        recomputeLoading();
        return;
    }
    if (name != "main" && !LuaManager::getInstance()->checkLoadCompleted(name)) {
        // The pack never arrived: the window cannot open, so it leaves the loading state.
        LogManager::LogError(TextValue("window " + winName + ": module " + name + " failed to load"), false);
        eraseAll(winNameList, winName);
        recomputeLoading();
        return;
    }
    callGlobal("setWindowTable", winName);
    // The index operator creates a false entry for a new name, so initPreLoadRes runs on the first
    // opening only. The preload list is looked up after that call and so includes whatever it
    // added.
    if (!preLoadInitStateDic[winName]) {
        preLoadInitStateDic[winName] = true;
        auto it = moduleDic.find(winName);
        if (it != moduleDic.end())
            if (auto* w = std::get_if<std::shared_ptr<LuaWindow>>(&it->second)) (*w)->initPreLoadRes();
    }
    auto list = preLoadDic.find(winName);
    // A false result means there is nothing to wait for. After true, preLoadDone shows the window
    // when the last load has ended.
    if (!preLoadWinRes(winName, list == preLoadDic.end() ? nullptr : &list->second)) showLuaWindow(winName);
}

// Requests the listed resources and notes the urls the loader accepted in loadingResWinDic.
// Returns true if the window has to wait for at least one.
bool WindowMananger::preLoadWinRes(const std::string& winName, std::vector<std::shared_ptr<PreLoadData>>* list) {
    if (!list || list->empty()) return false;
    auto* loader = LoadManager::getInstance();
    const auto done = DownCompleteDelegate::bind<&WindowMananger::onPreLoadComplete>(this);
    const auto err = ErrorDelegate::bind<&WindowMananger::onPreLoadError>(this);
    std::vector<std::string> waiting;
    // Walked from the back, so erasing a one-time entry does not shift those still to come.
    for (size_t i = list->size(); i-- > 0;) {
        auto entry = (*list)[i];
        const auto url = entry->url();
        if (url) {
            const std::any custom = entry;
            // A keepTime below 1 means no time of its own: the loader gets UNSET, except for type
            // 1, which takes the texture default, and type 16, which takes 60.
            const float own = entry->keepTime >= 1 ? static_cast<float>(entry->keepTime) : LoadManager::UNSET;
            bool queued = false;
            switch (entry->resType) {
            case 1:
                queued = loader->LoadImg(*url, done, custom, err, {}, 999,
                                         entry->keepTime >= 1 ? own : static_cast<float>(LoadFileType::KEEPTIME_TEXTURE()),
                                         false, false);
                break;
            case 2: queued = loader->LoadSceneNexa3d(*url, done, custom, err, {}, 999, own, false, false); break;
            case 4:
                if (!LuaManager::getInstance()->checkLoadCompleted(entry->resName))
                    queued = loader->LoadLua(*url, done, custom, err, {}, 999, false, false);
                break;
            case 6: queued = loader->LoadModuleResource(*url, done, custom, err, {}, 999, own, false); break;
            case 7: queued = loader->LoadAudio(*url, done, custom, err, {}, 999, false, own); break;
            case 16:
                queued = loader->LoadMats(*url, done, custom, err, {}, 999, entry->keepTime >= 1 ? own : 60.0f, false,
                                          false);
                break;
            default: break;
            }
            if (queued) waiting.push_back(*url);
        }
        // Index and identity are tested again in case a load call changed the list; otherwise a
        // different entry could be erased.
        if (entry->isOne && i < list->size() && (*list)[i] == entry) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (waiting.empty()) return false;
    loadingResWinDic[winName] = std::move(waiting);
    return true;
}

void WindowMananger::onPreLoadComplete(LoadRequest* req, const std::any& param) {
    auto* entry = std::any_cast<std::shared_ptr<PreLoadData>>(&param);
    if (!entry || !*entry) return;
    // The pack is unpacked before preLoadDone, which may at once show the window that uses it.
    if ((*entry)->resType == 4 && req) LuaManager::getInstance()->decompress((*entry)->resName, req);
    preLoadDone(*entry);
}

void WindowMananger::onPreLoadError(LoadRequest*, const std::any& param) {
    auto* entry = std::any_cast<std::shared_ptr<PreLoadData>>(&param);
    if (!entry || !*entry) return;
    LogManager::LogError(TextValue((*entry)->winName + " preloadres error: " + (*entry)->resName), true);
    // A failed load counts as finished, so one missing resource does not keep the window from
    // opening.
    preLoadDone(*entry);
}

void WindowMananger::preLoadDone(const std::shared_ptr<PreLoadData>& entry) {
    auto it = loadingResWinDic.find(entry->winName);
    // No entry means the window no longer waits, for instance because it was closed meanwhile, so
    // a late callback does nothing.
    if (it == loadingResWinDic.end()) return;
    const auto& url = entry->url();
    if (url) eraseFirst(it->second, *url);
    if (!it->second.empty()) return;
    const std::string winName = entry->winName;
    // Removed before showing, so that recomputeLoading no longer counts this window as loading.
    loadingResWinDic.erase(it);
    if (contains(winNameList, winName))
        showLuaWindow(winName);
    else
        recomputeLoading();
}

void WindowMananger::showLuaWindow(const std::string& winName) {
    auto it = moduleDic.find(winName);
    if (it == moduleDic.end()) return;
    auto* lw = std::get_if<std::shared_ptr<LuaWindow>>(&it->second);
    if (!lw) return;
    auto win = *lw;
    // Entered before openWin runs, so the script finds the window shown and can close it.
    showWinsDic[winName] = win;
    showWinNameList.push_back(winName);
    if (auto f = LuaManager::getInstance()->getFuntion("openWin")) {
        luabind::contained("openWin " + winName, [&] {
            f->invoke(winName, win->getWinTable(), ContainerUtil::getContainer("uiContainer", true));
        });
        f->release();
    }
    win->setShowData(std::any());
    recomputeLoading();
    resortLayer(winName);
    // Asked after the re-sort, which may have hidden the window behind a single-show or stick-top
    // one; a hidden window makes no sound.
    if (win->active()) {
        const std::string sound = win->openSound();
        if (!sound.empty()) MsgUtil::callFunc("Audio_Play_Id", sound);
    }
}

// Tries three states in order: module load, resource preload, shown. A load is cancelled without a
// closing sound, and a name in none of these states is ignored.
void WindowMananger::hideWindow(const std::string& winName) {
    if (bStopResortShowList) {
        // closeWinsExcept is walking the lists, so the close waits until resortLayer empties the
        // queue.
        delayCloseList.push_back(winName);
        return;
    }
    auto st = loadingLuaWinDic.find(winName);
    if (st != loadingLuaWinDic.end() && st->second == 1) {
        eraseFirst(_loadingWinNameArr, winName);
        // State 0 makes onLuaModuleLoaded drop the callback of the load still running.
        st->second = 0;
        eraseFirst(winNameList, winName);
        callCloseWin(winName);
        recomputeLoading();
        return;
    }
    auto res = loadingResWinDic.find(winName);
    if (res != loadingResWinDic.end()) {
        // The entry leaves the map before the loads are removed, so a callback from the loader
        // finds no waiting window.
        auto urls = std::move(res->second);
        loadingResWinDic.erase(res);
        const auto done = DownCompleteDelegate::bind<&WindowMananger::onPreLoadComplete>(this);
        for (size_t i = urls.size(); i-- > 0;) LoadManager::getInstance()->removeLoad(urls[i], done);
        eraseFirst(winNameList, winName);
        callCloseWin(winName);
        recomputeLoading();
        return;
    }
    auto win = getShowWindow(winName);
    if (!win) return;
    const std::string sound = win->closeSound();
    if (!sound.empty()) MsgUtil::callFunc("Audio_Play_Id", sound);
    // The window leaves the records before the script and dispose run, so their nested requests
    // see it as closed. The local win keeps the object alive until the end.
    showWinsDic.erase(winName);
    eraseFirst(winNameList, winName);
    eraseFirst(showWinNameList, winName);
    resortLayer(winName);
    callCloseWin(winName);
    win->dispose();
    // The argument is true if the name is shown again by now, for instance because closeWin
    // reopened it.
    win->clear(showWinsDic.contains(winName));
}

// ---- Layer order ---------------------------------------------------------------------------

bool WindowMananger::checkWinNameLayer(const std::string& a, const std::string& b) {
    // True if a belongs above b: a higher layer, or the same layer and a later request. At layer
    // 300, childIndex 4 goes above childIndex 2.
    auto wa = getShowWindow(a);
    auto wb = getShowWindow(b);
    if (!wa || !wb) return false;
    const int32_t la = wa->layer(), lb = wb->layer();
    return la > lb || (la == lb && wa->childIndex() > wb->childIndex());
}

void WindowMananger::sortWinName(std::vector<std::string>& list) {
    // The same stable insertion sort as checkWinNameLayer orders it, on each window's layer
    // and request place read once; a name without window is never passed.
    struct Key {
        bool shown;
        int32_t layer, childIndex;
        size_t at;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        auto w = getShowWindow(list[i]);
        keys.push_back({w != nullptr, w ? w->layer() : 0, w ? w->childIndex() : 0, i});
    }
    // A name without window neither passes nor is passed, so it splits the list: of A at layer
    // 300, a closed X and B at layer 100, B stays behind X. Such a relation is no strict weak
    // order, which the standard sorts require.
    auto after = [](const Key& a, const Key& b) {
        return a.shown && b.shown && (a.layer > b.layer || (a.layer == b.layer && a.childIndex > b.childIndex));
    };
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key cur = keys[i];
        size_t j = i;
        while (j > 0 && after(keys[j - 1], cur)) {
            keys[j] = keys[j - 1];
            --j;
        }
        keys[j] = cur;
    }
    std::vector<std::string> sorted;
    sorted.reserve(list.size());
    for (const auto& k : keys) sorted.push_back(std::move(list[k.at]));
    list = std::move(sorted);
}

// First carries out queued closes, then numbers the windows by request, sorts them, assigns depths
// and finally decides which ones are active.
void WindowMananger::resortLayer(const std::string&) {
    if (bStopResortShowList) return;
    while (!delayCloseList.empty()) {
        const std::string name = delayCloseList.back();
        // Popped before dispose, so a nested re-sort started from there cannot take the same entry
        // again.
        delayCloseList.pop_back();
        auto win = getShowWindow(name);
        if (!win) continue;
        showWinsDic.erase(name);
        win->dispose();
        eraseFirst(showWinNameList, name);
        eraseFirst(winNameList, name);
    }
    if (showWinsDic.size() < 2) return;
    // childIndex becomes the place in the request order; for a name listed twice the later place
    // stands.
    for (size_t i = 0; i < winNameList.size(); ++i)
        if (auto w = getShowWindow(winNameList[i])) w->setChildIndex(static_cast<int32_t>(i));
    sortWinName(showWinNameList);
    const auto* exempt = CommonConfig::getIgnoreHideBackWindow();
    auto isExempt = [exempt](const std::string& n) { return exempt && exempt->contains(n); };
    // A copy, because setActive posts an event whose listeners may change the list.
    const std::vector<std::string> sorted = showWinNameList;
    int32_t prevLayer = 0, b = 0;
    bool haveSingle = false, haveStick = false;
    int32_t singleIndex = 0, stickIndex = 0;
    size_t stickPos = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        auto w = getShowWindow(sorted[i]);
        if (!w) continue;
        const int32_t layer = w->layer();
        if (i == 0 || layer != prevLayer) b = 0;
        prevLayer = layer;
        // Windows in the same layer lie 50 apart: two at layer 300 get 300 and 350, and the first
        // at layer 400 starts at 400 again. The sibling index runs on through all layers.
        w->updateWindowDepth(layer + 50 * b, static_cast<int32_t>(i));
        ++b;
        const int32_t ci = w->childIndex();
        if (w->isSingleShowWin()) {
            // Among several single-show windows the latest request counts. The same holds for
            // stick-top windows, whose place in the sorted list is kept as well.
            if (!haveSingle || ci > singleIndex) {
                haveSingle = true;
                singleIndex = ci;
            }
        } else if (w->isStickTop()) {
            if (!haveStick || ci > stickIndex) {
                haveStick = true;
                stickIndex = ci;
                stickPos = i;
            }
        }
    }
    const size_t count = showWinsDic.size();
    for (size_t j = 0; j < sorted.size(); ++j) {
        auto w = getShowWindow(sorted[j]);
        if (!w) continue;
        // Without such a window all are active, and exempt names are active in any case. A
        // single-show window hides what was requested before it: with A, S, B requested in turn, A
        // goes and S and B stay. A stick-top window hides what sorts above it: at place 1 of 0 to
        // 2, place 2 goes.
        if ((!haveSingle && !haveStick) || isExempt(sorted[j]))
            w->setActive(true);
        else
            w->setActive((!haveSingle || w->childIndex() >= singleIndex) && (!haveStick || j <= stickPos));
        // A changed count means setActive led to an open or close, which re-sorts on its own;
        // going on would apply outdated states.
        if (showWinsDic.size() != count) break;
    }
}

void WindowMananger::hideWinsToBackStage(const std::string& ignorWinName) { hideWinsToBackStage(ignorWinName, nullptr); }

// Deactivates windows without closing them, so showBackStageWins can bring them back. Nothing
// happens before the first configuration is loaded.
void WindowMananger::hideWinsToBackStage(const std::string& ignorWinName,
                                         const std::vector<std::string>* ignorWinNameParams) {
    if (!ConfigManager::getInstance()->bLoadedFirstConfig()) return;
    const auto* exempt = CommonConfig::getIgnoreHideBackWindow();
    const std::vector<std::string> sorted = showWinNameList;
    for (const auto& name : sorted) {
        if ((exempt && exempt->contains(name)) || name == ignorWinName ||
            (ignorWinNameParams && contains(*ignorWinNameParams, name)))
            continue;
        if (auto w = getShowWindow(name)) w->setActive(false);
    }
}

// Walks from the latest request back. After the first single-show window the older ones are
// hidden: of A, S, B, the windows B and S become active and A does not. Ignored names keep their
// state and do not count as single-show.
void WindowMananger::showBackStageWins(const std::vector<std::string>* ignorWinName) {
    const std::vector<std::string> order = winNameList;
    bool hidden = false;
    for (size_t i = order.size(); i-- > 0;) {
        const auto& name = order[i];
        if (ignorWinName && contains(*ignorWinName, name)) continue;
        auto w = getShowWindow(name);
        if (!w) continue;
        w->setActive(!hidden);
        if (w->isSingleShowWin()) hidden = true;
    }
}

void WindowMananger::returnToPool(engine::Transform* tf) {
    if (!tf) return;
    // The children are collected first, since returning one may take it out of the parent and
    // shift the indices.
    std::vector<engine::Transform*> children;
    for (int i = 0; i < tf->childCount(); ++i) children.push_back(tf->getChild(i));
    for (auto* c : children) returnToPool(c);
    auto link = tf->sceneObject() ? tf->sceneObject()->getComponent<PoolConnect>() : nullptr;
    if (!link || !link->isPool || !link->poolTarget) return;
    auto* widget = dynamic_cast<UIComponent*>(link->poolTarget);
    if (!widget) return;
    if (auto keep = std::dynamic_pointer_cast<UIComponent>(widget->shared_from_this()))
        PoolManager::returnPoolObject(keep);
}

std::shared_ptr<engine::SceneObject> WindowMananger::findBoneInWinByPath(const std::string& winName,
                                                                         const std::string& path,
                                                                         const std::optional<std::string>& ignorBone) const {
    auto win = getShowWindow(winName);
    if (!win || !win->active()) return nullptr;
    std::shared_ptr<engine::SceneObject> root;
    // Native windows search below their own object, script windows below the object they report.
    // An empty path means that root itself.
    if (auto* w = dynamic_cast<Window*>(win.get())) {
        if (w->sceneObject()) root = w->sceneObject()->shared_from_this();
    } else if (auto* lw = dynamic_cast<LuaWindow*>(win.get())) {
        root = lw->windowObj();
    }
    if (!root) return nullptr;
    if (path.empty()) return root;
    return ContainerUtil::findBoneTransform(root.get(), path, ignorBone);
}

// ---- Closing window sets -----------------------------------------------------------------------

bool WindowMananger::isPermanentWindow(const std::string& n) {
    // These survive removeAllWindow; closeWinsExcept goes by the sets it is given and does not ask
    // here.
    return n == WindowDefine::LiuHaiMaskWindow || n == WindowDefine::ClickEffectWindow ||
           n == WindowDefine::LoginBgWindow || n == WindowDefine::MapClickWindow ||
           n == WindowDefine::OperateAlertWindow;
}

std::vector<std::string> WindowMananger::preloadingNames() const {
    // A snapshot: withdrawing a load may call back into the lists.
    std::vector<std::string> names;
    for (const auto& entry : loadingResWinDic) names.push_back(entry.first);
    return names;
}

void WindowMananger::withdrawPreloads(std::vector<std::string>& urls) {
    // The list is moved out before the loads are removed, so callbacks cannot alter what is being
    // walked. clear puts the moved-from vector into a known empty state.
    const std::vector<std::string> list = std::move(urls);
    urls.clear();
    const auto done = DownCompleteDelegate::bind<&WindowMananger::onPreLoadComplete>(this);
    for (size_t i = list.size(); i-- > 0;) LoadManager::getInstance()->removeLoad(list[i], done);
}

// Closes in three passes: module loads, preloads, shown windows. Names in either set stay, and a
// null set keeps nothing. Returns whether anything was closed or cancelled, so also false before
// the first configuration is loaded.
bool WindowMananger::closeWinsExcept(const std::vector<std::string>* unRemoveWins,
                                     const CommonConfig::WindowSet* noCloseWins) {
    if (!ConfigManager::getInstance()->bLoadedFirstConfig()) return false;
    auto kept = [&](const std::string& n) {
        return (unRemoveWins && contains(*unRemoveWins, n)) || (noCloseWins && noCloseWins->contains(n));
    };
    bool any = false;
    bool cancelled = false;
    // Module loads. The scripts' "closeWin" may change the lists, so they are walked by index.
    for (size_t i = _loadingWinNameArr.size(); i-- > 0;) {
        // The list may have shrunk meanwhile: if it drops from 5 to 2 names, places 3 and 2 are
        // skipped and the walk goes on at 1.
        if (i >= _loadingWinNameArr.size()) continue;
        const std::string name = _loadingWinNameArr[i];
        if (kept(name)) continue;
        _loadingWinNameArr.erase(_loadingWinNameArr.begin() + static_cast<std::ptrdiff_t>(i));
        loadingLuaWinDic[name] = 0;
        // A cancelled window leaves the request order as a single close does.
        eraseAll(winNameList, name);
        callCloseWin(name);
        any = cancelled = true;
    }
    // Preloads.
    std::vector<std::string> noted;
    for (const auto& name : preloadingNames()) {
        auto it = loadingResWinDic.find(name);
        if (it == loadingResWinDic.end() || kept(name)) continue;
        withdrawPreloads(it->second);
        // The loads are withdrawn first and the scripts are told in the next loop, so this pass
        // makes no closeWin call between two withdrawals.
        noted.push_back(name);
    }
    for (size_t i = noted.size(); i-- > 0;) {
        loadingResWinDic.erase(noted[i]);
        eraseAll(winNameList, noted[i]);
        callCloseWin(noted[i]);
        any = cancelled = true;
    }
    if (cancelled) recomputeLoading();
    // Shown windows. Closes that the scripts ask for meanwhile are queued for the re-sort.
    bStopResortShowList = true;
    for (size_t i = showWinNameList.size(); i-- > 0;) {
        if (i >= showWinNameList.size()) continue;
        const std::string name = showWinNameList[i];
        if (kept(name)) continue;
        auto win = getShowWindow(name);
        showWinsDic.erase(name);
        showWinNameList.erase(showWinNameList.begin() + static_cast<std::ptrdiff_t>(i));
        eraseAll(winNameList, name);
        callCloseWin(name);
        if (win) win->dispose();
        any = true;
    }
    bStopResortShowList = false;
    // Only now, with the flag down, can the re-sort run and carry out the closes queued during the
    // loop.
    resortLayer();
    Scene3DManager::instance()->checkFullPavingWinShowScene(fullPavingWinsList.empty());
    return any;
}

bool WindowMananger::closeWinsExcept(const CommonConfig::WindowSet* noCloseWins,
                                     const std::vector<std::string>* unRemoveWins) {
    return closeWinsExcept(unRemoveWins, noCloseWins);
}

bool WindowMananger::closeWinsExcept(const std::vector<std::string>* unRemoveWins) {
    return closeWinsExcept(unRemoveWins, nullptr);
}

bool WindowMananger::closeWinsExceptSkip(const std::vector<std::string>* unRemoveWins) {
    return closeWinsExcept(unRemoveWins, CommonConfig::getSkipRemoveWindow());
}

bool WindowMananger::closeWinsExceptIgnore(const std::vector<std::string>* unRemoveWins) {
    return closeWinsExcept(unRemoveWins, CommonConfig::getIgnoreRemoveWindow());
}

// The scripts decide first: a missing function or a result other than a bool true leaves the
// windows open.
bool WindowMananger::closeWinsExceptNever(const std::vector<std::string>* unRemoveWins) {
    auto* lm = LuaManager::getInstance();
    if (!lm->isBind) return false;
    auto f = lm->getFuntion("checkCloseWinsExceptNever");
    if (!f) return false;
    bool ok = false;
    luabind::contained("checkCloseWinsExceptNever", [&] {
        const std::any r = f->invoke<std::any>();
        const auto* b = std::any_cast<bool>(&r);
        ok = b && *b;
    });
    f->release();
    if (!ok) return false;
    return closeWinsExcept(unRemoveWins, CommonConfig::getNeverRemoveWindow());
}

bool WindowMananger::closeWinsExceptBySceneId(int32_t sceneId) {
    if (!ConfigManager::getInstance()->bLoadedFirstConfig()) return false;
    auto cfg = SceneConfigData::getConfigDataBySceneId(sceneId);
    if (!cfg) return false;
    const std::vector<std::string> keep = cfg->unCloseWins();
    // Type 1 keeps only the scene's own list, type 2 also the skip set; with other values nothing
    // closes.
    switch (cfg->closeWinType()) {
        case 1: return closeWinsExcept(&keep, nullptr);
        case 2: return closeWinsExcept(&keep, CommonConfig::getSkipRemoveWindow());
        default: return false;
    }
}

// Drops the pending loads and disposes the shown windows except the permanent ones, without asking
// for the configuration and without calling closeWin itself.
void WindowMananger::removeAllWindow() {
    // Emptied first, so the WIN_DISPOSE events below find no full-screen entry and do not report
    // to the scene one by one.
    fullPavingWinsList.clear();
    bFullPavingWin = false;
    for (const auto& name : preloadingNames()) {
        auto it = loadingResWinDic.find(name);
        if (it != loadingResWinDic.end() && !isPermanentWindow(name)) withdrawPreloads(it->second);
        eraseAll(winNameList, name);
    }
    for (const auto& name : _loadingWinNameArr) eraseAll(winNameList, name);
    loadingResWinDic.clear();
    // Without an entry a late module callback is dropped, just as with state 0.
    loadingLuaWinDic.clear();
    _loadingWinNameArr.clear();
    // Disposal may run script code that changes the lists, so they are walked by index.
    for (size_t i = showWinNameList.size(); i-- > 0;) {
        if (i >= showWinNameList.size()) continue;
        const std::string name = showWinNameList[i];
        if (isPermanentWindow(name)) continue;
        auto win = getShowWindow(name);
        showWinNameList.erase(showWinNameList.begin() + static_cast<std::ptrdiff_t>(i));
        showWinsDic.erase(name);
        eraseAll(winNameList, name);
        if (win) win->dispose();
    }
    // Nothing loads any more and no full-screen window shows: the scene may show again.
    recomputeLoading();
    Scene3DManager::instance()->checkFullPavingWinShowScene(true);
}

void WindowMananger::showFullPavingWinsInfo() {
    std::string line = "FullPavingWins：";
    for (size_t i = fullPavingWinsList.size(); i-- > 0;) {
        line += fullPavingWinsList[i];
        if (i > 0) line += ",";
    }
    LogManager::showLog(line);
}

// ---- Full-screen tracking ----------------------------------------------------------------------

void WindowMananger::notifyFullPaving(bool before) {
    // The flag follows the list, and the scene is told only when it flips. Going from one
    // full-screen window to two leaves it true and sends nothing.
    bFullPavingWin = !fullPavingWinsList.empty();
    if (bFullPavingWin != before) Scene3DManager::instance()->checkFullPavingWinShowScene(fullPavingWinsList.empty());
}

void WindowMananger::setFullPaving(const std::string& winName, bool on) {
    if (on) {
        // Kept free of duplicates, so eraseFirst removes the window completely.
        if (!contains(fullPavingWinsList, winName)) fullPavingWinsList.push_back(winName);
    } else {
        eraseFirst(fullPavingWinsList, winName);
    }
}

void WindowMananger::onFullPavingWinBgShow(const std::any& obj) {
    // A failure leaves the list as it was and is only a debug line.
    try {
        fullPavingWinBgShow(obj);
    } catch (const std::exception& e) {
        LogManager::Log("onFullPavingWinBgShow", std::string(e.what()));
    }
}

// Accepts a window name or a number used directly as a place in showWinNameList. With three names
// the places 1 and 2 are accepted; other numbers are ignored.
void WindowMananger::fullPavingWinBgShow(const std::any& obj) {
    std::string name;
    if (const auto* s = std::any_cast<std::string>(&obj)) {
        name = *s;
    } else if (std::any_cast<int32_t>(&obj) || std::any_cast<int64_t>(&obj)) {
        const int64_t pos = std::any_cast<int32_t>(&obj) ? *std::any_cast<int32_t>(&obj) : *std::any_cast<int64_t>(&obj);
        if (pos < 1 || pos >= static_cast<int64_t>(showWinNameList.size())) return;
        name = showWinNameList[static_cast<size_t>(pos)];
    } else {
        LogManager::Log("onFullPavingWinBgShow obj type", std::string(obj.has_value() ? obj.type().name() : "none"));
        return;
    }
    auto win = getShowWindow(name);
    if (!win) {
        LogManager::Log("onFullPavingWinBgShow", name, "is not a shown window");
        return;
    }
    if (!win->isFullPaving()) return;
    const bool before = bFullPavingWin;
    // A window counts as covering the scene only when its background is complete and it is active;
    // losing either takes it off the list.
    setFullPaving(name, win->showWinBgComplete() && win->active());
    notifyFullPaving(before);
}

void WindowMananger::onWindowActiveState(const std::any& obj) {
    const auto* name = std::any_cast<std::string>(&obj);
    if (!name || name->empty()) return;
    auto win = getShowWindow(*name);
    if (!win || !win->isFullPaving()) return;
    const bool before = bFullPavingWin;
    // The same condition as in fullPavingWinBgShow, so either event can arrive first.
    setFullPaving(*name, win->active() && win->showWinBgComplete());
    notifyFullPaving(before);
}

void WindowMananger::onWinDispose(const std::any& obj) {
    const auto* name = std::any_cast<std::string>(&obj);
    // Only the list is asked, because hideWindow has taken the window out of showWinsDic before it
    // disposes it.
    if (!name || !contains(fullPavingWinsList, *name)) return;
    const bool before = bFullPavingWin;
    eraseFirst(fullPavingWinsList, *name);
    notifyFullPaving(before);
}
