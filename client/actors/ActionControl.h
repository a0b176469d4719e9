#pragma once
// The 16 timed action slots of a fighting actor and the ability question asked of them: a
// slot counts while it has no end time or its end (game time) is still ahead, and a counting
// active slot without the asked ability bit refuses it. An expired slot still reads as
// active until it is disabled or set again.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/ActionState.h"

class ThingPlayer;

class ActionControl {
public:
    static constexpr int32_t STATE_LEN = 16;
    /// A fresh slot: inactive, may move, jump, fight, rush and move by joystick.
    static constexpr int32_t FRESH_VALUE = 94;

    explicit ActionControl(const std::shared_ptr<ThingPlayer>& owner = nullptr);

    std::array<std::shared_ptr<ActionState>, STATE_LEN> states;

    /// Activates the slot with these abilities (note the order, not the bit order); `liftTime`
    /// seconds of game time, -1 for no end. A slot outside 0-15 is refused and logged.
    void setActionState(int32_t slot, bool canMove, bool canFight, bool canRush, bool canJump,
                        bool canChangeAction, bool canJoyMove, bool noMoveSpeed, float liftTime);
    /// Clears the slot's active bit (abilities and end time stay).
    void disableActionState(int32_t slot);
    /// The slot's active bit; the end time is not consulted.
    bool isDoingAction(int32_t slot) const;
    /// False for a dead owner, and while a counting active slot lacks the bit.
    bool getCanDoAction(int32_t bit) const;
    /// Forgets the owner.
    void clean() { owner_.reset(); }

private:
    std::weak_ptr<ThingPlayer> owner_;
};
