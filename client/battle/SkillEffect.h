#pragma once
// The native played effect: pooled (at most 5 idle) and able to fly, straight or along a
// curve, one segment per target of a through-all effect. A flight runs from the start of
// the play, also while the model is still loading.
#include <memory>
#include <vector>

#include "battle/BaseEffect.h"
#include "engine/Math.h"

class SkillEffect : public BaseEffect {
public:
    static constexpr int32_t maxSkillEffIdleNum = 5;
    /// Seconds of a flight whose row gives none.
    static constexpr float effectMoveToTargetTime = 0.4f;

    using BaseEffect::BaseEffect;

    /// The last idle effect with the record (its play starts), or a new one.
    static std::shared_ptr<SkillEffect> createEff(const Data& record);
    /// Cleans the effect and keeps it idle while fewer than 5 wait; a second return is ignored.
    static void returnEff(const std::shared_ptr<SkillEffect>& effect);
    static std::vector<std::shared_ptr<SkillEffect>>& idleList();

    void initData() override;
    void initEffectPos() override;
    void onEnterFrame(float delta) override;
    void clean() override;

    bool flying() const { return !_bEndMove; }
    int32_t moveType = 0;
    float moveTime = 0;
    float delayMoveTime = 0;
    float moveStartTime = 0;

private:
    /// The part of `dt` flown once the delay is over (0 while it lasts).
    float flownTime(float dt);
    void moveStep(float dt, bool curve);
    void arriveTarget();

    bool _bEndMove = true;
    engine::Vector3 _lastMovePos{0, 0, 0};
    int32_t _moveTargetsIdx = 0;
    engine::Vector3 _startPos{0, 0, 0}, _endPos{0, 0, 0}, _controllPos{0, 0, 0};
};
