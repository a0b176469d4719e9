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
    const Field f = takeLength(ba, position);
    if (f == Field::Damaged) {
        clear();
        corrupt = true;
    }
    return f == Field::Read;
}

ByteArrayBuffer::Field ByteArrayBuffer::takeLength(const std::vector<uint8_t>& ba, size_t position) {
    if (position + 4 > ba.size()) return Field::Missing;
    int32_t v;
    std::memcpy(&v, ba.data() + position, 4);
    afterLength = position + 4;
    length = v;
    return v < 0 || (v > 0 && v < HEAD_SIZE) || v > maxLength ? Field::Damaged : Field::Read;
}

size_t ByteArrayBuffer::split(std::vector<ByteSlice>& out) {
    if (corrupt) return 0;
    cuts_.clear();
    Field f = Field::Read;
    // A zero length at the start of a split is no packet: its field is dropped and the next
    // one read, so a whole packet behind it is cut now rather than on the next push.
    while (length == 0 && (f = takeLength(buffer, afterLength)) == Field::Read) {
    }
    while (f != Field::Damaged && length > 0 && buffer.size() - afterLength >= static_cast<size_t>(length)) {
        cuts_.push_back({afterLength, static_cast<size_t>(length)});
        afterLength += static_cast<size_t>(length);
        length = 0;
        // A zero length inside a run, with data after it, is an empty packet.
        while ((f = takeLength(buffer, afterLength)) == Field::Read && length == 0 && afterLength < buffer.size())
            cuts_.push_back({afterLength, 0});
        if (f == Field::Damaged) break;
    }
    emitCuts(out);
    if (f == Field::Damaged) {
        clear();
        corrupt = true;
    } else {
        compact();
    }
    return cuts_.size();
}

void ByteArrayBuffer::emitCuts(std::vector<ByteSlice>& out) {
    const uint8_t* bytes = buffer.data();
    for (size_t i = 0; i < cuts_.size();) {
        if (cuts_[i].length == 0) {
            out.emplace_back();
            ++i;
            continue;
        }
        // The packets from i to j share one array (with the length fields between them).
        const size_t from = cuts_[i].offset;
        size_t j = i + 1;
        while (j < cuts_.size() && cuts_[j].offset + cuts_[j].length - from <= SHARED_RUN_BYTES) ++j;
        while (cuts_[j - 1].length == 0) --j;
        const size_t to = cuts_[j - 1].offset + cuts_[j - 1].length;
        if (j == i + 1) {
            out.push_back(ByteSlice::copyOf(bytes + from, to - from));
        } else {
            const ByteSlice run = ByteSlice::copyOf(bytes + from, to - from);
            for (size_t k = i; k < j; ++k) {
                if (cuts_[k].length == 0)
                    out.emplace_back();
                else
                    out.emplace_back(run, cuts_[k].offset - from, cuts_[k].length);
            }
        }
        i = j;
    }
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
