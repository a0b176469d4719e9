/*
 * Covers the screen beside the design area with up to two bars that are made when first needed.
 * Building the window registers for "CONFIG_LOADED" and runs the first fit; each later
 * onScreenResize fits the same bars again or disables them. The listener flag and the two bar
 * pointers carry the state between build, fit, configuration event and disposal.
 */
#include "ui/windows/LiuHaiMaskWindow.h"

#include <cmath>
#include <cstdlib>

#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/RectTransform.h"
#include "engine/SafeMath.h"
#include "engine/Screen.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"
#include "ui/windows/MainWinDefine.h"

LiuHaiMaskWindow::LiuHaiMaskWindow() {
    // The highest of the layer values, so the bars sort above windows based on the other layers.
    _layer = MainWinDefine::MASK_LAYER;
    _isFullSizeWin = true;
}

void LiuHaiMaskWindow::buildShowItem() {
    Window::buildShowItem();
    MsgUtil::addEventListener("CONFIG_LOADED", funcDelegate::bind<&LiuHaiMaskWindow::onConfigLoaded>(this));
    listensConfig_ = true;
    onScreenResize(std::any());
}

// One side value serves as both anchor and pivot, so the left bar, made with Right, hangs by its
// right edge and grows leftwards with its width.
std::shared_ptr<AtlasImage> LiuHaiMaskWindow::makeBar(int32_t side) {
    auto bar = UICreate::createUIAtlasImage(content.get(), "autoUpdate", "a_black_mask", 0, 0, 0, 0);
    bar->setAnchor(side);
    bar->setPivotValue(side);
    bar->clickScale = false;
    bar->setClickSound("");
    bar->addClickFuntion(UIEventListener::VoidDelegatData::bind<&LiuHaiMaskWindow::onMaskClick>(this));
    return bar;
}

void LiuHaiMaskWindow::onScreenResize(const std::any& obj) {
    Window::onScreenResize(obj);
    if (!rect) return;
    // The bars measure from the design area itself, not from the notch-centred content.
    rect->setAnchoredPosition3D({0, 0, 0});
    rect->setSizeDelta({static_cast<float>(MainWinDefine::V_width), static_cast<float>(MainWinDefine::V_height)});
    const float ratio = GlobalVar::v().scaleRatio;
    // The division below needs a positive ratio; without one the previous fit stays.
    if (ratio <= 0) return;
    const int32_t screenUnits = engine::safe::toIntClamped<int32_t>(static_cast<float>(engine::Screen::width()) / ratio);
    const int32_t designPixels = engine::safe::toIntClamped<int32_t>(ratio * static_cast<float>(MainWinDefine::V_width));
    const int32_t w = std::abs(screenUnits - designPixels);
    barWidth_ = w >= 1 ? w : 0;
    // Disabled bars are kept for the next fit that needs them.
    if (w < 1) {
        if (_leftMaskBg) _leftMaskBg->setEnable(false);
        if (_rightMaskBg) _rightMaskBg->setEnable(false);
        return;
    }
    if (!_leftMaskBg) _leftMaskBg = makeBar(UIUtils::Right);
    _leftMaskBg->setEnable(true);
    _leftMaskBg->SetDimensions(w, MainWinDefine::V_height);
    // A full width to the left of the area's right edge is its left edge: 360 - 720 = -360,
    // counted from the centre.
    _leftMaskBg->setLocation(static_cast<float>(-MainWinDefine::V_width), 0);
    if (!_rightMaskBg) _rightMaskBg = makeBar(UIUtils::Left);
    _rightMaskBg->setEnable(true);
    _rightMaskBg->SetDimensions(w, MainWinDefine::V_height);
    _rightMaskBg->setLocation(static_cast<float>(MainWinDefine::V_width), 0);
}

void LiuHaiMaskWindow::onConfigLoaded(const std::any&) {
    for (auto* bar : {&_leftMaskBg, &_rightMaskBg})
        if (*bar) (*bar)->setAltas("common_altas_1", "black_mask");
}

void LiuHaiMaskWindow::dispose() {
    if (_isDispose) return;
    // Only a built window has registered the listener, which the flag records.
    if (listensConfig_) MsgUtil::removeEventListener("CONFIG_LOADED", funcDelegate::bind<&LiuHaiMaskWindow::onConfigLoaded>(this));
    listensConfig_ = false;
    _leftMaskBg.reset();
    _rightMaskBg.reset();
    Window::dispose();
}
