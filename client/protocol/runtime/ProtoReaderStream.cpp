/*
 * Decodes varints, fixed-width values, text and byte blocks by moving m_read_count towards
 * m_write_count over an array the reader does not own. One of the setters must point it at the
 * bytes first, and the array has to outlive the reader. Length-prefixed reads share one pattern:
 * take the varint, treat a result below 1 as empty, cut it to readable_bytes(), then advance. Text
 * is additionally repaired into valid UTF-8 while it is copied out.
 */
#include "protocol/runtime/ProtoReaderStream.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "protocol/runtime/ProtoDecodeError.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"

namespace {

// Length of the valid UTF-8 prefix of [p, p + n).
size_t validUtf8Prefix(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Tests eight bytes at once: if no byte has its top bit set, all are ASCII and can be
        // skipped. Otherwise the byte-wise checks below handle just the next character.
        if (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if ((w & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t need = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        // The narrowed second-byte ranges reject overlong forms (E0, F0), surrogates (ED) and code
        // points above U+10FFFF (F4). Lead bytes C0, C1, F5 and up, and stray continuation bytes,
        // match no branch.
        if (b >= 0xC2 && b <= 0xDF) need = 1;
        else if (b == 0xE0) { need = 2; lo = 0xA0; }
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) need = 2;
        else if (b == 0xED) { need = 2; hi = 0x9F; }
        else if (b == 0xF0) { need = 3; lo = 0x90; }
        else if (b >= 0xF1 && b <= 0xF3) need = 3;
        else if (b == 0xF4) { need = 3; hi = 0x8F; }
        else return i;
        // The last byte of the sequence sits at i + need, so it must be below n; a character cut
        // off at the end is not part of the valid prefix.
        if (i + need >= n) return i;
        if (p[i + 1] < lo || p[i + 1] > hi) return i;
        for (size_t k = 2; k <= need; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return i;
        i += need + 1;
    }
    return n;
}

}  // namespace

// Appends UTF-8 text, replacing each maximal invalid subsequence by U+FFFD.
void ProtoReaderStream::append_utf8(std::string& out, const uint8_t* p, size_t n) {
    size_t i = 0;
    size_t runStart = 0;
    // Valid bytes are not copied one by one: they collect from runStart and are appended in one go
    // when a bad sequence or the end is reached.
    auto flushRun = [&](size_t end) {
        if (end > runStart) out.append(reinterpret_cast<const char*>(p + runStart), end - runStart);
    };
    while (i < n) {
        const uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t need = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) need = 1;
        else if (b == 0xE0) { need = 2; lo = 0xA0; }
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) need = 2;
        else if (b == 0xED) { need = 2; hi = 0x9F; }
        else if (b == 0xF0) { need = 3; lo = 0x90; }
        else if (b >= 0xF1 && b <= 0xF3) need = 3;
        else if (b == 0xF4) { need = 3; hi = 0x8F; }
        // j stops at the first byte that does not fit, which is then examined afresh as a possible
        // lead byte. For E2 82 41, j ends at index 2, so the two bytes E2 82 become one U+FFFD and
        // the 41 is kept as 'A'.
        size_t j = i + 1;
        bool ok = need > 0;
        for (size_t k = 0; ok && k < need; ++k, ++j) {
            if (j >= n) { ok = false; break; }
            const uint8_t c = p[j];
            const uint8_t l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
            if (c < l || c > h) { ok = false; break; }
        }
        if (ok) {
            i = j;
            continue;
        }
        flushRun(i);
        out.append("\xEF\xBF\xBD");
        i = std::max(j, i + 1);
        runStart = i;
    }
    flushRun(n);
}

void ProtoReaderStream::assign_utf8(std::string& out, const uint8_t* p, size_t n) {
    const size_t valid = validUtf8Prefix(p, n);
    out.assign(reinterpret_cast<const char*>(p), valid);
    // The prefix ends on a character boundary, so the slower repairing pass can start there
    // without context. Fully valid text takes just the single copy above.
    if (valid < n) append_utf8(out, p + valid, n - valid);
}

// Offset and length are taken as given, so pass a range inside the parent's array, such as one
// that read_message_byte returned with a non-null pointer. The parent's own position is not
// touched.
ProtoReaderStream::ProtoReaderStream(const ProtoReaderStream& parent, int32_t offset, int32_t length)
    : m_stream(parent.m_stream), m_read_count(offset), m_write_count(offset + length), m_io_buffer(parent.m_io_buffer),
      m_depth(parent.m_depth + 1) {
    // A top-level reader has depth 0, so the hundredth nested level still decodes and the next one
    // throws.
    if (m_depth > MAX_DEPTH) throw ProtoDecodeError("message nesting deeper than 100 levels");
}

void ProtoReaderStream::reset() {
    m_stream = nullptr;
    m_io_buffer = nullptr;
    m_read_count = 0;
    m_write_count = 0;
    m_depth = 0;
}

void ProtoReaderStream::Dispose() { ProtoFactory::Instance()->reader_pool().push(this); }

void ProtoReaderStream::set_stream(const ProtoMemoryStream* stream) {
    set_stream(stream, 0, stream ? static_cast<int64_t>(stream->length()) : 0);
}

void ProtoReaderStream::set_stream(const ProtoMemoryStream* stream, int64_t offset, int64_t length) {
    if (!stream) {
        reset();
        return;
    }
    set_buffer(stream->data(), stream->length(), offset, length);
    // Must follow set_buffer, which clears m_stream.
    m_stream = stream;
}

void ProtoReaderStream::set_buffer(const uint8_t* data, size_t size, int64_t offset, int64_t length) {
    // Positions are kept as int32_t, so a larger array could not be addressed.
    if (size > static_cast<size_t>(INT32_MAX)) throw ProtoDecodeError("body larger than 2147483647 bytes");
    const int64_t sz = static_cast<int64_t>(size);
    offset = std::clamp<int64_t>(offset, 0, sz);
    // Length is capped at the array size before the addition, so a huge value cannot overflow.
    // With size 10, offset 4 and length 100 the sum is 14, which the next clamp cuts to 10. A
    // negative length gives an empty window.
    int64_t end = length < 0 ? offset : offset + std::min(length, sz);
    end = std::clamp<int64_t>(end, offset, sz);
    m_stream = nullptr;
    m_io_buffer = data;
    m_read_count = static_cast<int32_t>(offset);
    m_write_count = static_cast<int32_t>(end);
    m_depth = 0;
}

uint64_t ProtoReaderStream::slowVarint() {
    uint64_t result = 0;
    unsigned shift = 0;
    while (m_read_count < m_write_count) {
        const uint8_t b = m_io_buffer[m_read_count++];
        // Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300. The modulo
        // keeps the shift below 64, as a larger one is undefined; an eleventh byte has shift 70
        // and is ORed in from bit 6.
        result |= static_cast<uint64_t>(b & 0x7F) << (shift % 64);
        shift += 7;
        if (b < 0x80) break;
    }
    return result;
}

float ProtoReaderStream::read_float() {
    uint8_t bytes[4] = {0, 0, 0, 0};
    const int32_t n = std::min<int32_t>(4, readable_bytes());
    if (n > 0) std::memcpy(bytes, m_io_buffer + m_read_count, static_cast<size_t>(n));
    // Advances by what was really there, so a truncated value leaves the reader exactly at its
    // end.
    m_read_count += n;
    float v;
    std::memcpy(&v, bytes, 4);
    return v;
}

double ProtoReaderStream::read_double() {
    uint8_t bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const int32_t n = std::min<int32_t>(8, readable_bytes());
    if (n > 0) std::memcpy(bytes, m_io_buffer + m_read_count, static_cast<size_t>(n));
    m_read_count += n;
    double v;
    std::memcpy(&v, bytes, 8);
    return v;
}

std::string ProtoReaderStream::read_string() {
    std::string s;
    read_string_into(s);
    return s;
}

void ProtoReaderStream::read_string_into(std::string& out) {
    out.clear();
    int32_t len = read_int32();
    // read_int32 keeps the low 32 bits, so a prefix of 2147483648 turns negative and reads as
    // empty; the position then stays just behind the prefix.
    if (len <= 0) return;
    len = std::min(len, readable_bytes());
    assign_utf8(out, m_io_buffer + m_read_count, static_cast<size_t>(len));
    m_read_count += len;
}

const uint8_t* ProtoReaderStream::read_message_byte(int32_t& offset, int32_t& len) {
    len = read_int32();
    if (len <= 0) {
        offset = m_read_count;
        return nullptr;
    }
    len = std::min(len, readable_bytes());
    offset = m_read_count;
    m_read_count += len;
    // Returns the start of the whole array, not of the block: the caller must add offset, or hand
    // offset and len to the nested-reader constructor.
    return m_io_buffer;
}

ProtoBytes ProtoReaderStream::read_array_bytes() {
    int32_t len = read_int32();
    if (len <= 0) return {};
    len = std::min(len, readable_bytes());
    ProtoBytes out(m_io_buffer + m_read_count, m_io_buffer + m_read_count + len);
    m_read_count += len;
    return out;
}

void ProtoReaderStream::skip_bytes(int64_t n) {
    if (n <= 0) return;
    // The minimum is taken in 64 bits before narrowing, so the cast cannot change the value.
    m_read_count += static_cast<int32_t>(std::min<int64_t>(n, readable_bytes()));
}

bool ProtoReaderStream::skip_value(uint32_t wire_type) {
    switch (wire_type) {
        case 0: unserialize_uint64_base128(); return true;
        case 1: skip_bytes(8); return true;
        case 2: {
            const int32_t len = read_int32();
            skip_bytes(len);
            return true;
        }
        case 5: skip_bytes(4); return true;
        // Nothing is consumed here, so the caller has to decide how to go on.
        default: return false;
    }
}
