#pragma once
// Encodes a message body straight from the members of generated messages, through each
// class's own encoder (or its class table when it has none). The body is written back to
// front into one reused buffer: fields in reverse order, each value before its key, and a
// nested body before its length, so the length of a nested message is known when it is
// written and no byte is ever moved. The bytes are those of the slot-by-slot writer: same
// fields, same order, same defaults left out.
#include <cstddef>
#include <cstdint>

class ProtoMessage;

class ProtoEncoder {
public:
    /// Nesting depth past which encoding fails (a list that holds its own parent).
    static constexpr int MAX_DEPTH = 100;

    ProtoEncoder() = default;
    ProtoEncoder(const ProtoEncoder&) = delete;
    ProtoEncoder& operator=(const ProtoEncoder&) = delete;
    ~ProtoEncoder();

    /// Encodes the body of `msg`, replacing what was held; `depth` is the nesting level of
    /// `msg` (0 at the top). Throws std::length_error past the nesting limit or beyond
    /// 2147483647 bytes. A message without a class table encodes to nothing.
    void encode(ProtoMessage& msg, int depth = 0);
    /// The body of the last encode.
    const uint8_t* data() const { return m_cur; }
    size_t size() const { return static_cast<size_t>(m_end - m_cur); }

private:
    friend class ProtoCodec;

    uint8_t* message(ProtoMessage& msg, uint8_t* cur, int depth);
    uint8_t* nested(ProtoMessage& msg, uint8_t* cur, uint64_t field, int depth);
    uint8_t* reserve(uint8_t* cur, size_t n) { return static_cast<size_t>(cur - m_begin) >= n ? cur : grow(cur, n); }
    uint8_t* grow(uint8_t* cur, size_t n);

    uint8_t* m_begin = nullptr;
    uint8_t* m_cur = nullptr;
    uint8_t* m_end = nullptr;
};
