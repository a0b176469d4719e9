#pragma once
// The default model names of player records.
#include <cstdint>
#include <string>

class AnUtil {
public:
    static constexpr const char* DEFAULT_MODEL = "109000600_low";
    /// The default model file, whatever the gender.
    static std::string getDefaultCId(int32_t) { return DEFAULT_MODEL; }
    /// The default model name, whatever the gender.
    static std::string getDefaultModelId(int32_t) { return DEFAULT_MODEL; }
};
