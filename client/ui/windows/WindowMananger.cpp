#include "ui/windows/WindowMananger.h"

#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "ui/windows/WinParam.h"

WindowMananger* WindowMananger::getInstance() { return &engine::Singletons::get<WindowMananger>(); }

void WindowMananger::init() {
    auto* m = getInstance();
    if (m->initialised) return;
    m->initialised = true;
    MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate::bind<&WindowMananger::onWinShowHide>(m));
}

void WindowMananger::onWinShowHide(const std::any& bc) {
    auto* p = std::any_cast<std::shared_ptr<WinParam>>(&bc);
    if (!p || !*p) return;
    requests.emplace_back((*p)->winName, (*p)->action);
    requestData.push_back((*p)->data);
    WinParam::pushWinParam(*p);
}
