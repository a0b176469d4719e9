#pragma once
// The check that resource paths coming from outside (catalogue entries, resource names from
// scripts and configuration) stay inside the resource roots. A resource path is relative to
// a root, written with "/" separators (a leading "/" is the root itself); it may not hold a
// ".." segment, a backslash, a drive or scheme colon, a NUL byte, or start with "//".
#include <string_view>

class ResPathGuard {
public:
    /// True when the path stays below the resource roots.
    static bool isSafe(std::string_view path);
    /// isSafe, logging the refusal with `what` (who asked) when it fails.
    static bool check(std::string_view path, std::string_view what);
};
