#pragma once
// The toast interface. Toasts show with the window work; until then they are recorded.
#include <string>
#include <vector>

class OperateAlert {
public:
    /// Shows the text as a toast at the bottom position.
    static void show(const std::string& msg);
    static std::vector<std::string>& shown();
};
