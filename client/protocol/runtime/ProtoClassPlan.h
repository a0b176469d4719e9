#pragma once
// What the codec needs of one class, derived once from its generated field table: a compact
// entry per field (member offset, type code, nested class) for the encode and decode loops,
// and a reset recipe in which runs of adjacent number members are zeroed by one memset each
// (0 is the default of every number type) and only the other fields are reset one by one.
// For encoding, adjacent number fields of one type (members side by side) form one step, so
// the encoder dispatches once per run instead of once per field. The number members are also covered by masked 8-byte words, so that whether they all
// hold 0 is a few loads (padding between members is masked out).
#include <cstdint>
#include <memory>

#include "protocol/runtime/ProtoClassInfo.h"

struct ProtoClassPlan {
    struct Entry {
        uint32_t offset;               ///< byte offset of the member
        uint8_t type;                  ///< ProtoFieldType code (0 to 110)
        const ProtoClassInfo* nested;  ///< class of a message field or element
    };
    struct Run {
        uint32_t offset;
        uint32_t length;
    };

    /// One encoding step: a field, or `count` adjacent number fields of one type.
    struct Step {
        uint32_t offset;               ///< member of the first field
        uint32_t field;                ///< number of the first field
        uint8_t type;
        uint8_t count;
        const ProtoClassInfo* nested;
    };
    struct MaskWord {
        uint32_t offset;  ///< 8-aligned offset in the object
        uint64_t mask;    ///< the bytes of number members in that word
    };

    uint32_t field_count = 0;
    std::unique_ptr<Entry[]> entries;  ///< one per field, in field order
    uint32_t run_count = 0;
    std::unique_ptr<Run[]> zero_runs;
    uint32_t other_count = 0;
    std::unique_ptr<uint32_t[]> others;  ///< indices of the fields that are not numbers
    uint32_t step_count = 0;
    std::unique_ptr<Step[]> steps;  ///< in field order
    uint32_t message_field_count = 0;
    std::unique_ptr<uint32_t[]> message_fields;  ///< indices of nested and message list fields
    uint32_t word_count = 0;
    std::unique_ptr<MaskWord[]> number_words;
    /// False when a field is written even at its default (a single float or double).
    bool can_encode_empty = true;

    /// The plan of a class, made on first use and kept as long as the class tables.
    static const ProtoClassPlan& of(const ProtoClassInfo* info) { return info->plan ? *info->plan : make(info); }

private:
    static const ProtoClassPlan& make(const ProtoClassInfo* info);
};
