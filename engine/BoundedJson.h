#pragma once
// The one reader of JSON from outside (web answers, SDK messages, packaging and settings
// files, bundle manifests and their properties, descriptors, script texts): text longer
// than the size cap, or nested deeper than the depth cap, is damaged and never reaches the
// parser, so no later copy or walk of the value can run out of stack. Files from the
// client's own file lists are read with LISTED_FILE_LIMITS, which has no size cap.
// Include it from .cpp files only (it brings the JSON library).
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    /// Longest text read, in bytes.
    size_t maxBytes = size_t{64} << 20;
    /// Deepest nesting of arrays and objects.
    int maxDepth = 512;
};

/// The limits for files the client takes from its own md5-checked file lists (the resource
/// catalogue, bundles and their manifests, JSON resources): their size is whatever the
/// content needs, so any size is read; the depth cap holds for them as for every text.
/// The default limits stay for texts whose size nothing else bounds (web answers, SDK
/// messages, settings).
inline constexpr JsonLimits LISTED_FILE_LIMITS{std::numeric_limits<size_t>::max(), JsonLimits{}.maxDepth};

/// True when `text` is within `limits`; otherwise false with the reason in `why` (when
/// given). Only the nesting is scanned (strings skipped); the syntax is the parser's.
bool jsonWithinLimits(std::string_view text, const JsonLimits& limits = {}, std::string* why = nullptr);

/// Parses `text` without throwing: a discarded value (is_discarded()) for text that is
/// beyond the limits or not JSON, with the reason in `why` (when given).
template <class J = nlohmann::json>
J parseJsonBounded(std::string_view text, std::string* why = nullptr, const JsonLimits& limits = {}) {
    if (!jsonWithinLimits(text, limits, why)) return J(J::value_t::discarded);
    J doc = J::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() && why) *why = "not valid JSON";
    return doc;
}

}  // namespace engine
