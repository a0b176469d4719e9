#include "resources/ResPathGuard.h"

#include <string>

#include "core/LogManager.h"
#include "update/UrlManager.h"

namespace {
constexpr size_t kShownPathChars = 200;
}

const char* ResPathGuard::problem(std::string_view path) {
    std::string_view p = path.substr(0, path.find('?'));
    if (p.empty()) return nullptr;
    return UrlManager::resPathProblem(p);
}

bool ResPathGuard::check(std::string_view path, std::string_view what) {
    const char* why = problem(path);
    if (!why) return true;
    LogManager::LogError(std::string(what) + " refused resource path (" + why +
                             "): " + std::string(path.substr(0, kShownPathChars)),
                         false);
    return false;
}
