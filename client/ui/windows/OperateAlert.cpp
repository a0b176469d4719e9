/*
 * Turns a message and its style into a MsgStruct and posts it as the data of a window open
 * request. The shorter show forms fill in defaults and end in the six-argument one, which builds
 * the record through makeRecord; no state is kept between calls.
 */
#include "ui/windows/OperateAlert.h"

#include <any>

#include "core/MsgUtil.h"
#include "script/LanUtil.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowDefine.h"

void OperateAlert::show(const std::string& msg) { show(msg, std::string(kDefaultBg), 2); }

void OperateAlert::show(const std::string& msg, const std::optional<std::string>& bg) { show(msg, bg, 2); }

void OperateAlert::show(const std::string& msg, const std::optional<std::string>& bg, int32_t pos) {
    // One colour serves as gradient top, gradient bottom and effect; makeRecord keeps it for
    // position 1 only.
    const std::optional<std::string> c = std::string(kDefaultColor);
    show(msg, bg, pos, c, c, c);
}

OperateAlert::MsgStruct OperateAlert::makeRecord(const std::string& msg, const std::optional<std::string>& bg,
                                                 int32_t pos, const std::optional<std::string>& topColor,
                                                 const std::optional<std::string>& bottomColor,
                                                 const std::optional<std::string>& effectColor) {
    MsgStruct r;
    r.msg = msg;
    r.bgStyle = bg;
    r.showpos = pos;
    r.fontSize = 22;
    r.addTime = 0;
    // Position 1 gets the gradient, effect style 3 and a tighter stack of 30 units. Any other
    // value takes the plain style with 55 units, and its colours stay unset even when the caller
    // passed some.
    if (pos == 1) {
        r.applyGradient = 1;
        r.topColor = topColor;
        r.bottomColor = bottomColor;
        r.effectStyle = 3;
        r.effectColor = effectColor;
        r.space = 30;
        r.pivot = 3;
    } else {
        r.applyGradient = 0;
        r.effectStyle = 0;
        r.space = 55;
        r.pivot = 4;
    }
    return r;
}

void OperateAlert::show(const std::string& msg, const std::optional<std::string>& bg, int32_t pos,
                        const std::optional<std::string>& topColor, const std::optional<std::string>& bottomColor,
                        const std::optional<std::string>& effectColor) {
    // The record travels by value inside std::any. The window casts it back to exactly MsgStruct
    // and ignores other types, so both ends must change together.
    MsgUtil::callFunc("WIN_SHOW_HIDE",
                      WinParam::createWinParam(WindowDefine::OperateAlertWindow, WinParam::ACTION_OPEN,
                                               std::any(makeRecord(msg, bg, pos, topColor, bottomColor, effectColor))));
}

void OperateAlert::showLangValue(int32_t langId) { show(LanUtil::getValue(langId)); }

void OperateAlert::showReward(const std::string& msg, const std::optional<std::string>& bg, int32_t pos) {
    show(msg, bg, pos);
}
