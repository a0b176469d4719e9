/*
 * Turns a class's field table into the plan that encoding and resetting work from. One pass over
 * the fields builds the zeroing runs, encoding steps and masked words side by side, then copies
 * them into arrays of exact size. Plans of single nested classes are made during that pass, and
 * the finished plan is cached in the class info.
 */
#include "protocol/runtime/ProtoClassPlan.h"

#include <map>
#include <vector>

namespace {

// Answers 0 for text, bytes, messages, lists and code 0, which make() takes as the sign to end a
// zeroing run.
size_t scalarSize(uint64_t code) {
    switch (code) {
        case 1: case 3: return sizeof(int32_t);
        case 5: return sizeof(float);
        case 2: case 4: return sizeof(int64_t);
        case 6: return sizeof(double);
        case 10: return sizeof(bool);
        default: return 0;
    }
}

}  // namespace

const ProtoClassPlan& ProtoClassPlan::make(const ProtoClassInfo* info) {
    static std::vector<std::unique_ptr<ProtoClassPlan>> plans;  // as long-lived as the class tables
    auto plan = std::make_unique<ProtoClassPlan>();
    const uint32_t n = info->field_count;
    plan->field_count = n;
    plan->entries = std::make_unique<Entry[]>(n);
    std::vector<Run> runs;
    std::vector<uint32_t> others;
    std::map<uint32_t, uint64_t> words;
    std::vector<Step> steps;
    std::vector<uint32_t> messageFields;
    uint32_t runEnd = 0;
    bool inRun = false;
    for (uint32_t i = 0; i < n; ++i) {
        const ProtoFieldInfo& f = info->fields[i];
        const uint64_t code = f.type <= 255 ? f.type : 0;
        plan->entries[i] = {f.offset, static_cast<uint8_t>(code), f.nested};
        if (code == 8 || code == 108) messageFields.push_back(i);
        // A single nested member always exists, so one whose class always writes something
        // (a float or double field, directly or further down) makes this class write too.
        // Single nested fields form no cycles, so this recursion ends.
        if (code == 8 && f.nested && !ProtoClassPlan::of(f.nested).can_encode_empty) plan->can_encode_empty = false;
        const size_t size = scalarSize(code);
        // Steps join only at an exact stride: int32 members at 8, 12 and 16 give one step of count
        // 3, while a bool at 20 starts another. 255 is the most the uint8_t count can hold.
        Step* last = steps.empty() ? nullptr : &steps.back();
        if (size != 0 && last && last->type == code && last->count < 255 &&
            last->offset + last->count * size == f.offset && last->field + last->count == i + 1)
            ++last->count;
        else
            steps.push_back({f.offset, i + 1, static_cast<uint8_t>(code), 1, f.nested});
        // A memset must not run over a member that is not a number, so such a field closes the
        // run.
        if (size == 0) {
            if (code != 0) others.push_back(i);
            inRun = false;
            continue;
        }
        if (code == 5 || code == 6) plan->can_encode_empty = false;
        // An int32 at offset 12 covers bytes 4 to 7 of the word at 8, mask 0xFFFFFFFF00000000;
        // members sharing a word merge their masks.
        for (uint32_t b = f.offset; b < f.offset + size; ++b) words[b & ~7u] |= uint64_t{0xFF} << ((b & 7u) * 8);
        const uint32_t end = f.offset + static_cast<uint32_t>(size);
        // Unlike a step, a run may mix types and take in padding: an int32 at 8 and an int64 at 16
        // give offset 8, length 16.
        if (inRun && f.offset >= runEnd) runs.back().length = end - runs.back().offset;
        else runs.push_back({f.offset, static_cast<uint32_t>(size)});
        runEnd = end;
        inRun = true;
    }
    plan->run_count = static_cast<uint32_t>(runs.size());
    plan->zero_runs = std::make_unique<Run[]>(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) plan->zero_runs[i] = runs[i];
    plan->other_count = static_cast<uint32_t>(others.size());
    plan->others = std::make_unique<uint32_t[]>(others.size());
    for (size_t i = 0; i < others.size(); ++i) plan->others[i] = others[i];
    plan->step_count = static_cast<uint32_t>(steps.size());
    plan->steps = std::make_unique<Step[]>(steps.size());
    for (size_t k = 0; k < steps.size(); ++k) plan->steps[k] = steps[k];
    plan->message_field_count = static_cast<uint32_t>(messageFields.size());
    plan->message_fields = std::make_unique<uint32_t[]>(messageFields.size());
    for (size_t k = 0; k < messageFields.size(); ++k) plan->message_fields[k] = messageFields[k];
    plan->word_count = static_cast<uint32_t>(words.size());
    plan->number_words = std::make_unique<MaskWord[]>(words.size());
    size_t w = 0;
    for (const auto& [offset, mask] : words) plan->number_words[w++] = {offset, mask};
    // The class info only borrows the plan; `plans` owns it, and moving the unique_ptr keeps the
    // address.
    info->plan = plan.get();
    plans.push_back(std::move(plan));
    return *info->plan;
}
