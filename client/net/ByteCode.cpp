#include "net/ByteCode.h"

#include <cstring>

ByteCode::ByteCode() : _head(baseHead()), _body(baseBody()) {}

const std::shared_ptr<ByteCode::Head>& ByteCode::baseHead() {
    static const std::shared_ptr<Head> h = std::make_shared<Head>();
    return h;
}

const ByteSlice& ByteCode::baseBody() {
    static const ByteSlice b = [] {
        static const uint8_t zeros[1024] = {};
        return ByteSlice::copyOf(zeros, sizeof zeros);
    }();
    return b;
}

int32_t ByteCode::getTypeId() const {
    int32_t v;
    std::memcpy(&v, _head->data(), 4);
    return v;
}

int32_t ByteCode::getErrorCode() const {
    int32_t v;
    std::memcpy(&v, _head->data() + 4, 4);
    return v;
}

int32_t ByteCode::getLength() const { return static_cast<int32_t>(_head->size() + _body.size()); }
