/*
 * Reads and changes single bits of a slot word: clearing bit 3 of 94 masks out 8 and leaves 86.
 */
#include "actors/ActionState.h"

#include <string>

#include "engine/Debug.h"

namespace {
bool validBit(int32_t bit) { return bit >= 0 && bit <= ActionState::MAX_BIT; }
}  // namespace

// The range check comes first, so an invalid bit is never shifted.
bool ActionState::getState(int32_t bit) const { return validBit(bit) && (value & (1 << bit)) != 0; }

void ActionState::setState(int32_t bit, bool flag) {
    if (!validBit(bit)) {
        engine::Debug::logError("ActionState.setState: bit " + std::to_string(bit) + " is outside 0-7");
        return;
    }
    if (getState(bit) == flag) return;
    value = flag ? (value | (1 << bit)) : (value & ~(1 << bit));
}
