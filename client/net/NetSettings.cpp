/*
 * Fills the connection settings from a JSON file the first time they are asked for. The first
 * get() constructs Loaded, whose constructor runs load(), and later calls return the same object.
 * Each key is checked on its own, so one bad value is logged and skipped while the others still
 * apply.
 */
#include "net/NetSettings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Singletons.h"

namespace {

// Ties the file read to construction. With an empty assets path nothing is read and the defaults
// stand.
struct Loaded {
    NetSettings s;
    Loaded() {
        const auto& dir = engine::Application::streamingAssetsPath();
        if (!dir.empty()) s.load(dir + "/settings.json");
    }
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

NetSettings& NetSettings::get() { return engine::Singletons::get<Loaded>().s; }

void NetSettings::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is no error: the current values stay and nothing is logged.
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    nlohmann::json j = engine::parseJsonBounded(text, &why);
    if (j.is_discarded() || !j.is_object()) {
        LogManager::LogError(TextValue("settings.json is not a JSON object: " + path +
                                       (j.is_discarded() ? " (" + why + ")" : std::string())),
                             false);
        return;
    }
    if (auto it = j.find("preCrcBytes"); it != j.end()) {
        bool ok = it->is_string() && it->get_ref<const std::string&>().size() == 6;
        // Digits are decoded into a local array first, so a bad digit halfway leaves preCrcBytes
        // untouched. For example, "0a1bff" gives 10, 27 and 255.
        std::array<uint8_t, 3> v{};
        if (ok) {
            const auto& t = it->get_ref<const std::string&>();
            for (size_t i = 0; i < 3 && ok; ++i) {
                int hi = hexDigit(t[2 * i]), lo = hexDigit(t[2 * i + 1]);
                ok = hi >= 0 && lo >= 0;
                v[i] = static_cast<uint8_t>(hi * 16 + lo);
            }
        }
        if (ok) {
            preCrcBytes = v;
            preCrcBytesSet = true;
        } else {
            LogManager::LogError(TextValue("settings.json: preCrcBytes must be 6 hex digits"), false);
        }
    }
    // The range is checked in 64 bits before narrowing. Thus 0, -5, 2.5 and 3000000000 are all
    // logged and leave the field as it was.
    auto readInt = [&](const char* key, int32_t& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_number_integer() && it->get<int64_t>() > 0 && it->get<int64_t>() <= INT32_MAX)
            out = static_cast<int32_t>(it->get<int64_t>());
        else
            LogManager::LogError(TextValue(std::string("settings.json: ") + key + " must be a positive integer"), false);
    };
    readInt("connectTimeoutMs", connectTimeoutMs);
    readInt("maxPacketBytes", maxPacketBytes);
}
