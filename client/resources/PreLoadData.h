#pragma once
// A window's preload entry and the plain preload record.
#include <cstdint>
#include <optional>
#include <string>

class PreLoadData {
public:
    int32_t resType = 0;
    std::string resName;
    std::string winName;
    /// Seconds; -1 for the default.
    int32_t keepTime = -1;
    bool isOne = false;
    /// Made once from resType and resName; none for codes without a url form.
    const std::optional<std::string>& url();

private:
    std::optional<std::string> _url;
    bool made_ = false;
};

struct PreLoadResInfoStruct {
    std::string url;
    int32_t resType = 0;
    int32_t keepTime = 0;
};
