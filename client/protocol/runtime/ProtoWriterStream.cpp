/*
 * Encodes values into a block borrowed from the factory's block pool, then hands the pending bytes
 * to a stream or another writer. Writers call ensure_space before touching the block, which may
 * swap it for a larger one; positions are therefore kept as indexes, and pointers into the block
 * do not survive that call. set_stream comes before writing, Flush after it, and reset gives the
 * block back.
 */
#include "protocol/runtime/ProtoWriterStream.h"

#include <climits>
#include <cstring>
#include <stdexcept>

#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtoMessage.h"

namespace {
int varintSize(uint64_t v) {
    // Counts 7-bit groups, with at least one for zero: 127 needs 1 byte, 128 needs 2.
    int n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}
}  // namespace

void ProtoWriterStream::reset() {
    m_stream = nullptr;
    if (!m_io_buffer.empty()) ProtoFactory::Instance()->block_pool().push(std::move(m_io_buffer));
    m_io_buffer = ProtoBytes();
    m_read_count = 0;
    m_write_count = 0;
    m_depth = 0;
}

void ProtoWriterStream::Dispose() { ProtoFactory::Instance()->writer_pool().push(this); }

void ProtoWriterStream::set_stream(ProtoMemoryStream* stream) {
    m_stream = stream;
    if (m_stream) m_stream->seek(0);
    m_io_buffer = ProtoFactory::Instance()->block_pool().pop(1024);
    m_read_count = 0;
    m_write_count = 0;
}

void ProtoWriterStream::Flush() {
    if (!m_stream || m_io_buffer.empty() || readable_bytes() <= 0) return;
    m_stream->write(m_io_buffer.data() + m_read_count, static_cast<size_t>(readable_bytes()));
    // Marks the bytes as delivered, so a second Flush without new writes adds nothing.
    m_read_count = m_write_count;
}

void ProtoWriterStream::Flush(ProtoWriterStream& target) {
    if (m_io_buffer.empty() || readable_bytes() <= 0) return;
    // Unlike the stream variant, this leaves m_read_count alone, so calling it again appends the
    // same block again. An empty writer adds not even a zero length.
    target.write_message_byte(m_io_buffer.data(), m_io_buffer.size(), m_read_count, readable_bytes());
}

void ProtoWriterStream::ensure_space(int32_t need_len) {
    const int64_t len = static_cast<int64_t>(m_io_buffer.size());
    const int64_t free = len - m_write_count;
    if (free >= need_len) return;
    // With a 1024-byte block holding 1000 bytes, a need of 100 is 76 short and grows it to 2048; a
    // need of 2100 is 2076 short and grows it to 4096.
    int64_t newLen = len + ((need_len - free) / 1024) * 1024 + 1024;
    if (newLen > INT32_MAX) newLen = INT32_MAX;
    if (newLen - m_write_count < need_len) throw std::length_error("message body exceeds 2147483647 bytes");
    BlockPool& pool = ProtoFactory::Instance()->block_pool();
    ProtoBytes block = pool.pop(static_cast<int32_t>(newLen));
    // The written bytes must be copied before the old block goes back to the pool.
    if (m_write_count > 0) std::memcpy(block.data(), m_io_buffer.data(), static_cast<size_t>(m_write_count));
    pool.push(std::move(m_io_buffer));
    m_io_buffer = std::move(block);
}

void ProtoWriterStream::write_message_byte(const uint8_t* data, size_t data_len, int32_t offset, int32_t count) {
    // An invalid range is not an error: it is written as a zero length, so a key already written
    // still gets its value. A range running past the end is cut to data_len.
    if (!data || offset < 0 || static_cast<size_t>(offset) > data_len) count = 0;
    else if (static_cast<size_t>(offset) + static_cast<size_t>(count < 0 ? 0 : count) > data_len)
        count = static_cast<int32_t>(data_len - static_cast<size_t>(offset));
    if (count < 0) count = 0;
    // The 10 is the longest varint; this check keeps count + 10 from overflowing.
    if (count > INT32_MAX - 10) throw std::length_error("byte block too long");
    ensure_space(count + 10);
    serialize_uint64_base128(static_cast<uint64_t>(count));
    if (count > 0) {
        std::memcpy(m_io_buffer.data() + m_write_count, data + offset, static_cast<size_t>(count));
        m_write_count += count;
    }
}

void ProtoWriterStream::write_float(float v) {
    ensure_space(4);
    std::memcpy(m_io_buffer.data() + m_write_count, &v, 4);  // little-endian host
    m_write_count += 4;
}

void ProtoWriterStream::write_double(double v) {
    ensure_space(8);
    std::memcpy(m_io_buffer.data() + m_write_count, &v, 8);
    m_write_count += 8;
}

void ProtoWriterStream::write_string(std::string_view s) {
    if (s.size() > static_cast<size_t>(INT32_MAX - 10)) throw std::length_error("text too long");
    const int32_t n = static_cast<int32_t>(s.size());
    ensure_space(n + 10);
    serialize_uint64_base128(static_cast<uint64_t>(n));
    if (n > 0) {
        std::memcpy(m_io_buffer.data() + m_write_count, s.data(), s.size());
        m_write_count += n;
    }
}

void ProtoWriterStream::write_raw(const uint8_t* data, size_t count) {
    if (count == 0) return;
    if (count > static_cast<size_t>(INT32_MAX)) throw std::length_error("message body exceeds 2147483647 bytes");
    // Growing may release the current block, so data must not point into this writer's own buffer.
    ensure_space(static_cast<int32_t>(count));
    std::memcpy(m_io_buffer.data() + m_write_count, data, count);
    m_write_count += static_cast<int32_t>(count);
}

void ProtoWriterStream::write_proto_message(uint64_t field, ProtoMessage& msg) {
    if (m_depth >= MAX_DEPTH) throw std::length_error("message nesting deeper than 100 levels");
    // Remembered so that an empty body can take the key back as well.
    const int32_t keyPos = m_write_count;
    write_key(field, 2);
    ensure_space(1);
    // Leaves one byte for the length, enough for bodies up to 127 bytes.
    const int32_t bodyStart = m_write_count + 1;
    m_write_count = bodyStart;
    ++m_depth;
    try {
        msg.Serialize(*this);
    } catch (...) {
        // Restores the nesting level only; bytes written before the exception remain in the block.
        --m_depth;
        throw;
    }
    --m_depth;
    const int32_t bodyLen = m_write_count - bodyStart;
    if (bodyLen == 0) {
        m_write_count = keyPos;
        return;
    }
    // A 300-byte body needs a 2-byte length, so extra is 1: the body moves up by one, AC 02 goes
    // in front of it, and the end becomes bodyStart + 301.
    const int extra = varintSize(static_cast<uint64_t>(bodyLen)) - 1;
    if (extra > 0) {
        ensure_space(extra);
        uint8_t* base = m_io_buffer.data();
        // Source and destination overlap, which memcpy does not allow.
        std::memmove(base + bodyStart + extra, base + bodyStart, static_cast<size_t>(bodyLen));
    }
    // Fetched anew because ensure_space may have replaced the block.
    uint8_t* p = m_io_buffer.data() + bodyStart - 1;
    uint64_t v = static_cast<uint64_t>(bodyLen);
    while (v >= 0x80) {
        *p++ = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
    }
    *p = static_cast<uint8_t>(v);
    m_write_count = bodyStart + extra + bodyLen;
}
