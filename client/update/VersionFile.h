#pragma once
// Readers and writers of the version files: the JSON ones ({"res": v, "dll": v}, each a
// number or a text of decimal digits) and the local ones (decimal text and a line end).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VersionFile {
public:
    struct Versions {
        std::optional<int64_t> res;
        std::optional<int64_t> dll;
    };
    /// The versions of a JSON version file; a member that is missing or no decimal
    /// integer is none (logged). None for a text that is no JSON object.
    static std::optional<Versions> parseJson(std::string_view text);
    /// The version of a local version file (white space and a byte-order mark around the
    /// digits allowed); none when it is no decimal signed 64-bit integer.
    static std::optional<int64_t> parseLocal(std::string_view text);
    /// The text of a local version file.
    static std::string genLocal(int64_t version);
    /// A decimal signed 64-bit integer, with optional sign and surrounding white space.
    static std::optional<int64_t> parseDecimal(std::string_view text);
};
