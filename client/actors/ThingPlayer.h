#pragma once
// The actor around a data record. So far only what the animation driver, the animation
// event forwarder and the action slots ask of it: its record, its ride state, whether its
// mount is loaded, and the animation event receivers. Callbacks bound to an actor end
// with it (engine::LifetimeOwner).
#include <cstdint>
#include <memory>

#include "actors/ThingData.h"
#include "engine/Delegate.h"
#include "engine/SceneObject.h"

class ThingPlayer : public engine::LifetimeOwner, public std::enable_shared_from_this<ThingPlayer> {
public:
    explicit ThingPlayer(std::shared_ptr<ThingData> record) : data(std::move(record)) {}
    virtual ~ThingPlayer() = default;

    std::shared_ptr<ThingData> data;

    /// 0 not riding, 1 to 4 the ride states of mounted kinds.
    virtual int32_t getRideState() { return 0; }
    virtual bool isMountLoaded() { return false; }
    /// The actor's root object; null until it is made.
    virtual std::shared_ptr<engine::SceneObject> root() const { return nullptr; }

    // Animation events of the model's clips.
    virtual void OnAttack() {}
    virtual void OnIntoAnimation() {}
    virtual void OnfukongAnimation() {}
    virtual void OnExitAnimation() {}
};
