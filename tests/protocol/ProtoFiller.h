#pragma once
// Fills every member of a message through its class table: single values non-zero, number
// and text lists with zeros and empty texts among other values, every single nested member
// to its full depth and message lists with two filled elements down to a depth limit.
// No message list element comes out empty, so each survives encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/runtime/ProtoMessage.h"

namespace prototest {

// Lists of messages are filled down to this depth; single nested members always, since
// they cannot form a cycle.
inline constexpr int kMaxDepth = 4;

// True when an instance with every message list empty still encodes to some bytes once filled.
inline bool fillsWithoutLists(const ProtoClassInfo* info) {
    for (uint32_t i = 0; i < info->field_count; ++i) {
        const ProtoFieldInfo& f = info->fields[i];
        if (f.type == 8 ? fillsWithoutLists(f.nested) : f.type != 108) return true;
    }
    return false;
}

// A list element at this depth must not come out empty, or the encoder drops it.
inline bool addElementsAt(int depth, const ProtoClassInfo* element) {
    return depth < kMaxDepth || (depth == kMaxDepth && fillsWithoutLists(element));
}

inline std::string text(const char* prefix, int n) { return prefix + std::to_string(n) + "\xE4\xB8\xAD"; }

template <class T>
void setList(ProtoMessage& m, uint32_t i, std::vector<T> v) {
    *m.fieldAs<std::vector<T>>(i) = std::move(v);
}

/// Fills `m` (at nesting depth `depth`); `n` counts the fields filled and seeds the values.
inline void fillOurs(ProtoMessage& m, int depth, int& n) {
    const ProtoClassInfo* info = m.classInfo();
    for (uint32_t i = 0; i < info->field_count; ++i) {
        const ProtoFieldInfo& f = info->fields[i];
        ++n;
        switch (f.type) {
            case 1: *m.fieldAs<int32_t>(i) = -n; break;
            case 2: *m.fieldAs<int64_t>(i) = (int64_t{n} << 33) + 1; break;
            case 3: *m.fieldAs<uint32_t>(i) = 0x80000000u + static_cast<uint32_t>(n); break;
            case 4: *m.fieldAs<uint64_t>(i) = ~0ull - static_cast<uint64_t>(n); break;
            case 5: *m.fieldAs<float>(i) = static_cast<float>(n) + 0.5f; break;
            case 6: *m.fieldAs<double>(i) = n * 1.25; break;
            case 7: *m.fieldAs<std::string>(i) = text("s", n); break;
            case 8: fillOurs(*m.fieldAs<ProtoRefBase>(i)->getBase(), depth + 1, n); break;
            case 9: *m.fieldAs<ProtoBytes>(i) = {0x00, static_cast<uint8_t>(n), 0xFF}; break;
            case 10: *m.fieldAs<bool>(i) = true; break;
            case 101: setList<int32_t>(m, i, {n, -n, 0, 1}); break;
            case 102: setList<int64_t>(m, i, {int64_t{n} << 40, 0, -1}); break;
            case 103: setList<uint32_t>(m, i, {0xFFFFFFFFu, 0, static_cast<uint32_t>(n)}); break;
            case 104: setList<uint64_t>(m, i, {~0ull, 0, static_cast<uint64_t>(n)}); break;
            case 105: setList<float>(m, i, {n + 0.25f, 0.0f, -1.5f}); break;
            case 106: setList<double>(m, i, {n * 0.5, 0.0, -2.25}); break;
            case 107: setList<std::string>(m, i, {text("a", n), "", text("b", n)}); break;
            case 108:
                if (addElementsAt(depth + 1, f.nested))
                    for (int k = 0; k < 2; ++k) {
                        auto e = f.nested->create();
                        fillOurs(*e, depth + 1, n);
                        m.fieldAs<ProtoListBase>(i)->push_back_base(e);
                    }
                break;
            case 109: setList<ProtoBytes>(m, i, {{0x01}, {0x00, static_cast<uint8_t>(n)}}); break;
            case 110: setList<bool>(m, i, {true, false, true}); break;
            default: FAIL() << "type " << f.type << " not covered by the filler";
        }
    }
}

/// Fills a whole message with values derived from `seed`.
inline void fillAll(ProtoMessage& m, int seed = 0) { fillOurs(m, 0, seed); }

}  // namespace prototest
