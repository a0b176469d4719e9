#pragma once
// The pooled window request carried by "WIN_SHOW_HIDE": a window name, an action (0 toggle,
// 1 open, 2 close; any other value toggles) and optional data. At most five idle records wait
// for reuse.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WinParam {
public:
    static constexpr int32_t ACTION_AUTO = 0;
    static constexpr int32_t ACTION_OPEN = 1;
    static constexpr int32_t ACTION_CLOSE = 2;
    static constexpr int32_t WINPARAM_MAX_COUNT = 5;

    WinParam() = default;
    WinParam(std::string winName, int32_t action, std::any data)
        : winName(std::move(winName)), action(action), data(std::move(data)) {}

    std::string winName;
    int32_t action = 0;
    std::any data;

    /// A request {name, action (0 when not given), data (none when not given)}.
    static std::shared_ptr<WinParam> getWinParam(const std::string& type);
    static std::shared_ptr<WinParam> getWinParam(const std::string& type, int32_t action);
    static std::shared_ptr<WinParam> getWinParam(const std::string& winName, int32_t action, std::any data);
    /// The last idle record (taken off the list), or a new one, filled with the values.
    static std::shared_ptr<WinParam> createWinParam(const std::string& winName, int32_t action, std::any data);
    /// Clears the record and keeps it idle while fewer than five wait; null is ignored.
    static void returnWinParam(const std::shared_ptr<WinParam>& param);
    /// The idle records.
    static std::vector<std::shared_ptr<WinParam>>& idleList();

    /// Clears name, data and action.
    void clean();
};
