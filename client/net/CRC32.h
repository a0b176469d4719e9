#pragma once
// The send frame's checksum: the standard CRC-32 (reflected polynomial 0xEDB88320, initial
// value and final exclusive-or 0xFFFFFFFF), table-driven. Besides the byte-wise table the
// routine keeps 15 derived tables and consumes 16 bytes per step (slicing-by-16); on x86-64
// processors with carry-less multiplication, inputs of 64 bytes or more are folded 64 bytes
// per step first. Every path gives the result of the byte-at-a-time form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class CRC32 {
public:
    /// The byte-wise table (256 entries); built on first use.
    static const std::array<uint32_t, 256>& GetCRC32Table();
    /// The CRC-32 of the bytes; 0 for none.
    static uint32_t GetCRC32(std::span<const uint8_t> bytes);
    /// Continues a CRC-32: pass 0 to start, the previous result to chain pieces.
    static uint32_t update(uint32_t crc, const uint8_t* data, size_t len);
};
