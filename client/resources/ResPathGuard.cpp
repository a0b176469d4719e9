#include "resources/ResPathGuard.h"

#include <string>

#include "core/LogManager.h"

bool ResPathGuard::isSafe(std::string_view path) {
    if (path.empty()) return true;
    if (path.size() >= 2 && path[0] == '/' && path[1] == '/') return false;
    // The "?" suffix of a cache-busting stamp is not part of the path.
    std::string_view p = path.substr(0, path.find('?'));
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view seg = p.substr(start, end - start);
        if (seg == "..") return false;
        for (char c : seg)
            if (c == '\\' || c == ':' || c == '\0') return false;
        start = end + 1;
    }
    return true;
}

bool ResPathGuard::check(std::string_view path, std::string_view what) {
    if (isSafe(path)) return true;
    LogManager::LogError(std::string(what) + " refused a path outside the resource roots: " + std::string(path), false);
    return false;
}
