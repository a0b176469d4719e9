#pragma once
// The loader's view of the resource-path rule. The rule itself is UrlManager::resPathProblem
// (no "..", backslash, scheme or drive colon, NUL, doubled leading slash or home folder);
// the loader adds two things only here: a url key may carry the "?" suffix of a
// cache-busting stamp, which is not part of the path, and an empty path names nothing and
// so leaves no root.
#include <string_view>

class ResPathGuard {
public:
    /// Why the path would leave the resource roots; null when it stays below them.
    static const char* problem(std::string_view path);
    /// True when the path stays below the resource roots.
    static bool isSafe(std::string_view path) { return problem(path) == nullptr; }
    /// isSafe, logging the refusal with `what` (who asked) when it fails.
    static bool check(std::string_view path, std::string_view what);
};
