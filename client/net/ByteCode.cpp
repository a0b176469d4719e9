/*
 * Reads the id and error code from the packet's own 8-byte head, and makes the zero-filled body
 * that bodiless packets share.
 */
#include "net/ByteCode.h"

#include <cstring>

const ByteSlice& ByteCode::baseBody() {
    static const ByteSlice b = [] {
        static const uint8_t zeros[1024] = {};
        return ByteSlice::copyOf(zeros, sizeof zeros);
    }();
    return b;
}

int32_t ByteCode::getTypeId() const {
    int32_t v;
    std::memcpy(&v, _head.data(), 4);
    return v;
}

int32_t ByteCode::getErrorCode() const {
    int32_t v;
    std::memcpy(&v, _head.data() + 4, 4);
    return v;
}
