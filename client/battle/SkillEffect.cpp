/*
 * Plays pooled effects and moves them along their flight. createEff hands out an idle or new
 * effect, initData loads the first segment, and onEnterFrame feeds scaled time into moveStep. That
 * method uses up the start delay, places the avatar, and at a segment's end either loads the next
 * target or calls arriveTarget. returnEff cleans the effect for its next use.
 */
#include "battle/SkillEffect.h"

#include <algorithm>

#include "battle/EffectData.h"
#include "battle/EffectPlayAction.h"
#include "core/BezierUtils.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "script/views/EffectConfigData.h"

namespace {

struct SkillEffectPool {
    std::vector<std::shared_ptr<SkillEffect>> list;
};

bool isChained(EffectConfigData& c) { return c.isThroughAllEff() || c.isContactTwoEff() || c.isContactAllEff(); }

}  // namespace

std::vector<std::shared_ptr<SkillEffect>>& SkillEffect::idleList() {
    return engine::Singletons::get<SkillEffectPool>().list;
}

std::shared_ptr<SkillEffect> SkillEffect::createEff(const Data& record) {
    auto& idle = idleList();
    if (!idle.empty()) {
        auto e = std::move(idle.back());
        idle.pop_back();
        e->setData(record);
        return e;
    }
    auto e = std::make_shared<SkillEffect>(record);
    e->initData();
    return e;
}

void SkillEffect::returnEff(const std::shared_ptr<SkillEffect>& effect) {
    if (!effect) return;
    auto& idle = idleList();
    // Checked before cleaning; a duplicate in the list would let createEff hand the same effect to
    // two users.
    if (std::find(idle.begin(), idle.end(), effect) != idle.end()) return;
    effect->clean();
    // With a full pool the effect is still cleaned, but the pool keeps no reference to it.
    if (static_cast<int32_t>(idle.size()) < maxSkillEffIdleNum) idle.push_back(effect);
}

void SkillEffect::initData() {
    auto c = _data ? _data->configData() : nullptr;
    if (c && c->moveType() > 0 && canPlayEffect()) {
        moveType = c->moveType();
        _moveTargetsIdx = 0;
        _lastMovePos = _data->orginPos();
        moveTime = c->moveTime();
        delayMoveTime = c->delayMoveTime();
        _startPos = _data->getStartPos(0);
        _endPos = _data->getEndPos(0);
        if (moveType == 2 || moveType == 3) _controllPos = _data->getControllPos(_startPos, _endPos);
        if (moveTime <= 0) moveTime = effectMoveToTargetTime;
        moveStartTime = 0;
        _bEndMove = false;
    }
    // Called last, so that whatever the base starts finds the flight state of this play.
    BaseEffect::initData();
}

void SkillEffect::initEffectPos() {
    if (!hangModel()) return;
    auto c = _data->configData();
    if (!c) return;
    auto& t = _avatar->transform();
    if (c->moveType() <= 0)
        t.setLocalPosition(_data->orginPos());
    else if (_bEndMove)
        t.setLocalPosition(_endPos);
    else
        moveStep(0, moveType == 2 || moveType == 3);
    // Chained effects span two points, so their rotation and scale come from that pair instead of
    // the record's fixed values.
    if (!isChained(*c)) {
        t.setLocalEulerAngles(_data->effRotVec());
        t.setLocalScale(_data->effScaVec());
        return;
    }
    engine::Vector3 start = _startPos, end = _endPos;
    // initData fills the segment only for moving effects; a standing one reads its points here.
    if (c->moveType() == 0) {
        start = _data->getStartPos(_moveTargetsIdx);
        end = _data->getEndPos(_moveTargetsIdx);
    }
    t.setLocalEulerAngles(_data->getDirByToPos(start, end, {0, 0, 0}));
    t.setLocalScale(_data->getScaVecByTwoPoint(start, end));
}

void SkillEffect::onEnterFrame(float delta) {
    BaseEffect::onEnterFrame(delta);
    if (_bEndMove) return;
    moveStep(_spdRate * delta, moveType == 2 || moveType == 3);
}

float SkillEffect::flownTime(float dt) {
    if (delayMoveTime <= 0) return dt;
    delayMoveTime -= dt;
    if (delayMoveTime > 0) return 0;
    // The part of the step beyond the delay is flown at once: with 0.05 left and a step of 0.08,
    // the flight gets 0.03.
    const float over = -delayMoveTime;
    delayMoveTime = 0;
    return over;
}

void SkillEffect::moveStep(float dt, bool curve) {
    const float flown = flownTime(dt);
    if (delayMoveTime > 0) return;
    moveStartTime += flown;
    // Share of the segment flown: 0.1 of 0.4 seconds gives 0.25. A zero moveTime counts as
    // arrived, which avoids dividing by zero.
    const float t = moveTime > 0 ? moveStartTime / moveTime : 1.0f;
    const bool shown = engine::alive(_avatar);
    if (t < 1) {
        // Time has already been counted above, so a flight without a model progresses unseen.
        if (!shown) return;
        auto& tf = _avatar->transform();
        if (curve) {
            const engine::Vector3 p = BezierUtils::CalculateCubicBezierPoint(t, _startPos, _controllPos, _endPos);
            // Turned before it is moved, because once at p there is no direction left to look
            // along.
            tf.lookAt(p);
            tf.setLocalPosition(p);
            _lastMovePos = p;
        } else {
            tf.setLocalPosition(_startPos + (_endPos - _startPos) * t);
        }
        return;
    }
    // Each segment starts from zero; time beyond the end of the last one is not carried over.
    moveStartTime = 0;
    ++_moveTargetsIdx;
    if (shown) _avatar->transform().setLocalPosition(_endPos);
    if (!_data || _data->checkIsEnd(_moveTargetsIdx)) {
        moveTime = 0;
        arriveTarget();
        return;
    }
    _startPos = _data->getStartPos(_moveTargetsIdx);
    _endPos = _data->getEndPos(_moveTargetsIdx);
    if (curve)
        _controllPos = _data->getControllPos(_startPos, _endPos);
    else if (shown)
        _avatar->transform().setLocalEulerAngles(
            _data->getDirByToPos(_startPos, _endPos, _avatar->transform().localEulerAngles()));
}

void SkillEffect::arriveTarget() {
    // Stops further moveStep calls from onEnterFrame and makes initEffectPos use the end position.
    _bEndMove = true;
    if (!_data) return;
    if (_data->actVo) _data->actVo->OnMoveToTarget(_data->targetRoleId);
    if (auto c = _data->configData(); c && c->isThroughAllEff()) endTime = c->seriesMoveTime();
}

void SkillEffect::clean() {
    BaseEffect::clean();
    moveType = 0;
    moveTime = 0;
    delayMoveTime = 0;
    moveStartTime = 0;
    _bEndMove = true;
    _moveTargetsIdx = 0;
}
