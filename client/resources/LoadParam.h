#pragma once
// The base of every load result: url, file type, holder references and keep time.
#include <cstdint>
#include <map>
#include <string>

class LoadParam {
public:
    virtual ~LoadParam() = default;
    std::string url;
    int32_t fileType = 0;
    float keepTime = 2.0f;
    std::map<std::string, int32_t> refs;
    std::string text;
};
