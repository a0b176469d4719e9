#pragma once
// One action slot: a bit word (bit 0 active, bits 1 to 7 abilities) with an optional end
// time in game seconds (-1: no end). Also used on its own as a plain bit word.
#include <cstdint>

class ActionState {
public:
    /// Highest bit a slot word carries.
    static constexpr int32_t MAX_BIT = 7;

    int32_t value = 0;
    float endTime = -1;

    /// Whether the bit is set; false for a bit outside 0 to 7.
    bool getState(int32_t bit) const;
    /// Sets or clears the bit; a bit outside 0 to 7 is refused and logged.
    void setState(int32_t bit, bool flag);
    /// Clears the word (the end time stays).
    void reset() { value = 0; }
};
