#pragma once
// A read window over a byte array with the primitive readers of the body encoding. Every
// read stays inside the window: a varint cut short gives the bits read so far, a fixed
// value with too few bytes is completed with zeros, and a length is cut to what remains.
// Nested bodies are read in place by a second reader over part of the same array.
#include <cstdint>
#include <string>

#include "protocol/runtime/IObjectInPool.h"
#include "protocol/runtime/ProtoFieldType.h"

class ProtoMemoryStream;

class ProtoReaderStream : public IObjectInPool {
public:
    /// Nesting depth past which decoding fails.
    static constexpr int MAX_DEPTH = 100;

    ProtoReaderStream() = default;
    /// A reader over [offset, offset + length) of the parent's array, one level deeper.
    ProtoReaderStream(const ProtoReaderStream& parent, int32_t offset, int32_t length);

    void reset() override;
    /// Hands the reader back to the factory's reader pool (which resets it).
    void Dispose();
    /// Reads the stream's whole buffer, from 0 to its length.
    void set_stream(const ProtoMemoryStream* stream);
    /// Reads [offset, offset + length) of the stream's buffer, both clamped to it.
    void set_stream(const ProtoMemoryStream* stream, int64_t offset, int64_t length);
    /// Reads [offset, offset + length) of a byte array, both clamped to it.
    void set_buffer(const uint8_t* data, size_t size, int64_t offset, int64_t length);

    int32_t readable_bytes() const { return m_write_count - m_read_count; }
    int32_t position() const { return m_read_count; }
    int depth() const { return m_depth; }
    const uint8_t* buffer() const { return m_io_buffer; }

    /// A key: field number and wire type (its low 3 bits).
    void read_key(uint64_t& flag_index, uint32_t& proto_type) {
        const uint64_t k = unserialize_uint64_base128();
        proto_type = static_cast<uint32_t>(k & 7);
        flag_index = k >> 3;
    }
    uint64_t unserialize_uint64_base128() {
        if (m_read_count < m_write_count) {
            const uint8_t b = m_io_buffer[m_read_count];
            if (b < 0x80) {
                ++m_read_count;
                return b;
            }
        }
        return slowVarint();
    }
    int64_t unserialize_int64_base128() { return static_cast<int64_t>(unserialize_uint64_base128()); }
    int32_t read_int32() { return static_cast<int32_t>(unserialize_uint64_base128()); }
    uint32_t read_uint32() { return static_cast<uint32_t>(unserialize_uint64_base128()); }
    int64_t read_int64() { return unserialize_int64_base128(); }
    uint64_t read_uint64() { return unserialize_uint64_base128(); }
    float read_float();
    double read_double();
    /// A length-prefixed UTF-8 text (invalid bytes become U+FFFD); empty for a length below 1.
    std::string read_string();
    void read_string_into(std::string& out);
    /// The window of a length-prefixed block: null for a length below 1, else the
    /// underlying array with `offset` and `len` (cut to what remains); the position moves past it.
    const uint8_t* read_message_byte(int32_t& offset, int32_t& len);
    /// A new array holding a length-prefixed block, cut to the bytes that remain; empty for
    /// a length below 1.
    ProtoBytes read_array_bytes();
    /// Appends the UTF-8 text of [p, p + n), each maximal invalid subsequence as U+FFFD.
    static void append_utf8(std::string& out, const uint8_t* p, size_t n);
    /// Replaces `out` with the UTF-8 text of [p, p + n), as append_utf8.
    static void assign_utf8(std::string& out, const uint8_t* p, size_t n);
    /// Moves past `n` bytes, or to the end when fewer remain.
    void skip_bytes(int64_t n);
    /// Skips one value of this wire type (0, 1, 2 or 5); false for any other wire type.
    bool skip_value(uint32_t wire_type);

private:
    uint64_t slowVarint();

    const ProtoMemoryStream* m_stream = nullptr;
    int32_t m_read_count = 0;
    int32_t m_write_count = 0;
    const uint8_t* m_io_buffer = nullptr;
    int m_depth = 0;
};
