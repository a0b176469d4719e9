#include "resources/ResPathGuard.h"

#include <string>

#include "core/LogManager.h"
#include "update/UrlManager.h"

namespace {
constexpr size_t kShownPathChars = 200;
}

namespace {
/// Characters that end the path ('?') or that the rule looks at ('\\', NUL, ':', '.').
struct Marks {
    bool at[256] = {};
    Marks() {
        for (unsigned char c : {'?', '\\', '\0', ':', '.'}) at[c] = true;
    }
};
const Marks kMarks;
}  // namespace

const char* ResPathGuard::problem(std::string_view path) {
    // One pass finds the end of the path and whether it holds anything the rule looks for;
    // a plain path (the common case, every cache hit) skips the full rule.
    size_t end = path.size();
    bool suspect = false;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (!kMarks.at[c]) continue;
        if (c == '?') {
            end = i;
            break;
        }
        if (c != '.' || (i > 0 && path[i - 1] == '.')) suspect = true;
    }
    std::string_view p = path.substr(0, end);
    if (p.empty()) return nullptr;
    if (!suspect && p.front() != '~' && !(p.size() >= 2 && p[0] == '/' && p[1] == '/')) return nullptr;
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
