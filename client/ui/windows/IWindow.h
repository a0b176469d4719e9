#pragma once
// What the window manager sees of every window: the native windows (`Window`) and the
// proxies of windows written in Lua (`LuaWindow`).
#include <any>
#include <cstdint>
#include <string>

class IWindow {
public:
    virtual ~IWindow() = default;

    virtual std::string winName() = 0;
    virtual void setWinName(const std::string& name) = 0;
    /// Base sorting value of the window's layer.
    virtual int32_t layer() = 0;
    virtual bool processed() = 0;
    virtual void setProcessed(bool v) = 0;
    /// Windows sorted after the newest stick-top window are hidden.
    virtual bool isStickTop() = 0;
    /// The window follows screen-size changes.
    virtual bool isFullSizeWin() = 0;
    /// The window covers the whole screen opaquely once its background shows.
    virtual bool isFullPaving() = 0;
    /// Windows opened before it are hidden while it shows.
    virtual bool isSingleShowWin() = 0;
    virtual bool showBlackMask() = 0;
    virtual bool active() = 0;
    virtual void setActive(bool v) = 0;
    /// The sorting value last given by the manager.
    virtual int32_t windowDepth() = 0;
    /// Sound ids played on opening and closing; empty for none.
    virtual std::string openSound() = 0;
    virtual std::string closeSound() = 0;
    virtual int32_t winSceneId() = 0;
    /// The window's place in the manager's request order.
    virtual int32_t childIndex() = 0;
    virtual void setChildIndex(int32_t i) = 0;
    virtual bool bInitComplete() = 0;
    virtual bool showWinBgComplete() = 0;
    /// Applies the sorting value and the sibling position.
    virtual void updateWindowDepth(int32_t depth, int32_t zIndex) = 0;
    virtual void setBlackMaskFun(bool value) = 0;
    virtual void dispose() = 0;
    /// Drops held script state after a close unless the window is showing again.
    virtual void clear(bool bShow) = 0;
    /// Activates the window and applies the data.
    virtual void setShowData(const std::any& data) = 0;
    /// Registers the resources to load before the window first opens.
    virtual void initPreLoadRes() = 0;
};
