#pragma once
// The pooled window request carried by "WIN_SHOW_HIDE": a window name, an action
// (0 toggle, 1 open, 2 close) and optional data.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WinParam {
public:
    std::string winName;
    int32_t action = 0;
    std::any data;

    /// The last idle request, or a new one, filled with the values.
    static std::shared_ptr<WinParam> getWinParam(const std::string& winName, int32_t action);
    static std::shared_ptr<WinParam> getWinParam(const std::string& winName, int32_t action, std::any data);
    /// Hands a request back to the idle list.
    static void pushWinParam(const std::shared_ptr<WinParam>& p);
    static size_t idleCount();
};
