#pragma once
// The type codes of a message field slot: the base type, plus REPEATED for a list.
#include <cstdint>
#include <vector>

/// Raw bytes of a bytes field; empty means unset.
using ProtoBytes = std::vector<uint8_t>;

struct ProtoFieldType {
    static constexpr uint64_t NONE = 0;
    static constexpr uint64_t INT32 = 1;
    static constexpr uint64_t INT64 = 2;
    static constexpr uint64_t UINT32 = 3;
    static constexpr uint64_t UINT64 = 4;
    static constexpr uint64_t FLOAT = 5;
    static constexpr uint64_t DOUBLE = 6;
    static constexpr uint64_t STRING = 7;
    static constexpr uint64_t MESSAGE = 8;
    static constexpr uint64_t BYTES = 9;
    static constexpr uint64_t BOOL = 10;
    static constexpr uint64_t REPEATED = 100;

    /// The code modulo 100.
    static constexpr uint64_t base(uint64_t code) { return code % 100; }
    /// True for codes 100 to 199.
    static constexpr bool isArray(uint64_t code) { return code / 100 == 1; }
    /// The wire type a value of this base type travels with, or -1 for a base type outside 1..10.
    static constexpr int wireType(uint64_t baseCode) {
        switch (baseCode) {
            case INT32: case INT64: case UINT32: case UINT64: case BOOL: return 0;
            case FLOAT: return 5;
            case DOUBLE: return 1;
            case STRING: case MESSAGE: case BYTES: return 2;
            default: return -1;
        }
    }
};
