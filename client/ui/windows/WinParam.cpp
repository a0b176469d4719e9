/*
 * Hands out window requests from a small idle list and takes them back, so that frequent open and
 * close messages reuse records. The getWinParam forms all end in createWinParam, which overwrites
 * the three fields, so nothing of an earlier request shows through.
 */
#include "ui/windows/WinParam.h"

#include "engine/Singletons.h"

namespace {
struct WinParamPool {
    std::vector<std::shared_ptr<WinParam>> idle;
};
}  // namespace

std::vector<std::shared_ptr<WinParam>>& WinParam::idleList() { return engine::Singletons::get<WinParamPool>().idle; }

std::shared_ptr<WinParam> WinParam::getWinParam(const std::string& type) { return createWinParam(type, 0, std::any()); }

std::shared_ptr<WinParam> WinParam::getWinParam(const std::string& type, int32_t action) {
    return createWinParam(type, action, std::any());
}

std::shared_ptr<WinParam> WinParam::getWinParam(const std::string& winName, int32_t action, std::any data) {
    return createWinParam(winName, action, std::move(data));
}

std::shared_ptr<WinParam> WinParam::createWinParam(const std::string& winName, int32_t action, std::any data) {
    std::shared_ptr<WinParam> p;
    auto& idle = idleList();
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

void WinParam::returnWinParam(const std::shared_ptr<WinParam>& param) {
    if (!param) return;
    // Cleared even when the list is full, so the data is let go at once. With five idle records a
    // sixth is not kept and lives on only through other holders.
    param->clean();
    auto& idle = idleList();
    if (idle.size() < static_cast<size_t>(WINPARAM_MAX_COUNT)) idle.push_back(param);
}

void WinParam::clean() {
    winName.clear();
    data.reset();
    action = 0;
}
