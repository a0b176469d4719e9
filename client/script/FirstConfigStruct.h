#pragma once
// One row of the list "first": a configuration file, its kind and its load phase.
#include <cstdint>
#include <string>

struct FirstConfigStruct {
    std::string fileName;
    /// 1 client-decoded, anything else script-held.
    int32_t type = 0;
    /// The load phase: 1 or 2; other values are never loaded.
    int32_t sort = 0;
};
