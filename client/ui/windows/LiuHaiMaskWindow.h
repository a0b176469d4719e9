#pragma once
// Black bars over the screen left and right of the 720-unit-wide design area, refitted on
// every screen change. The bars start on the "autoUpdate" atlas (there before the hot
// update) and switch to the common atlas once the configuration has loaded; they swallow
// taps outside the design area.
#include <any>
#include <memory>

#include "ui/windows/Window.h"

class LiuHaiMaskWindow : public Window {
    ENGINE_COMPONENT(LiuHaiMaskWindow)
public:
    LiuHaiMaskWindow();
    void onConfigLoaded(const std::any& obj);
    void dispose() override;
    /// The width of each bar at the last fit (0: none shown).
    int32_t barWidth() const { return barWidth_; }

    std::shared_ptr<AtlasImage> _leftMaskBg;
    std::shared_ptr<AtlasImage> _rightMaskBg;

protected:
    void buildShowItem() override;
    void onScreenResize(const std::any& obj) override;

private:
    std::shared_ptr<AtlasImage> makeBar(int32_t anchorAndPivot);
    bool listensConfig_ = false;
    int32_t barWidth_ = 0;
};
