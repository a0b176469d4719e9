/*
 * Decides whether an actor may do something by combining sixteen independent slot words with the
 * owner's state. Setting a slot stores its abilities and an absolute end time, and getCanDoAction
 * compares that with the current game time, so a slot expires on reading, with no timer to run.
 * Slot numbers pass validSlot before they index the array.
 */
#include "actors/ActionControl.h"

#include <string>

#include "actors/ThingPlayer.h"
#include "engine/Debug.h"
#include "engine/Time.h"

namespace {
bool validSlot(int32_t slot, const char* op) {
    if (slot >= 0 && slot < ActionControl::STATE_LEN) return true;
    engine::Debug::logError(std::string("ActionControl.") + op + ": slot " + std::to_string(slot) +
                            " is outside 0-15");
    return false;
}
}  // namespace

ActionControl::ActionControl(const std::shared_ptr<ThingPlayer>& owner) : owner_(owner) {
    for (auto& s : states) {
        s = std::make_shared<ActionState>();
        // 94 is 64+16+8+4+2: bit 0 is clear, so a fresh slot refuses nothing.
        s->value = FRESH_VALUE;
    }
}

void ActionControl::setActionState(int32_t slot, bool canMove, bool canFight, bool canRush, bool canJump,
                                   bool canChangeAction, bool canJoyMove, bool noMoveSpeed, float liftTime) {
    if (!validSlot(slot, "setActionState")) return;
    ActionState& s = *states[static_cast<size_t>(slot)];
    // At game time 10, a liftTime of 0.5 ends at 10.5, while -1 is stored as it is.
    s.endTime = liftTime == -1 ? -1.0f : engine::Time::time() + liftTime;
    s.setState(0, true);
    s.setState(1, canMove);
    s.setState(3, canFight);
    s.setState(4, canRush);
    s.setState(2, canJump);
    s.setState(5, canChangeAction);
    s.setState(6, canJoyMove);
    s.setState(7, noMoveSpeed);
}

void ActionControl::disableActionState(int32_t slot) {
    if (validSlot(slot, "disableActionState")) states[static_cast<size_t>(slot)]->setState(0, false);
}

bool ActionControl::isDoingAction(int32_t slot) const {
    return validSlot(slot, "isDoingAction") && states[static_cast<size_t>(slot)]->getState(0);
}

bool ActionControl::getCanDoAction(int32_t bit) const {
    if (bit < 0 || bit > ActionState::MAX_BIT) {
        engine::Debug::logError("ActionControl.getCanDoAction: bit " + std::to_string(bit) + " is outside 0-7");
        return false;
    }
    // Without a living owner object the death check is skipped and the slots alone decide.
    if (auto p = owner_.lock())
        if (p->data() && p->data()->isDead()) return false;
    const float now = engine::Time::time();
    for (const auto& s : states) {
        bool counts = s->endTime == -1 || s->endTime > now;
        // One refusing slot is enough. Asking for bit 0 is never refused here, since an active
        // slot has it.
        if (counts && s->getState(0) && !s->getState(bit)) return false;
    }
    return true;
}
