#pragma once
// The window manager. Windows arrive with the window work; until then it listens for
// "WIN_SHOW_HIDE" and records the requests it would carry out.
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
#include <memory>
#include <optional>

#include "engine/Delegate.h"
#include "engine/Screen.h"

namespace engine {
class SceneObject;
class Transform;
}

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

    /// The object at `path` in a shown, active window (the window's root for an empty path);
    /// null until windows are shown here, so for now always null.
    std::shared_ptr<engine::SceneObject> findBoneInWinByPath(const std::string& winName, const std::string& path,
                                                             const std::optional<std::string>& ignorBone = {}) const;

    /// The window requests received, in order: (window name, action).
    std::vector<std::pair<std::string, int32_t>> requests;
    /// The data of each request, in the same order.
    std::vector<std::any> requestData;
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

private:
    void onWinShowHide(const std::any& bc);
};
