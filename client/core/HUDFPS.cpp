#include "core/HUDFPS.h"

#include <stdexcept>
#include <string>

#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "core/TextValue.h"
#include "engine/Application.h"
#include "engine/GUI.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "script/CommonConfig.h"
#include "script/ConfigManager.h"
#include "script/LuaManager.h"

void HUDFPS::start() {
    timePassed = 0;
    // Start from the target the engine really runs at, not a fixed 30.
    int engineTarget = engine::Application::targetFrameRate();
    if (engineTarget > 0) _curTargetFps = engineTarget;
    MsgUtil::addEventListener("FPS_UPDATE", funcDelegate::bind<&HUDFPS::onFpsUpdate>(this));
    listening_ = true;
}

void HUDFPS::update() {
    ++m_FrameCount;
    timePassed += engine::Time::deltaTime();
    if (timePassed > fpsMeasuringDelta) {
        m_FPS = static_cast<float>(m_FrameCount) / timePassed;
        m_FrameCount = 0;
        timePassed = 0;
    }
}

void HUDFPS::onGUI() {
    if (!GlobalVar::v().bShowFPS) return;
    engine::GuiStyle style;
    style.fontSize = 20;
    style.textColor = engine::Color{1, 0.5f, 0, 1};
    engine::Color saved = engine::GUI::color;
    engine::GUI::color = style.textColor;
    engine::Rect r{static_cast<float>(engine::Screen::width() - 140), static_cast<float>(GlobalVar::v().screenOffsetTopH),
                   200, 200};
    engine::GUI::label(r, "FPS:" + std::to_string(_curTargetFps) + "_" + TextValue(m_FPS).text(), &style);
    engine::GUI::color = saved;
}

void HUDFPS::onDestroy() {
    if (listening_) MsgUtil::removeEventListener("FPS_UPDATE", funcDelegate::bind<&HUDFPS::onFpsUpdate>(this));
    listening_ = false;
}

void HUDFPS::onFpsUpdate(const std::any& o) {
    if (!ConfigManager::getInstance()->bLoadedFirstConfig() || !LuaManager::getInstance()->isBind) return;
    int32_t target;
    TextValue arg = TextValue::fromAny(o);
    if (!arg.isNull()) {
        target = std::stoi(arg.text());
    } else {
        if (_normalFps == -1) {
            _normalFps = CommonConfig::getCommonInt("normalFps");
            if (_normalFps < 1) _normalFps = 30;
        }
        target = _normalFps;
    }
    if (target < 12) target = 12;
    if (target != _curTargetFps) {
        _curTargetFps = target;
        engine::Application::setTargetFrameRate(target);
    }
}
