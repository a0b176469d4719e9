#pragma once
// Where file paths that scripts pass may lead: writes stay inside the persistent data
// folder, reads inside it or the app package. A path must be absolute, have no ".."
// part, and its canonical form (links resolved as far as the path exists) must lie
// within the folder, so a link inside the folder cannot lead out of it.
#include <filesystem>
#include <optional>
#include <string_view>

class ScriptPathGuard {
public:
    enum class Access { Read, Write };

    /// The canonical path when `path` may be used for `access`; none after an error-log line
    /// naming `what` (the caller) and the refused path.
    static std::optional<std::filesystem::path> check(std::string_view path, Access access, std::string_view what);
    /// True when `inner` is `root` or lies below it (both canonical).
    static bool within(const std::filesystem::path& inner, const std::filesystem::path& root);
};
