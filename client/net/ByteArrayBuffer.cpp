#include "net/ByteArrayBuffer.h"

#include <cstring>

#include "net/NetSettings.h"

ByteArrayBuffer::ByteArrayBuffer() : maxLength(NetSettings::get().maxPacketBytes) {}

void ByteArrayBuffer::pushByteArray(std::span<const uint8_t> ba) {
    if (corrupt || ba.empty()) return;
    buffer.insert(buffer.end(), ba.begin(), ba.end());
    if (length == 0) readLength(buffer, afterLength);
}

bool ByteArrayBuffer::readLength(const std::vector<uint8_t>& ba, size_t position) {
    if (position + 4 > ba.size()) return false;
    int32_t v;
    std::memcpy(&v, ba.data() + position, 4);
    afterLength = position + 4;
    length = v;
    if (v < 0 || (v > 0 && v < HEAD_SIZE) || v > maxLength) {
        clear();
        corrupt = true;
        return false;
    }
    return true;
}

size_t ByteArrayBuffer::split(std::vector<ByteSlice>& out) {
    size_t cut = 0;
    if (corrupt) return 0;
    while (length > 0 && buffer.size() - afterLength >= static_cast<size_t>(length)) {
        out.push_back(ByteSlice::copyOf(buffer.data() + afterLength, static_cast<size_t>(length)));
        ++cut;
        afterLength += static_cast<size_t>(length);
        length = 0;
        // A zero length inside a run, with data after it, is an empty packet.
        while (readLength(buffer, afterLength) && length == 0 && afterLength < buffer.size()) {
            out.emplace_back();
            ++cut;
        }
        if (corrupt) return cut;
    }
    compact();
    return cut;
}

void ByteArrayBuffer::compact() {
    if (afterLength == 0) return;
    if (afterLength >= buffer.size()) {
        buffer.clear();
    } else {
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(afterLength));
    }
    afterLength = 0;
}

void ByteArrayBuffer::clear() {
    buffer.clear();
    length = 0;
    afterLength = 0;
    corrupt = false;
}
