/*
 * Turns version file text into 64-bit numbers and back. Both the JSON and the local reader drop a
 * leading byte-order mark, and both rely on parseDecimal for digits held as text. Bad input gives
 * an empty optional, not an exception from the number parsing.
 */
#include "update/VersionFile.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// An absent member returns early without a log line; a member that is present but unusable is
// logged and also gives none.
std::optional<int64_t> member(const nlohmann::json& doc, const char* name) {
    auto it = doc.find(name);
    if (it == doc.end()) return std::nullopt;
    std::optional<int64_t> v;
    if (it->is_number_integer()) {
        // Unsigned values also count as integers here, and converting one above INT64_MAX would
        // wrap: 9223372036854775808 would turn negative.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            v.reset();
        } else {
            v = it->get<int64_t>();
        }
    } else if (it->is_string()) {
        v = VersionFile::parseDecimal(it->get_ref<const std::string&>());
    }
    if (!v) LogManager::LogError(std::string("version file: \"") + name + "\" is not a decimal integer", false);
    return v;
}
}  // namespace

std::optional<int64_t> VersionFile::parseDecimal(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // from_chars accepts a minus but no plus, so "+42" is cut to "42". A lone "+" becomes empty
    // and gives none.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer check refuses leftovers such as "12a", where from_chars itself succeeds with
    // 12; the error code covers overflow.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<VersionFile::Versions> VersionFile::parseJson(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string why;
    auto doc = engine::parseJsonBounded(text, &why);
    if (doc.is_discarded() || !doc.is_object()) {
        LogManager::LogError("version file: not a JSON object" + (doc.is_discarded() ? " (" + why + ")" : std::string()),
                             false);
        return std::nullopt;
    }
    // The members are judged separately: {"res": "12"} gives res 12 and dll none.
    return Versions{member(doc, "res"), member(doc, "dll")};
}

std::optional<int64_t> VersionFile::parseLocal(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return parseDecimal(text);
}

std::string VersionFile::genLocal(int64_t version) { return std::to_string(version) + "\n"; }
