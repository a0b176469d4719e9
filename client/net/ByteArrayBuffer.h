#pragma once
// The reassembly buffer of one connection: received bytes in, whole length-prefixed packets
// out. On the wire a packet is a little-endian int32 length L followed by L bytes.
//
// Consumed bytes are dropped from the front after every split, so a stream of packets costs
// linear time and the buffer holds at most one partial packet. A length field that cannot
// belong to a packet (negative, 1 to 11, or above the cap) marks the stream corrupt: the
// buffer is cleared and the owner reports the failure; nothing of that stream is cut after.
// Zero length fields at the start of a split are dropped; inside a run each is an empty packet.
//
// The packets of one split are copied out together: neighbours lying within SHARED_RUN_BYTES
// share one array, so a poll of many small packets costs one allocation, not one each.
#include <cstdint>
#include <span>
#include <vector>

#include "net/ByteSlice.h"

class ByteArrayBuffer {
public:
    /// Bytes of a packet's own head (unused word, message id, error code).
    static constexpr int32_t HEAD_SIZE = 12;
    /// Packets cut by one split that lie within this many bytes share one array; a longer
    /// packet gets its own, so a packet kept by a listener holds at most this much besides itself.
    static constexpr size_t SHARED_RUN_BYTES = 8192;

    /// Appends received bytes and reads a pending length field when none is read yet.
    void pushByteArray(std::span<const uint8_t> ba);
    /// Reads a length field at `position` when 4 bytes are there; true when one was read.
    bool readLength(const std::vector<uint8_t>& ba, size_t position);
    /// Cuts every whole packet; appends them to `out` in order and returns how many.
    size_t split(std::vector<ByteSlice>& out);
    /// Drops the buffer and the pending length.
    void clear();

    /// Largest length field accepted; the default is NetSettings::maxPacketBytes.
    int32_t maxLength;
    /// Set when a length field was rejected; cleared by clear().
    bool corrupt = false;

    std::vector<uint8_t> buffer;
    int32_t length = 0;
    size_t afterLength = 0;

    ByteArrayBuffer();

private:
    enum class Field { Missing, Read, Damaged };
    struct Cut {
        size_t offset;
        size_t length;  // 0: an empty packet
    };
    /// Reads a length field at `position` like readLength, leaving a damaged one to the caller.
    Field takeLength(const std::vector<uint8_t>& ba, size_t position);
    /// Copies the packets of cuts_ out of the buffer, in order.
    void emitCuts(std::vector<ByteSlice>& out);
    void compact();

    std::vector<Cut> cuts_;
};
