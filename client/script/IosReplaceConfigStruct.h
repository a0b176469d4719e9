#pragma once
// The replacement names of one index of the table "ios_replace".
#include <cstdint>
#include <map>
#include <string>

struct IosReplaceConfigStruct {
    int32_t index = 0;
    /// Configuration name -> replacement name.
    std::map<std::string, std::string> replaceDic;
};
