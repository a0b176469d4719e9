#pragma once
// The dialog request of "TipsWindow" and "LoadTipsWindow": type, message, button texts and
// the two button actions (each taking the request). Placeholder until the window work
// lands: the dialogs only record what they were asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TipsData {
public:
    using Click = std::function<void(const std::shared_ptr<TipsData>&)>;
    int32_t type = 0;
    std::optional<std::string> des;
    std::optional<std::string> subName;
    std::optional<std::string> cancelName;
    Click onSubClick;
    Click onCancelClick;
    void clean() { *this = TipsData(); }
};
