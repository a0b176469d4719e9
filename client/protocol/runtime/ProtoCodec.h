#pragma once
// The steps that the generated per-class decoders and encoders are made of. Each generated
// class has a decoder (a loop with a switch on the key, the value read inline for every key
// whose wire type fits its field) and an encoder (its fields written back to front with their
// keys as constants); whatever they do not cover inline (a key of another wire type, a packed
// run, an unknown field) goes through the table-driven step of the runtime, so both give the
// same results as the table-driven codec. The byte-level helpers below are shared with it.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "protocol/runtime/ProtoEncoder.h"
#include "protocol/runtime/ProtoListBase.h"
#include "protocol/runtime/ProtoMessage.h"
#include "protocol/runtime/ProtoReaderStream.h"
#include "protocol/runtime/ProtoRefBase.h"

namespace protowire {

inline uint64_t varintSlow(const uint8_t*& p, const uint8_t* end) {
    uint64_t result = 0;
    unsigned shift = 0;
    while (p < end) {
        const uint8_t b = *p++;
        result |= static_cast<uint64_t>(b & 0x7F) << (shift & 63);
        shift += 7;
        if (b < 0x80) break;
    }
    return result;
}

/// A varint of more than one byte with at least ten bytes left: unrolled; an overlong one
/// (an eleventh byte) goes the byte-by-byte way.
inline uint64_t varintLong(const uint8_t*& p, const uint8_t* end) {
    const uint8_t* q = p;
    uint64_t r = q[0] & 0x7Fu;
    for (unsigned i = 1; i < 10; ++i) {
        const uint64_t b = q[i];
        r |= (b & 0x7F) << (7 * i);
        if (b < 0x80) {
            p = q + i + 1;
            return r;
        }
    }
    return varintSlow(p, end);
}

/// A varint within [p, end): a cut one gives the bits read so far, an overlong one folds its
/// extra bits in at shift positions modulo 64.
inline uint64_t varint(const uint8_t*& p, const uint8_t* end) {
    if (p < end && *p < 0x80) return *p++;
    if (end - p >= 10) return varintLong(p, end);
    return varintSlow(p, end);
}

/// A length that reads as 0 or negative (as a signed 32-bit number) gives 0; a longer one is
/// cut to what remains.
inline size_t blockLength(const uint8_t*& p, const uint8_t* end) {
    const int32_t len = static_cast<int32_t>(varint(p, end));
    if (len <= 0) return 0;
    return std::min(static_cast<size_t>(len), static_cast<size_t>(end - p));
}

/// A little-endian fixed value; missing bytes at the end read as 0.
template <class T>
inline T fixed(const uint8_t*& p, const uint8_t* end) {
    T v;
    if (end - p >= static_cast<std::ptrdiff_t>(sizeof(T))) {
        std::memcpy(&v, p, sizeof(T));
        p += sizeof(T);
        return v;
    }
    uint8_t bytes[sizeof(T)] = {};
    const size_t n = static_cast<size_t>(end - p);
    std::memcpy(bytes, p, n);
    p += n;
    std::memcpy(&v, bytes, sizeof(T));
    return v;
}

inline const uint8_t* skipValue(const uint8_t* p, const uint8_t* end, uint32_t wire) {
    switch (wire) {
        case 0: varint(p, end); return p;
        case 1: return p + std::min<size_t>(8, static_cast<size_t>(end - p));
        case 2: {
            const int32_t len = static_cast<int32_t>(varint(p, end));
            return len <= 0 ? p : p + std::min(static_cast<size_t>(len), static_cast<size_t>(end - p));
        }
        case 5: return p + std::min<size_t>(4, static_cast<size_t>(end - p));
        default: return p;  // wire types 3, 4, 6 and 7 carry no value
    }
}

// Back-to-front writers: each takes the first written byte and answers the new one.
inline uint8_t* putVarint(uint8_t* cur, uint64_t v) {
    if (v < 0x80) {
        *--cur = static_cast<uint8_t>(v);
        return cur;
    }
    if (v < 0x4000) {
        cur -= 2;
        cur[0] = static_cast<uint8_t>(v | 0x80);
        cur[1] = static_cast<uint8_t>(v >> 7);
        return cur;
    }
    cur -= (static_cast<unsigned>(std::bit_width(v)) * 72u + 512u) >> 9;  // ceil(bits / 7), 1 to 64 bits
    uint8_t* p = cur;
    while (v >= 0x80) {
        *p++ = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
    }
    *p = static_cast<uint8_t>(v);
    return cur;
}

inline uint8_t* putKey(uint8_t* cur, uint64_t field, uint32_t wire) { return putVarint(cur, (field << 3) | wire); }

/// A key known when compiling.
template <uint64_t Tag>
inline uint8_t* putTag(uint8_t* cur) {
    if constexpr (Tag < 0x80) {
        *--cur = static_cast<uint8_t>(Tag);
        return cur;
    } else if constexpr (Tag < 0x4000) {
        cur -= 2;
        cur[0] = static_cast<uint8_t>(Tag | 0x80);
        cur[1] = static_cast<uint8_t>(Tag >> 7);
        return cur;
    } else {
        return putVarint(cur, Tag);
    }
}

inline uint8_t* putBlock(uint8_t* cur, const void* data, size_t n) {
    cur -= n;
    if (n) std::memcpy(cur, data, n);
    return cur;
}

}  // namespace protowire

class ProtoCodec {
public:
    /// Room for a key and a varint, back to front.
    static constexpr size_t kKeyVarintRoom = 20;

    // ---- decoding ----

    /// Marks the start of a decode of `m` (the slot view is then refreshed on next look).
    static void decoding(ProtoMessage& m) { m.m_slot_phase = ProtoMessage::SlotPhase::Decoded; }

    /// A number or text list met for the first time in a body: emptied, with room for a few
    /// elements when it had none (lists rarely hold just one).
    template <class T>
    static void startList(std::vector<T>& l) {
        l.clear();
        if (l.capacity() == 0) l.reserve(4);
    }
    static void readString(std::string& out, const uint8_t*& p, const uint8_t* end) {
        const size_t len = protowire::blockLength(p, end);
        ProtoReaderStream::assign_utf8(out, p, len);
        p += len;
    }
    static void readBytes(ProtoBytes& out, const uint8_t*& p, const uint8_t* end) {
        const size_t len = protowire::blockLength(p, end);
        out.assign(p, p + len);
        p += len;
    }
    static void appendBytes(std::vector<ProtoBytes>& out, const uint8_t*& p, const uint8_t* end) {
        const size_t len = protowire::blockLength(p, end);
        out.emplace_back(p, p + len);
        p += len;
    }
    /// A single nested field; false when its length is 0, which keeps what the member held.
    static bool readNested(ProtoRefBase& ref, const ProtoClassInfo* nested, const uint8_t*& p, const uint8_t* end, int depth,
                           bool fresh) {
        const size_t len = protowire::blockLength(p, end);
        if (len == 0) return false;
        const uint8_t* sub = p;
        p += len;
        // The member's own instance, held by nobody else, is decoded in place: nothing can
        // tell it from a new instance replacing a reset one.
        ProtoMessage* held = ref.getBase();
        if (held && held->m_info == nested && nested->decode && ref.use_count() == 1 && depth < ProtoReaderStream::MAX_DEPTH)
            nested->decode(*held, sub, p, depth + 1, fresh);
        else
            ProtoMessage::decode_into_ref(ref, nested, sub, p, depth, fresh);
        return true;
    }
    /// One element of a message list; `first` when the body had no element of it before. The
    /// elements of the previous decode are decoded into again in order; one that someone
    /// else holds is reset and let go instead.
    static void readElement(ProtoListBase& list, const ProtoClassInfo* nested, bool first, const uint8_t*& p,
                            const uint8_t* end, int depth) {
        const size_t len = protowire::blockLength(p, end);
        const uint8_t* sub = p;
        p += len;
        if (first) list.m_fill = 0;
        // The next element of the previous decode, held by nobody else, is decoded into again.
        if (list.m_fill < list.m_items.size()) {
            ProtoMessage* e = list.m_items[list.m_fill].get();
            if (e && e->m_info == nested && nested->decode && list.m_items[list.m_fill].use_count() == 1 &&
                depth < ProtoReaderStream::MAX_DEPTH) {
                ++list.m_fill;
                nested->decode(*e, sub, p, depth + 1, true);  // an empty body resets it
                return;
            }
        }
        ProtoMessage::decode_element(list, nested, sub, p, depth);
    }
    /// The field of key `key` by the class table: a key of another wire type than its field's,
    /// a packed run or an unknown field. Answers where reading goes on.
    static const uint8_t* decodeField(ProtoMessage& m, uint64_t key, const uint8_t* p, const uint8_t* end, int depth,
                                      bool fresh, uint64_t* seen) {
        return m.decode_field(key, p, end, depth, fresh, seen);
    }
    /// After the body: a message list field.
    static void finishList(ProtoListBase& list, const ProtoClassInfo* nested, bool seen) {
        if (seen ? list.m_fill != list.m_items.size() || list.m_spare.size() > list.m_clean_spares : !list.m_items.empty() || list.m_spare.size() > list.m_clean_spares)
            ProtoMessage::finish_list(list, nested, seen);
    }
    /// After the body: a single nested field that it did not carry.
    static void absentNested(ProtoRefBase& ref, const ProtoClassInfo* nested, bool fresh) {
        ProtoMessage::absent_nested(ref, nested, fresh);
    }
    /// Whether the nested member holds its defaults (false when unsure).
    static bool nestedDefaults(const ProtoRefBase& ref) {
        const ProtoMessage* n = ref.getBase();
        return n && n->holds_defaults();
    }

    // ---- encoding, back to front ----

    static uint8_t* reserve(ProtoEncoder& e, uint8_t* cur, size_t n) { return e.reserve(cur, n); }

    template <uint64_t Tag>
    static uint8_t* putString(ProtoEncoder& e, uint8_t* cur, const std::string& s) {
        if (s.empty()) return cur;
        cur = e.reserve(cur, s.size() + kKeyVarintRoom);
        return protowire::putTag<Tag>(protowire::putVarint(protowire::putBlock(cur, s.data(), s.size()), s.size()));
    }
    template <uint64_t Tag>
    static uint8_t* putBytes(ProtoEncoder& e, uint8_t* cur, const ProtoBytes& b) {
        if (b.empty()) return cur;
        cur = e.reserve(cur, b.size() + kKeyVarintRoom);
        return protowire::putTag<Tag>(protowire::putVarint(protowire::putBlock(cur, b.data(), b.size()), b.size()));
    }
    /// A single nested member of class `nested`; `mayBeEmpty` when that class can encode to
    /// nothing (it has no float or double field, nor a nested member that has one).
    template <uint64_t Field, bool MayBeEmpty>
    static uint8_t* putNested(ProtoEncoder& e, uint8_t* cur, const ProtoRefBase& ref, int depth, const ProtoClassInfo* nested) {
        ProtoMessage* m = ref.getBase();
        if (!m) return cur;
        // A nested member is always there and often untouched: one that surely encodes to
        // nothing is passed over without walking it.
        const ProtoClassInfo* ni = m->m_info;
        if (ni == nested) {
            if (MayBeEmpty && nested->holds_defaults && nested->holds_defaults(*m)) return cur;
            if (nested->encode) return body<Field>(e, cur, *m, nested, depth);
        } else if (ni && ProtoClassPlan::of(ni).can_encode_empty && m->holds_defaults()) {
            return cur;
        }
        return e.nested(*m, cur, Field, depth);
    }
    template <uint64_t Field>
    static uint8_t* putList(ProtoEncoder& e, uint8_t* cur, const ProtoListBase& list, int depth, const ProtoClassInfo* nested) {
        const auto& items = list.items();
        for (size_t k = items.size(); k-- > 0;) {
            ProtoMessage* m = items[k].get();
            if (!m) continue;
            if (m->m_info == nested && nested->encode) cur = body<Field>(e, cur, *m, nested, depth);
            else cur = e.nested(*m, cur, Field, depth);
        }
        return cur;
    }
    /// Key, length and body of a nested message of a class with its own encoder; nothing when
    /// the body is empty.
    template <uint64_t Field>
    static uint8_t* body(ProtoEncoder& e, uint8_t* cur, const ProtoMessage& m, const ProtoClassInfo* info, int depth) {
        if (depth >= ProtoEncoder::MAX_DEPTH) return e.nested(const_cast<ProtoMessage&>(m), cur, Field, depth);  // fails
        const size_t before = static_cast<size_t>(e.m_end - cur);
        cur = info->encode(m, e, cur, depth + 1);
        const size_t len = static_cast<size_t>(e.m_end - cur) - before;
        if (len == 0) return cur;
        cur = e.reserve(cur, kKeyVarintRoom);
        return protowire::putTag<(Field << 3) | 2>(protowire::putVarint(cur, len));
    }
    /// A list of integers, each element with its key (never packed).
    template <uint64_t Tag, class T>
    static uint8_t* putVarints(ProtoEncoder& e, uint8_t* cur, const std::vector<T>& l) {
        if (l.empty()) return cur;
        cur = e.reserve(cur, l.size() * kKeyVarintRoom);
        for (size_t k = l.size(); k-- > 0;) {
            uint64_t v;
            if constexpr (std::is_same_v<T, bool>) v = l[k] ? 1 : 0;
            else if constexpr (std::is_signed_v<T>) v = static_cast<uint64_t>(static_cast<int64_t>(l[k]));
            else v = l[k];
            cur = protowire::putTag<Tag>(protowire::putVarint(cur, v));
        }
        return cur;
    }
    template <uint64_t Tag, class T>
    static uint8_t* putFixeds(ProtoEncoder& e, uint8_t* cur, const std::vector<T>& l) {
        if (l.empty()) return cur;
        cur = e.reserve(cur, l.size() * (sizeof(T) + kKeyVarintRoom));
        for (size_t k = l.size(); k-- > 0;) cur = protowire::putTag<Tag>(protowire::putBlock(cur, &l[k], sizeof(T)));
        return cur;
    }
    template <uint64_t Tag, class T>
    static uint8_t* putBlocks(ProtoEncoder& e, uint8_t* cur, const std::vector<T>& l) {
        for (size_t k = l.size(); k-- > 0;) {
            cur = e.reserve(cur, l[k].size() + kKeyVarintRoom);
            cur = protowire::putTag<Tag>(protowire::putVarint(protowire::putBlock(cur, l[k].data(), l[k].size()), l[k].size()));
        }
        return cur;
    }
};
