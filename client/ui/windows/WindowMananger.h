#pragma once
// The window manager. Every window is opened, toggled and closed by name through
// "WIN_SHOW_HIDE" with a `WinParam`. Native windows are made at once as components on a new
// object under the UI container; a script window first has its Lua module loaded, its table
// handed over ("setWindowTable" answered by `setWinTable`) and its declared resources
// preloaded, then the scripts open it ("openWin"). After every change of the shown set the
// windows are re-sorted into layers and depths, and windows behind the newest single-show
// window or above the newest stick-top window are hidden.
//
// Screen fitting: every 0.5 s (and once at initialisation) the manager compares the screen
// size, orientation and main camera with what it saw last; on a change it recomputes the
// design scale, the notch offsets and the virtual screen size and posts "SCREEN_RESIZE", or
// "CAMERA_RESIZE" for a camera change.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "engine/Delegate.h"
#include "script/CommonConfig.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"

namespace engine {
class Transform;
}
namespace luabind {
class LuaValueRef;
}
class IWindow;
class LoadRequest;
class LuaWindow;
class PreLoadData;
class Window;

class WindowMananger : public engine::LifetimeOwner {
public:
    static WindowMananger* getInstance();
    /// Gives `MainWinDefine` its initial sizes back, so a new manager fits from the start.
    ~WindowMananger();
    /// Starts the manager: its bus listeners and widget pools.
    static void init();
    /// Gives every pooled widget in the transform's subtree back to the widget pool,
    /// children before their parents. A null transform is ignored.
    static void returnToPool(engine::Transform* tf);

    /// Makes a native window on an object (the object is named and placed already).
    using WindowFactory = std::function<std::shared_ptr<Window>(engine::SceneObject&)>;
    /// Registers a native window type under a name.
    void addWindow(const std::string& winName, WindowFactory make);
    template <class T>
    void addWindow(const std::string& winName) {
        addWindow(winName, [](engine::SceneObject& o) -> std::shared_ptr<Window> { return o.addComponent<T>(); });
    }
    /// Registers a script window proxy under the name, replacing any earlier entry.
    std::shared_ptr<LuaWindow> addLuaWindow(const std::string& winName, const std::string& winClass);
    /// Hands a script window its table; names that are not script windows are ignored.
    void setWinTable(const std::string& winName, std::shared_ptr<luabind::LuaValueRef> table);
    void addWinPreLoadResInfo(const std::string& winName, int32_t resType, const std::string& resUrl);
    void addWinPreLoadResInfo(const std::string& winName, int32_t resType, const std::string& resUrl,
                              int32_t keepTime, bool isOne);
    void removeWinPreLoadResInfo(const std::string& winName, int32_t resType, const std::string& resUrl);
    bool isWindowShowing(const std::string& winName) const;
    /// Loading its module, preloading or shown.
    bool isOpenWin(const std::string& winName) const;
    bool isActiveWin(const std::string& winName) const;
    bool isWinInitComplete(const std::string& winName) const;
    /// The shown window's depth; -1 when not shown.
    int32_t getWindowDepth(const std::string& winName) const;
    std::shared_ptr<IWindow> getShowWindow(const std::string& winName) const;
    /// The object at `path` in a shown, active window (the window's root for an empty path).
    std::shared_ptr<engine::SceneObject> findBoneInWinByPath(const std::string& winName, const std::string& path,
                                                             const std::optional<std::string>& ignorBone = {}) const;
    bool bLoadingWindow() const { return _bLoadingWindow; }

    /// Orders the shown windows by layer and request order, gives their depths and hides
    /// those behind the newest single-show or above the newest stick-top window.
    void resortLayer(const std::string& name = {});
    /// Sorts the names by layer, then request order (stable).
    void sortWinName(std::vector<std::string>& list);
    /// True when a sorts after b.
    bool checkWinNameLayer(const std::string& a, const std::string& b);
    /// Deactivates every shown window except the exempt ones.
    void hideWinsToBackStage(const std::string& ignorWinName);
    void hideWinsToBackStage(const std::string& ignorWinName, const std::vector<std::string>* ignorWinNameParams);
    /// Re-activates from the newest window down to the newest single-show one.
    void showBackStageWins(const std::vector<std::string>* ignorWinName);

    // ---- Closing window sets ------------------------------------------------------------------
    // Each answers true when it cancelled or closed at least one window. A name stays open when
    // it is in the list or in the set; a null list or set keeps nothing by itself.
    bool closeWinsExcept(const std::vector<std::string>* unRemoveWins, const CommonConfig::WindowSet* noCloseWins);
    bool closeWinsExcept(const CommonConfig::WindowSet* noCloseWins, const std::vector<std::string>* unRemoveWins);
    bool closeWinsExcept(const std::vector<std::string>* unRemoveWins);
    bool closeWinsExceptSkip(const std::vector<std::string>* unRemoveWins);
    bool closeWinsExceptIgnore(const std::vector<std::string>* unRemoveWins);
    /// Only once bound, and only when the scripts' "checkCloseWinsExceptNever"() answers true.
    bool closeWinsExceptNever(const std::vector<std::string>* unRemoveWins);
    /// The scene's close rule: 1 keeps its "unCloseWins", 2 also the skip-remove set.
    bool closeWinsExceptBySceneId(int32_t sceneId);
    /// Cancels every load and disposes every shown window but the permanent built-in ones,
    /// without asking the scripts; the scene manager is told that no full-screen window shows.
    void removeAllWindow();
    /// The debug line of the full-screen windows, newest first.
    void showFullPavingWinsInfo();
    /// The windows `removeAllWindow` keeps.
    static bool isPermanentWindow(const std::string& winName);

    // ---- State -------------------------------------------------------------------------------
    std::shared_ptr<luabind::LuaValueRef> _closeWinFun;
    bool bStopResortShowList = false;
    bool _bLoadingWindow = false;
    std::vector<std::string> _loadingWinNameArr;
    /// Request order, newest last.
    std::vector<std::string> winNameList;
    std::map<std::string, std::shared_ptr<IWindow>> showWinsDic;
    /// Shown names in layer order.
    std::vector<std::string> showWinNameList;
    std::vector<std::string> delayCloseList;
    std::vector<std::string> fullPavingWinsList;
    std::map<std::string, std::variant<WindowFactory, std::shared_ptr<LuaWindow>>> moduleDic;
    /// 1 while the module loads, 0 otherwise.
    std::map<std::string, int32_t> loadingLuaWinDic;
    std::map<std::string, std::vector<std::shared_ptr<PreLoadData>>> preLoadDic;
    std::map<std::string, bool> preLoadInitStateDic;
    /// Urls still preloading per window.
    std::map<std::string, std::vector<std::string>> loadingResWinDic;
    bool initialised = false;
    /// An opaque full-screen window is shown.
    bool bFullPavingWin = false;
    /// The screen size last fitted to; 0 makes the next check fit the screen again.
    int32_t curScreenWidth = 0;
    int32_t curScreenHeight = 0;
    /// The main camera's field of view, or orthographic size, at the last check.
    float curViewValue = 0;
    bool isOrthographic = false;
    engine::ScreenOrientation curOrientation = engine::ScreenOrientation::Portrait;

    /// The screen check: fits again when the screen's size or orientation changed, and posts
    /// "CAMERA_RESIZE" when the main camera's projection or view value changed.
    void onCheckScreenChange(float deltaTime);
    /// The fit: `GlobalVar` scaleRatio and notch offsets (virtual units), `MainWinDefine`
    /// virtual and background sizes, then "SCREEN_RESIZE". A zero screen size is skipped.
    void updateScreen();

    void openWindow(const std::string& winName, const std::any& data);
    void hideWindow(const std::string& winName);
    void onLuaModuleLoaded(const std::string& name, const std::string& winName, const std::any& param);
    /// Starts the loads of the list; true when some are waited for.
    bool preLoadWinRes(const std::string& winName, std::vector<std::shared_ptr<PreLoadData>>* list);
    void showLuaWindow(const std::string& winName);

private:
    void onWinShowHide(const std::any& bc);
    void onFullPavingWinBgShow(const std::any& obj);
    void fullPavingWinBgShow(const std::any& obj);
    void onWindowActiveState(const std::any& obj);
    void onWinDispose(const std::any& obj);
    /// Tells the scene manager when the full-screen state differs from `before`.
    void notifyFullPaving(bool before);
    void setFullPaving(const std::string& winName, bool on);
    /// Withdraws the window's waiting preloads from the loader (last first) and empties them.
    void withdrawPreloads(std::vector<std::string>& urls);
    std::vector<std::string> preloadingNames() const;
    void onPreLoadComplete(LoadRequest* req, const std::any& param);
    void onPreLoadError(LoadRequest* req, const std::any& param);
    void preLoadDone(const std::shared_ptr<PreLoadData>& entry);
    void recomputeLoading();
    void callGlobal(const char* name, const std::string& winName);
    void callCloseWin(const std::string& winName);
    /// "c_addWinData"(name, data) when the scripts define it.
    void addWinData(const std::string& winName, const std::any& data);
    void registerNativeWindows();
};
