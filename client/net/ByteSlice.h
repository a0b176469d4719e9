#pragma once
// A shared, read-only byte array or a range of one. Received packets, packet bodies and the
// body handed to the scripts share the array the packets were cut into instead of copying
// it again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class ByteSlice {
public:
    ByteSlice() = default;
    /// A new array holding a copy of the bytes (one allocation).
    static ByteSlice copyOf(const uint8_t* p, size_t n) {
        ByteSlice s;
        if (n == 0) return s;
        auto a = std::make_shared_for_overwrite<uint8_t[]>(n);
        std::memcpy(a.get(), p, n);
        s.data_ = a.get();
        s.size_ = n;
        s.owner_ = std::move(a);
        return s;
    }
    static ByteSlice copyOf(std::span<const uint8_t> b) { return copyOf(b.data(), b.size()); }
    /// Shares an existing array.
    static ByteSlice share(std::shared_ptr<const uint8_t[]> owner, size_t n) {
        ByteSlice s;
        s.data_ = owner.get();
        s.size_ = n;
        s.owner_ = std::move(owner);
        return s;
    }
    /// The range [offset, offset + n) of `whole`, sharing its array; cut to what exists.
    ByteSlice(const ByteSlice& whole, size_t offset, size_t n) {
        if (offset >= whole.size_) return;
        owner_ = whole.owner_;
        data_ = whole.data_ + offset;
        size_ = n < whole.size_ - offset ? n : whole.size_ - offset;
    }
    /// The range [offset, offset + n) of this slice, sharing its array; cut to what exists.
    ByteSlice sub(size_t offset, size_t n) const { return ByteSlice(*this, offset, n); }
    /// Drops the first n bytes (all when fewer remain); the array stays shared.
    void dropFront(size_t n) {
        if (n > size_) n = size_;
        data_ += n;
        size_ -= n;
    }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<const uint8_t> span() const { return {data_, size_}; }
    std::string_view view() const { return {reinterpret_cast<const char*>(data_), size_}; }
    std::vector<uint8_t> toVector() const { return std::vector<uint8_t>(data_, data_ + size_); }

private:
    std::shared_ptr<const uint8_t[]> owner_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};
