#pragma once
// The window requests posted on the bus, as they were posted. Make it before the window
// manager starts listening: the manager clears each record once it has carried it out.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgUtil.h"
#include "ui/windows/OperateAlert.h"
#include "ui/windows/WinParam.h"

struct WindowRequestLog {
    WindowRequestLog() {
        MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate([this](const std::any& a) {
            auto* p = std::any_cast<std::shared_ptr<WinParam>>(&a);
            if (!p || !*p) return;
            requests.emplace_back((*p)->winName, (*p)->action);
            data.push_back((*p)->data);
        }));
    }
    WindowRequestLog(const WindowRequestLog&) = delete;
    WindowRequestLog& operator=(const WindowRequestLog&) = delete;
    bool has(const std::string& name, int32_t action) const {
        for (const auto& r : requests)
            if (r.first == name && r.second == action) return true;
        return false;
    }
    /// The texts of the toasts posted, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < requests.size(); ++i)
            if (requests[i].first == "OperateAlertWindow")
                if (auto* r = std::any_cast<OperateAlert::MsgStruct>(&data[i])) out.push_back(r->msg);
        return out;
    }
    void clear() {
        requests.clear();
        data.clear();
    }
    std::vector<std::pair<std::string, int32_t>> requests;
    std::vector<std::any> data;
};
