#pragma once
// Build version values; scripts may read and set all three.
#include <cstdint>
#include <string>

class PragramVersion {
public:
    static int64_t& PROGRAM_VERSION();
    static std::string& SHOW_VERSION();
    static int64_t& SHOW_VERSION_NUM();
};
