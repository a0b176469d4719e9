#pragma once
// Growable output buffer with the primitive writers of the body encoding (base-128
// varints, keys, little-endian fixed values, length-delimited blocks and nested bodies).
//
// A nested message is written in place: key, a one-byte length placeholder, the body,
// then the length is fixed up (the body moved when its length needs more than one byte),
// and everything is rolled back when the body is empty. That gives the same bytes as
// encoding it through a second writer and copying, without a block per nested message.
#include <cstdint>
#include <string_view>

#include "protocol/runtime/IObjectInPool.h"
#include "protocol/runtime/ProtoFieldType.h"

class ProtoMemoryStream;
class ProtoMessage;

class ProtoWriterStream : public IObjectInPool {
public:
    /// Nesting depth past which writing a message fails (a list that holds its own parent).
    static constexpr int MAX_DEPTH = 100;

    ProtoWriterStream() = default;
    /// Drops stream and block, counts to 0.
    void reset() override;
    /// Hands the writer back to the factory's writer pool (which resets it).
    void Dispose();
    /// Attaches to a stream (or none, for a nested writer), seeks it to 0 and takes a fresh
    /// 1024-byte block.
    void set_stream(ProtoMemoryStream* stream);
    /// Copies the pending bytes into the stream at its position.
    void Flush();
    /// Appends the pending bytes to `target` as a varint length and the bytes.
    void Flush(ProtoWriterStream& target);

    int32_t readable_bytes() const { return m_write_count - m_read_count; }
    int32_t writable_bytes() const { return static_cast<int32_t>(m_io_buffer.size()) - m_write_count; }
    /// Grows the block so that `need_len` bytes are free: old size + whole 1024-byte steps.
    void ensure_space(int32_t need_len);

    void write_message_byte(const uint8_t* data, size_t data_len, int32_t offset, int32_t count);
    void serialize_uint64_base128(uint64_t v) {
        ensure_space(10);
        uint8_t* p = m_io_buffer.data() + m_write_count;
        while (v >= 0x80) {
            *p++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *p++ = static_cast<uint8_t>(v);
        m_write_count = static_cast<int32_t>(p - m_io_buffer.data());
    }
    void serialize_int64_base128(int64_t v) { serialize_uint64_base128(static_cast<uint64_t>(v)); }
    void serialize_uint32_base128(uint32_t v) { serialize_uint64_base128(v); }
    void serialize_int32_base128(int32_t v) { serialize_uint64_base128(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void write_key(uint64_t field, uint32_t wire_type) { serialize_uint64_base128((field << 3) | wire_type); }
    void write_int32(int32_t v) { serialize_int32_base128(v); }
    void write_int64(int64_t v) { serialize_int64_base128(v); }
    void write_uint32(uint32_t v) { serialize_uint32_base128(v); }
    void write_uint64(uint64_t v) { serialize_uint64_base128(v); }
    void write_float(float v);
    void write_double(double v);
    /// Varint byte count, then the bytes.
    void write_string(std::string_view s);

    void write_proto_int32(uint64_t field, int32_t v) { write_key(field, 0); serialize_int32_base128(v); }
    void write_proto_int64(uint64_t field, int64_t v) { write_key(field, 0); serialize_int64_base128(v); }
    void write_protoe_uint32(uint64_t field, uint32_t v) { write_key(field, 0); serialize_uint32_base128(v); }
    void write_proto_uint64(uint64_t field, uint64_t v) { write_key(field, 0); serialize_uint64_base128(v); }
    void write_proto_float(uint64_t field, float v) { write_key(field, 5); write_float(v); }
    void write_proto_double(uint64_t field, double v) { write_key(field, 1); write_double(v); }
    void write_proto_string(uint64_t field, std::string_view s) { write_key(field, 2); write_string(s); }
    void write_proto_bytes(uint64_t field, const uint8_t* data, size_t data_len, int32_t offset, int32_t count) {
        write_key(field, 2);
        write_message_byte(data, data_len, offset, count);
    }
    /// Key, length and body of a nested message; nothing at all when its body is empty.
    void write_proto_message(uint64_t field, ProtoMessage& msg);
    /// Appends bytes as they are (an encoded body).
    void write_raw(const uint8_t* data, size_t count);
    /// Nesting level of the message being written (0 at the top).
    int depth() const { return m_depth; }

    /// The current block (its size is the block length).
    const ProtoBytes& buffer() const { return m_io_buffer; }
    int32_t read_count() const { return m_read_count; }
    int32_t write_count() const { return m_write_count; }
    /// The pending bytes.
    std::string_view pending() const {
        return {reinterpret_cast<const char*>(m_io_buffer.data()) + m_read_count, static_cast<size_t>(readable_bytes())};
    }

private:
    ProtoMemoryStream* m_stream = nullptr;
    ProtoBytes m_io_buffer;
    int32_t m_read_count = 0;
    int32_t m_write_count = 0;
    int m_depth = 0;
};
