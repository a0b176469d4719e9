#pragma once
// A growable in-memory byte stream with a position: what whole message bodies are encoded
// into and decoded from.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/runtime/ProtoFieldType.h"

class ProtoMemoryStream {
public:
    ProtoMemoryStream() = default;
    /// A stream holding a copy of the bytes, positioned at its start.
    ProtoMemoryStream(const uint8_t* data, size_t size) : m_buffer(data, data + size) {}
    explicit ProtoMemoryStream(ProtoBytes bytes) : m_buffer(std::move(bytes)) {}

    /// Moves the position (beyond the end is allowed; a write there fills the gap with 0).
    void seek(size_t pos) { m_position = pos; }
    size_t position() const { return m_position; }
    size_t length() const { return m_buffer.size(); }
    /// Writes at the position, extending the stream as needed, and moves the position on.
    void write(const uint8_t* data, size_t count);
    /// The underlying bytes (the whole stream).
    const uint8_t* data() const { return m_buffer.data(); }
    const ProtoBytes& buffer() const { return m_buffer; }
    /// A copy of the stream's bytes.
    ProtoBytes toArray() const { return m_buffer; }
    void clear() { m_buffer.clear(); m_position = 0; }

private:
    ProtoBytes m_buffer;
    size_t m_position = 0;
};
