#pragma once
// The built-in start-up texts, which the boot, unpack and update screens show before any
// configuration table exists.
#include <cstdint>
#include <optional>
#include <string>

class LangDefine {
public:
    /// The start-up text of an id (1 to 20); null for any other id. The table is made on the first call.
    static std::optional<std::string> getValue(int32_t v);
};
