#pragma once
// One received packet: an 8-byte head (message id, error code, little-endian) and the body.
// The head is copied out of the receiving connection's head array, so a kept ByteCode
// keeps its own id and code; the body shares the packet's array. A packet without body
// carries the shared 1024-byte zero array. Copies are cheap.
#include <array>
#include <cstdint>

#include "net/ByteSlice.h"

class ByteCode {
public:
    using Head = std::array<uint8_t, 8>;

    ByteCode() : _body(baseBody()) {}
    ByteCode(const Head& head, ByteSlice body) : _head(head), _body(std::move(body)) {}
    /// 1024 zero bytes.
    static const ByteSlice& baseBody();

    /// The int32 at head byte 0.
    int32_t getTypeId() const;
    /// The int32 at head byte 4, as received.
    int32_t getErrorCode() const;
    const Head& getHead() const { return _head; }
    void setHead(const Head& h) { _head = h; }
    const ByteSlice& getBody() const { return _body; }
    void setBody(ByteSlice b) { _body = std::move(b); }
    /// Head length plus body length.
    int32_t getLength() const { return static_cast<int32_t>(_head.size() + _body.size()); }

private:
    Head _head{};
    ByteSlice _body;
};
