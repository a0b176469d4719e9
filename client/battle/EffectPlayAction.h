#pragma once
// The optional action object of an effect play: told of the model's animation events, of
// the play's end and of a flight's arrival. This base does nothing; nothing makes one yet.
#include <cstdint>
#include <string>

class EffectPlayAction {
public:
    explicit EffectPlayAction(std::string effectId) : effectId(std::move(effectId)) {}
    virtual ~EffectPlayAction() = default;

    int32_t sceneId = 0;
    int64_t fightId = 0;
    int64_t roleId = 0;
    std::string effectId;

    virtual void OnIntoAnimation() {}
    virtual void OnAttack() {}
    virtual void OnfukongAnimation() {}
    virtual void OnExitAnimation() {}
    virtual void OnDispose() {}
    virtual void OnMoveToTarget(int64_t) {}
    virtual void clean() {}
};
