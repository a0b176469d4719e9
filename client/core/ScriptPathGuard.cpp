#include "core/ScriptPathGuard.h"

#include <string>

#include "core/LogManager.h"
#include "engine/Application.h"

namespace {

const char* problem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "NUL in path";
    if (path.front() != '/') return "not an absolute path";
    size_t b = 0;
    while (b <= path.size()) {
        size_t e = path.find_first_of("/\\", b);
        if (e == std::string_view::npos) e = path.size();
        if (path.substr(b, e - b) == "..") return "'..' in path";
        b = e + 1;
    }
    return nullptr;
}

std::filesystem::path canonicalRoot(const std::string& root) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(root, ec), ec);
    return ec ? std::filesystem::path() : p;
}

}  // namespace

bool ScriptPathGuard::within(const std::filesystem::path& inner, const std::filesystem::path& root) {
    if (root.empty()) return false;
    auto i = inner.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++i) {
        if (r->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *r) return false;
    }
    return true;
}

std::optional<std::filesystem::path> ScriptPathGuard::check(std::string_view path, Access access, std::string_view what) {
    const char* why = problem(path);
    std::filesystem::path canonical;
    if (!why) {
        std::error_code ec;
        canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
        if (ec) why = "path cannot be resolved";
    }
    if (!why) {
        bool inside = within(canonical, canonicalRoot(engine::Application::persistentDataPath()));
        if (!inside && access == Access::Read)
            inside = within(canonical, canonicalRoot(engine::Application::streamingAssetsPath()));
        if (!inside) why = access == Access::Read ? "outside the data folder and the app package" : "outside the data folder";
    }
    if (!why) return canonical;
    LogManager::LogError(std::string(what) + ": refused path \"" + std::string(path) + "\": " + why, false);
    return std::nullopt;
}
