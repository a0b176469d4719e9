#pragma once
// One 8-byte value of a field slot: the 32-bit views share the first 4 bytes.
#include <cstdint>

union BaseField {
    int32_t _int_val;
    uint32_t _uint_val;
    int64_t _long_val;
    uint64_t _ulong_val;
    float _float_val;
    double _double_val;
};
