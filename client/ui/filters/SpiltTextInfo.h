#pragma once
// A text split by the whitelist: the stretches to filter and the whitelisted stretches, both
// in text order (UTF-16 code units).
#include <string>
#include <vector>

class SpiltTextInfo {
public:
    std::vector<std::u16string> splitOrginTextList;
    std::vector<std::u16string> splitIgnoreTextList;
};
