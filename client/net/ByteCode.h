#pragma once
// One received packet: an 8-byte head (message id, error code, little-endian) and the body.
// The head is the receiving connection's one head array, overwritten by its next packet, so
// it is valid only while this packet is dispatched. A packet without body carries the
// shared 1024-byte zero array.
#include <array>
#include <cstdint>
#include <memory>

#include "net/ByteSlice.h"

class ByteCode {
public:
    using Head = std::array<uint8_t, 8>;

    ByteCode();
    /// Eight zero bytes.
    static const std::shared_ptr<Head>& baseHead();
    /// 1024 zero bytes.
    static const ByteSlice& baseBody();

    /// The int32 at head byte 0.
    int32_t getTypeId() const;
    /// The int32 at head byte 4, as received.
    int32_t getErrorCode() const;
    const std::shared_ptr<Head>& getHead() const { return _head; }
    void setHead(std::shared_ptr<Head> h) { _head = h ? std::move(h) : baseHead(); }
    const ByteSlice& getBody() const { return _body; }
    void setBody(ByteSlice b) { _body = std::move(b); }
    /// Head length plus body length.
    int32_t getLength() const;

private:
    std::shared_ptr<Head> _head;
    ByteSlice _body;
};
