/*
 * Writes a message body from the end of a buffer towards its start, so the length of a nested body
 * is known by the time its prefix is written. encode() starts at m_end and message() either calls
 * the class's own encoder or walks the plan's steps in reverse, coming back through nested() for
 * message fields. The write position is passed along and returned by every step, because reserve()
 * may move the data to a larger block; only encode() stores it in m_cur.
 */
#include "protocol/runtime/ProtoEncoder.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/runtime/ProtoClassPlan.h"
#include "protocol/runtime/ProtoCodec.h"
#include "protocol/runtime/ProtoListBase.h"
#include "protocol/runtime/ProtoMessage.h"
#include "protocol/runtime/ProtoRefBase.h"

namespace {

// A 64-bit varint takes at most 10 bytes, 7 bits in each.
constexpr size_t kVarintRoom = 10;
constexpr size_t kKeyVarintRoom = ProtoCodec::kKeyVarintRoom;

using protowire::putBlock;
using protowire::putKey;
using protowire::putVarint;

// Member k of a step (adjacent members of one type).
template <class T>
const T& at(const char* base, const ProtoClassPlan::Step& f, uint32_t k = 0) {
    // Stepping by sizeof(T) is valid because the plan joins only members that lie side by side:
    // for int32 members from offset 8, k = 2 reads offset 16. T must match the step's type code.
    return *reinterpret_cast<const T*>(base + f.offset + k * sizeof(T));
}

}  // namespace

ProtoEncoder::~ProtoEncoder() { delete[] m_begin; }

// Starting at m_end overwrites the body of an earlier call, so one encoder can reuse its block.
void ProtoEncoder::encode(ProtoMessage& msg, int depth) {
    msg.m_slot_phase = ProtoMessage::SlotPhase::Bound;
    m_cur = message(msg, m_end, depth);
    // The exact limit is checked here, since grow() sees only worst-case reservations and a block
    // may already be larger. Resetting m_cur keeps the oversized body from standing as the result.
    if (size() > static_cast<size_t>(INT32_MAX)) {
        m_cur = m_end;
        throw std::length_error("message body exceeds 2147483647 bytes");
    }
}

// The written bytes sit at the end of the block, so they are copied to the end of the new one.
// Pointers into the old block die here, while distances from m_end stay the same; callers must go
// on from the returned pointer.
uint8_t* ProtoEncoder::grow(uint8_t* cur, size_t n) {
    const size_t used = static_cast<size_t>(m_end - cur);
    const size_t cap = static_cast<size_t>(m_end - m_begin);
    if (used + n > static_cast<size_t>(INT32_MAX) + kKeyVarintRoom)
        throw std::length_error("message body exceeds 2147483647 bytes");
    // Doubling keeps repeated growth cheap. A first request for 20 bytes gives 4096; with 4090 of
    // 4096 used, 20 more give 8192, but 10000 more give 15114.
    const size_t newCap = std::max({cap * 2, used + n + 1024, size_t{4096}});
    uint8_t* block = new uint8_t[newCap];
    uint8_t* newEnd = block + newCap;
    if (used) std::memcpy(newEnd - used, cur, used);
    delete[] m_begin;
    m_begin = block;
    m_end = newEnd;
    return newEnd - used;
}

// Writes the body first, then its length, then the key, so that they read in the opposite order.
uint8_t* ProtoEncoder::nested(ProtoMessage& msg, uint8_t* cur, uint64_t field, int depth) {
    // This also ends the recursion for a message that contains itself.
    if (depth >= MAX_DEPTH) throw std::length_error("message nesting deeper than 100 levels");
    // Kept as a distance from m_end because a pointer would not survive grow(). With 30 bytes
    // before and 42 after, the length is 12, and for field 3 the key byte is 0x1A.
    const size_t before = static_cast<size_t>(m_end - cur);
    cur = message(msg, cur, depth + 1);
    const size_t len = static_cast<size_t>(m_end - cur) - before;
    // An empty body gets no key either, for a list element as well as a single member.
    if (len == 0) return cur;
    cur = reserve(cur, kKeyVarintRoom);
    cur = putVarint(cur, len);
    return putKey(cur, field, 2);
}

// Steps, the fields within a step and list elements are all taken last to first, so the finished
// body has them in ascending order. A message without class info writes nothing.
uint8_t* ProtoEncoder::message(ProtoMessage& msg, uint8_t* cur, int depth) {
    const ProtoClassInfo* info = msg.classInfo();
    if (!info) return cur;
    if (info->encode) return info->encode(msg, *this, cur, depth);
    const ProtoClassPlan& plan = ProtoClassPlan::of(info);
    const ProtoClassPlan::Step* const first = plan.steps.get();
    const char* const base = reinterpret_cast<const char*>(&msg);
    for (const ProtoClassPlan::Step* st = first + plan.step_count; st-- != first;) {
        const ProtoClassPlan::Step f = *st;
        const uint64_t field = f.field;
        switch (f.type) {
            case 1:
                // The put functions check no bounds, so room for the whole step is taken
                // beforehand at its worst case, even if zeros are then skipped.
                cur = reserve(cur, f.count * kKeyVarintRoom);
                // Sign extension makes a negative int32 take 10 bytes, the same as the int64 of
                // that value; case 3 extends with zeros and needs at most 5.
                for (uint32_t k = f.count; k-- > 0;)
                    if (const int32_t v = at<int32_t>(base, f, k))
                        cur = putKey(putVarint(cur, static_cast<uint64_t>(static_cast<int64_t>(v))), field + k, 0);
                break;
            case 2:
                cur = reserve(cur, f.count * kKeyVarintRoom);
                for (uint32_t k = f.count; k-- > 0;)
                    if (const int64_t v = at<int64_t>(base, f, k)) cur = putKey(putVarint(cur, static_cast<uint64_t>(v)), field + k, 0);
                break;
            case 3:
                cur = reserve(cur, f.count * kKeyVarintRoom);
                for (uint32_t k = f.count; k-- > 0;)
                    if (const uint32_t v = at<uint32_t>(base, f, k)) cur = putKey(putVarint(cur, v), field + k, 0);
                break;
            case 4:
                cur = reserve(cur, f.count * kKeyVarintRoom);
                for (uint32_t k = f.count; k-- > 0;)
                    if (const uint64_t v = at<uint64_t>(base, f, k)) cur = putKey(putVarint(cur, v), field + k, 0);
                break;
            case 10:
                cur = reserve(cur, f.count * kKeyVarintRoom);
                for (uint32_t k = f.count; k-- > 0;)
                    if (at<bool>(base, f, k)) cur = putKey(putVarint(cur, 1), field + k, 0);
                break;
            case 5:
                // No test for 0 here: single floats and doubles are always written, which is why
                // the plan clears can_encode_empty for them. Only the key is a varint, hence the
                // smaller room.
                cur = reserve(cur, f.count * (4 + kVarintRoom));
                for (uint32_t k = f.count; k-- > 0;) cur = putKey(putBlock(cur, &at<float>(base, f, k), 4), field + k, 5);
                break;
            case 6:
                cur = reserve(cur, f.count * (8 + kVarintRoom));
                for (uint32_t k = f.count; k-- > 0;) cur = putKey(putBlock(cur, &at<double>(base, f, k), 8), field + k, 1);
                break;
            case 7: {
                const std::string& s = at<std::string>(base, f);
                if (s.empty()) break;
                cur = reserve(cur, s.size() + kKeyVarintRoom);
                // Text "abc" in field 2 comes out as 12 03 61 62 63.
                cur = putKey(putVarint(putBlock(cur, s.data(), s.size()), s.size()), field, 2);
                break;
            }
            case 9: {
                const ProtoBytes& b = at<ProtoBytes>(base, f);
                if (b.empty()) break;
                cur = reserve(cur, b.size() + kKeyVarintRoom);
                cur = putKey(putVarint(putBlock(cur, b.data(), b.size()), b.size()), field, 2);
                break;
            }
            case 8:
                // A nested member is always there and often untouched: one that surely
                // encodes to nothing is passed over without walking it.
                if (ProtoMessage* m = at<ProtoRefBase>(base, f).getBase()) {
                    const ProtoClassInfo* ni = m->classInfo();
                    // can_encode_empty must be asked first: a nested class with a float writes
                    // bytes even when untouched, so holding defaults is no reason to skip it.
                    if (!ni || !ProtoClassPlan::of(ni).can_encode_empty || !m->holds_defaults()) cur = nested(*m, cur, field, depth);
                }
                break;
            case 108: {
                const auto& items = at<ProtoListBase>(base, f).items();
                // Null elements are passed over.
                for (size_t k = items.size(); k-- > 0;)
                    if (ProtoMessage* m = items[k].get()) cur = nested(*m, cur, field, depth);
                break;
            }
            // In number lists zeros are written too, since leaving one out would shift the
            // elements after it. Each element carries its own key.
            case 101: {
                const auto& l = at<std::vector<int32_t>>(base, f);
                cur = reserve(cur, l.size() * kKeyVarintRoom);
                for (size_t k = l.size(); k-- > 0;)
                    cur = putKey(putVarint(cur, static_cast<uint64_t>(static_cast<int64_t>(l[k]))), field, 0);
                break;
            }
            case 102: {
                const auto& l = at<std::vector<int64_t>>(base, f);
                cur = reserve(cur, l.size() * kKeyVarintRoom);
                for (size_t k = l.size(); k-- > 0;) cur = putKey(putVarint(cur, static_cast<uint64_t>(l[k])), field, 0);
                break;
            }
            case 103: {
                const auto& l = at<std::vector<uint32_t>>(base, f);
                cur = reserve(cur, l.size() * kKeyVarintRoom);
                for (size_t k = l.size(); k-- > 0;) cur = putKey(putVarint(cur, l[k]), field, 0);
                break;
            }
            case 104: {
                const auto& l = at<std::vector<uint64_t>>(base, f);
                cur = reserve(cur, l.size() * kKeyVarintRoom);
                for (size_t k = l.size(); k-- > 0;) cur = putKey(putVarint(cur, l[k]), field, 0);
                break;
            }
            case 110: {
                const auto& l = at<std::vector<bool>>(base, f);
                cur = reserve(cur, l.size() * kKeyVarintRoom);
                // std::vector<bool> packs its elements, so they are read as values and never
                // through an address.
                for (size_t k = l.size(); k-- > 0;) cur = putKey(putVarint(cur, l[k] ? 1 : 0), field, 0);
                break;
            }
            case 105: {
                const auto& l = at<std::vector<float>>(base, f);
                cur = reserve(cur, l.size() * (4 + kVarintRoom));
                for (size_t k = l.size(); k-- > 0;) cur = putKey(putBlock(cur, &l[k], 4), field, 5);
                break;
            }
            case 106: {
                const auto& l = at<std::vector<double>>(base, f);
                cur = reserve(cur, l.size() * (8 + kVarintRoom));
                for (size_t k = l.size(); k-- > 0;) cur = putKey(putBlock(cur, &l[k], 8), field, 1);
                break;
            }
            case 107: {
                const auto& l = at<std::vector<std::string>>(base, f);
                // Room is taken per element because sizes differ. An empty text is still written
                // to hold its place: in field 4 it is 22 00.
                for (size_t k = l.size(); k-- > 0;) {
                    cur = reserve(cur, l[k].size() + kKeyVarintRoom);
                    cur = putKey(putVarint(putBlock(cur, l[k].data(), l[k].size()), l[k].size()), field, 2);
                }
                break;
            }
            case 109: {
                const auto& l = at<std::vector<ProtoBytes>>(base, f);
                for (size_t k = l.size(); k-- > 0;) {
                    cur = reserve(cur, l[k].size() + kKeyVarintRoom);
                    cur = putKey(putVarint(putBlock(cur, l[k].data(), l[k].size()), l[k].size()), field, 2);
                }
                break;
            }
            // A type code not listed above, such as the plan's 0, writes nothing.
            default: break;
        }
    }
    return cur;
}
