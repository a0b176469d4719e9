#pragma once
// Little-endian reads over mesh-file bytes it does not own. need() checks that a field or a
// group of fields fits the bytes left, failing with std::runtime_error "mpt: truncated
// <what>, at byte N"; the reads after it take the bytes without further checks.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

class MptReader {
public:
    MptReader(const uint8_t* data, size_t size, size_t pos = 0) : data_(data), size_(size), pos_(pos > size ? size : pos) {}

    size_t pos() const { return pos_; }
    int32_t at() const { return static_cast<int32_t>(pos_); }
    size_t remaining() const { return size_ - pos_; }
    /// Fails unless n more bytes are left.
    void need(size_t n, const char* what) const {
        if (remaining() < n) fail(std::string("truncated ") + what, at());
    }
    [[noreturn]] static void fail(const std::string& what, int32_t at) {
        throw std::runtime_error("mpt: " + what + ", at byte " + std::to_string(at));
    }

    int32_t u8() { return data_[pos_++]; }
    int32_t i16() { return take<int16_t>(); }
    int32_t i32() { return take<int32_t>(); }
    float f32() { return take<float>(); }

private:
    template <class T>
    T take() {
        T v;
        std::memcpy(&v, data_ + pos_, sizeof v);
        pos_ += sizeof v;
        return v;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_;
};
