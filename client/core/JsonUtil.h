#pragma once
// Typed reads from parsed JSON values by dot-separated key paths ("servers.1.host"): a part
// applied to an array is a decimal index, one applied to an object a key.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class JsonUtil {
public:
    /// The value at the path; null when a key is missing, an index is at or past the end,
    /// or a value on the way is neither array nor object (or JSON null). Throws
    /// std::invalid_argument for an array part that is not a number or is negative.
    static const nlohmann::json* getMiniObject(const nlohmann::json* data, std::string_view key);
    /// One step of that walk.
    static const nlohmann::json* getMiniValue(const nlohmann::json* data, std::string_view key);
    /// The text form of the value at the path ("" when missing): texts as they are,
    /// numbers in decimal (floating values in their shortest form), True/False, other
    /// values as JSON text.
    static std::string getString(const nlohmann::json* data, std::string_view key);
    /// The text form parsed as a number; 0 when missing. Throws std::invalid_argument when
    /// it is not one of that type (1.5 is no integer).
    static int32_t getInt(const nlohmann::json* data, std::string_view key);
    static int64_t getInt64(const nlohmann::json* data, std::string_view key);
    static float getFloat(const nlohmann::json* data, std::string_view key);
};
