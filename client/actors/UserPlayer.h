#pragma once
// The actor of every player in the town: collecting, the magic-weapon stand pose, the angry
// check and the riding checks on top of the mounted actor. The record is a `UsData`.
#include <memory>
#include <string>

#include "actors/MountPlayer.h"

class UsData;

class UserPlayer : public MountPlayer {
public:
    using MountPlayer::MountPlayer;

    /// The record as a player record; null for another record.
    std::shared_ptr<UsData> usData() const;

    // ---- overrides, in slot order
    std::string getBodyUrl() override;
    void onDelayInitBody(float dt) override;
    void checkLoadBodyComplete() override;
    void dispose() override;
    void frameScript(float deltaTime) override;
    void PlayDeadEffect(bool showRelive) override;
    void revive() override;

    /// The magic weapon holds its stand pose (again after every load).
    void setFaQiActionStandState();
    /// False only when the worn outfit says `noAngry`.
    bool canAngry();
    /// STATE_COLLECT without abilities or end time; COLLECT plays.
    void startCollectState();
    /// STATE_COLLECT ends; a COLLECT action goes back to STAND.
    void cancelCollectState();

    bool jumpingToMap = false;
    bool bStandStateByFaQiAction = false;

protected:
    /// Applies the record's ride state (the mounted actor's setState(curState, force)).
    void applyRideState(bool force);
    /// Builds the weapons, the mount and the put-ons again.
    void rebuildAttachments();
    /// The loaded magic weapon put-on's object (type 3), or null.
    std::shared_ptr<engine::SceneObject> faQiObject();
};
