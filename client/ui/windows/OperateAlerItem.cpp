/*
 * Animates a single toast from a start time and a stack index, with no timer of its own. setData
 * fills the widgets and puts the item 50 units under its start height; after that the owner keeps
 * calling update with the item's current index and asks isEnd when to take it away. An item can be
 * filled again after it has ended, so setData must set anew whatever an earlier toast changed.
 */
#include "ui/windows/OperateAlerItem.h"

#include <cmath>

#include "engine/Time.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"

namespace {
constexpr int32_t kCentred = 4;   // middle-centre alignment
constexpr int32_t kOverflow = 1;  // overflow allowed
}  // namespace

OperateAlerItem::OperateAlerItem(engine::SceneObject* parent, int32_t size) : DisplayObject(parent), _size(size) {
    // Creates the label and plate at once, because setData uses both without a null check.
    buildShowItem();
}

void OperateAlerItem::buildShowItem() {
    bgSp = UICreate::createUIAtlasImage(content.get(), "common_altas_1", "ui_common_bg_002", 0, 0, 0, 0);
    bgSp->setPivot(UIUtils::Center);
    bgSp->setLocation(0, 0);
    txt = UICreate::createLabel(content.get(), "label", 0, 0, 100, 31, 20);
    txt->setPivot(UIUtils::Center);
    txt->setAlignment(kCentred);
    txt->setFontSize(_size);
    txt->setHorizontalOverflow(kOverflow);
    txt->setVerticalOverflow(kOverflow);
    txt->setLocation(0, 0);
}

void OperateAlerItem::dispose() {
    if (txt) txt->dispose();
    if (bgSp) bgSp->dispose();
    txt.reset();
    bgSp.reset();
    DisplayObject::dispose();
}

void OperateAlerItem::setData(const std::string& text, int32_t x, int32_t y, float showTime,
                              const std::optional<std::string>& bg, int32_t fontSize, int32_t applyGradient,
                              const std::optional<std::string>& topColor,
                              const std::optional<std::string>& bottomColor, int32_t effectStyle,
                              const std::optional<std::string>& effectColor, int32_t itemSpace, int32_t pivot) {
    space = itemSpace;
    startPosX = x;
    txt->setRot(0, 0, 0);
    bgSp->setRot(0, 0, 0);
    txt->setPivotValue(pivot);
    txt->setFontSize(fontSize);
    txt->setBApplyGradient(applyGradient == 1);
    if (applyGradient == 1) {
        txt->setGradientTop(topColor);
        txt->setGradientBottom(bottomColor);
    }
    txt->setLocation(0, 0, 0);
    txt->setEffectStyle(effectStyle);
    if (effectStyle != 0) {
        txt->setEffectColorStr(effectColor);
        txt->setEffectDistance(1, 1);
    }
    txt->setText(text);
    // The label needs its final font size and text before it is measured, since the plate is sized
    // from it: a 200 by 26 text gets a 320 by 46 plate.
    txt->resetSize();
    _showTime = showTime;
    _startPos = y;
    _curPos = y - 50;
    if (bg) {
        bgSp->setEnable(true);
        bgSp->setAltas("common_altas_1", *bg);
        bgSp->SetDimensions(txt->width() + 120, txt->height() + 20);
    } else {
        bgSp->setEnable(false);
    }
    setLocation(static_cast<float>(x), static_cast<float>(_curPos));
}

void OperateAlerItem::update(int32_t index) {
    const float now = engine::Time::realtimeSinceStartup();
    const float t = now - _showTime;
    // Index 0 rests at the start height and each older toast one spacing higher: start 100,
    // spacing 55 and index 2 give 210.
    const int32_t settled = _startPos + index * space;
    if (index >= 4 && t < SHOWING_TIME) {
        // Too many stacked: hurried into the fade-out.
        _showTime = now - SHOWING_TIME;
        // Moving the start time back makes the following steps take the fade-out branch, so the
        // toast ends about 0.2 s from now.
        _targetPos = settled + 50;
        updateAlpha(1);
    } else if (t < SHOW_TIME) {
        _targetPos = settled;
        updateAlpha(t / SHOW_TIME);
    } else if (t < SHOWING_TIME) {
        updateAlpha(1);
        _targetPos = settled;
    } else if (t < DELAY) {
        _targetPos = settled + 50;
        // Falls from 1 to 0 over the last 0.2 s: at t = 1.4 the opacity is about 0.5.
        updateAlpha(1 - (t - SHOWING_TIME) / HIDE_TIME);
    }
    // Each call covers a fifth of the remaining distance, cut to a whole number: from 50 towards
    // 100 it goes 60, 68, 74. The speed thus depends on how often update is called, not on elapsed
    // time.
    _curPos = static_cast<int32_t>(std::trunc(static_cast<float>(_curPos) +
                                              static_cast<float>(_targetPos - _curPos) * 0.2f));
    setLocation(static_cast<float>(startPosX), static_cast<float>(_curPos));
}

void OperateAlerItem::updateAlpha(float a) {
    if (txt) txt->setAlpha(a);
    if (bgSp) bgSp->setAlpha(a);
}

bool OperateAlerItem::isEnd() const { return engine::Time::realtimeSinceStartup() - _showTime > DELAY; }
