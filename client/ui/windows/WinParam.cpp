#include "ui/windows/WinParam.h"

#include "engine/Singletons.h"

namespace {
struct WinParamPool {
    std::vector<std::shared_ptr<WinParam>> idle;
};
WinParamPool& pool() { return engine::Singletons::get<WinParamPool>(); }
}  // namespace

std::shared_ptr<WinParam> WinParam::getWinParam(const std::string& winName, int32_t action) {
    return getWinParam(winName, action, std::any());
}

std::shared_ptr<WinParam> WinParam::getWinParam(const std::string& winName, int32_t action, std::any data) {
    std::shared_ptr<WinParam> p;
    auto& idle = pool().idle;
    if (!idle.empty()) {
        p = idle.back();
        idle.pop_back();
    } else {
        p = std::make_shared<WinParam>();
    }
    p->winName = winName;
    p->action = action;
    p->data = std::move(data);
    return p;
}

void WinParam::pushWinParam(const std::shared_ptr<WinParam>& p) {
    if (!p) return;
    p->winName.clear();
    p->action = 0;
    p->data.reset();
    pool().idle.push_back(p);
}

size_t WinParam::idleCount() { return pool().idle.size(); }
