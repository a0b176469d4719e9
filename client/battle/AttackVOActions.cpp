// The action step of an attack: moves to each action position, animations, act-hits and
// the walk home; the turning of attacker and targets; the skill's own effects; pre-hurt
// effects and the hurt display of each target at a hurt point.
#include <algorithm>
#include <climits>

#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "actors/ThingUtil.h"
#include "battle/AttackVO.h"
#include "battle/EffectManager.h"
#include "battle/FightPlayManager.h"
#include "core/LogManager.h"
#include "core/MathUtil.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "media/ShakeUtil.h"
#include "scene/camera/CameraActionController.h"
#include "script/views/EffectConfigData.h"
#include "script/views/FightCampPosConfig.h"
#include "script/views/FightConst.h"
#include "script/views/SkillEffectConfigData.h"

using engine::Vector3;

namespace {

// Effect positions are whole logic units; a point beyond int32 is held at its end.
int32_t trunc(float v) { return engine::safe::toIntClamped<int32_t>(v); }

// False for a missing player, for one without data and for a dead one, so callers need no checks
// of their own before turning or measuring it.
bool living(const std::shared_ptr<AnimalPlayer>& p) { return p && p->data() && !p->data()->isDead(); }

// These effects run through several targets in one playback. playSkillEffect therefore starts them
// once with the whole target list, where other effects get just the main target.
bool isChained(EffectConfigData& c) { return c.isThroughAllEff() || c.isContactTwoEff() || c.isContactAllEff(); }

// Gives 0 when there is no player or no data; the effect calls below pass that on as "no main
// target".
int64_t roleOf(const std::shared_ptr<AnimalPlayer>& p) { return p && p->data() ? p->data()->roleId : 0; }

}  // namespace

int32_t AttackVO::actionCount() {
    auto eff = skillEffData();
    return eff ? eff->actionsCount() : 0;
}

// The point effects start from and hurt directions are measured from. An attack without an
// attacker unit falls back to the centre of the releasing camp, attack side for formation type 1
// and defend side otherwise, and to the zero point when that camp has no layout.
Vector3 AttackVO::attackOrigin() {
    if (auto a = attackPlayer()) return a->currentPoint();
    auto layout = FightCampPosConfig::getCfgDataById(releaseCampPosId());
    if (!layout) return {0, 0, 0};
    return releaseFormationType() == 1 ? layout->attackCenterVec() : layout->defendCenterVec();
}

// The main target's own side and layout win, because they are known directly. Without them the
// side is derived as the opposite of the attacker's (1 gives 2, anything else gives 1) and the
// attacker's layout is used. On false neither output is written.
bool AttackVO::opposingSide(int32_t& side, std::shared_ptr<FightCampPosConfig>& layout) {
    if (auto t = targetPlayer())
        if (auto td = t->anData())
            if (auto l = FightCampPosConfig::getCfgDataById(td->campPosId())) {
                side = td->formationType();
                layout = l;
                return true;
            }
    auto a = attackPlayer();
    auto ad = a ? a->anData() : nullptr;
    if (!ad) return false;
    auto l = FightCampPosConfig::getCfgDataById(ad->campPosId());
    if (!l) return false;
    side = ad->formationType() == 1 ? 2 : 1;
    layout = l;
    return true;
}

// ---------------------------------------------------------------------------------------
// The action step

void AttackVO::playActionAndEffect(float dt) {
    const uint64_t gen = _generation;
    auto eff = skillEffData();
    auto a = attackPlayer();
    if (!a) {
        // Without an attacker there is nobody to move, so the skill effects are the whole action
        // part. Setting the step to 1 keeps later ticks from playing them again while
        // checkCompleteSkill waits for the end.
        if (_playActStep == 0) {
            playSkillEffect();
            _playActStep = 1;
        }
        checkCompleteSkill();
        return;
    }
    const int32_t n = actionCount();
    if (_actDelayTime > 0) {
        _actDelayTime -= dt;
        if (_actDelayTime <= 0) {
            _actDelayTime = 0;
            initAttackerAction(0);
        }
    }
    if (_actAttackedTime > 0) {
        _actAttackedTime -= dt;
        if (_actAttackedTime <= 0) {
            initActAttacked();
            ++_actAttackedStep;
            const float t = eff->getActAttackedTimeByIdx(_playActStep, _actAttackedStep);
            if (t > 0) {
                // The overshoot of this tick is carried into the next gap so that a series of
                // act-hits does not drift: a timer at -0.02 with a next gap of 0.3 continues at
                // 0.28. When the tick was longer than the gap, 0.01 keeps the timer positive, so
                // that hit falls due on the next tick instead of being lost.
                _actAttackedTime += t;
                if (_actAttackedTime < 0) _actAttackedTime = 0.01f;
            }
        }
    }
    if (_actPlayTime > 0) {
        _actPlayTime -= dt;
        if (_actPlayTime <= 0) {
            _actPlayTime = 0;
            // While a move is still running the step must stay, since the arrival code reads the
            // row by it; moveComplete then advances it, as it finds no play time left.
            if (!_bMoveToTarget) ++_playActStep;
        }
    }
    // A standing attacker waits here until its animation time is over. A moving one goes on,
    // because an action may play during the move.
    if (!_bMoveToTarget && _actPlayTime > 0) return;
    if (_moveDelayTime > 0) {
        // The tick that ends the delay moves by the delay that was left.
        const float left = _moveDelayTime;
        _moveDelayTime -= dt;
        if (_moveDelayTime > 0) return;
        _moveDelayTime = 0;
        dt = left;
    }
    if (_bMoveToTarget) {
        // The position is a straight-line blend by elapsed share: 0.1 s into a 0.4 s move gives a
        // quarter of the way. A move time of 0 skips the blend and puts the attacker on its target
        // point in this tick.
        if (_playerMoveTime > 0) {
            _moveStartTime += dt;
            const float f = _moveStartTime / _playerMoveTime;
            if (f < 1) {
                const Vector3 p = _moveStartPos + (_moveTargetPos - _moveStartPos) * f;
                a->setPosPoint(p.x, p.y, p.z, false);
                return;
            }
        }
        _moveStartTime = 0;
        _playerMoveTime = 0;
        a->setPosPoint(_moveTargetPos.x, _moveTargetPos.y, _moveTargetPos.z, false);
        // Actions that do not play during the move begin on arrival. Here the step 0 effects come
        // before initAttackerAction, which then finds _effContactTime already set and adds it to
        // the play time itself.
        if (!eff->isMoveActByIdx(_playActStep)) {
            postSound(eff->getActSoundByIdx(_playActStep));
            if (_playActStep == 0) playSkillEffect();
            if (checkActionSection()) {
                _actDelayTime = eff->getActDelayByIdx(_playActStep);
                if (_actDelayTime <= 0) initAttackerAction(0);
            }
        }
        // If the record was disposed, cleaned or started anew during the calls above, the step and
        // move fields no longer belong to this attack, and moveComplete must not change them.
        if (interrupted(gen)) return;
        moveComplete();
        return;
    }
    // With n actions, steps 0 to n - 1 are the actions, step n is the walk home and n + 1 means
    // finished. For n = 2 the attacker acts at 0 and 1, walks home at 2, and at 3 only the check
    // for completion is left.
    if (_playActStep > n) {
        checkCompleteSkill();
        return;
    }
    if (_playActStep == 0) checkUnitDir(0, -1);
    // Set before an action can begin below: while it is true initAttackerAction does not advance
    // the step, even for an action without play time. moveComplete clears the flag and advances
    // the step, or leaves that to the play countdown, so a step is not counted twice.
    _bMoveToTarget = true;
    _moveTargetPos = getCurActionTargetPos();
    const int32_t step = _playActStep;
    // Already in place, so there is no move to wait for: the step's sound, action and effects are
    // handled in this tick and moveComplete is called directly.
    if (_moveTargetPos == a->currentPoint()) {
        postSound(eff->getActSoundByIdx(step));
        _moveStartTime = 0;
        _playerMoveTime = 0;
        _moveDelayTime = eff->getMoveDelayByIdx(step);
        if (!checkActionSection()) {
            if (_playActStep == 0) playSkillEffect();
            moveComplete();
            return;
        }
        _actDelayTime = eff->getActDelayByIdx(step);
        if (_actDelayTime <= 0) initAttackerAction(0);
        // If the action has already begun, its play time is positive and playSkillEffect lengthens
        // it by the contact time, which initAttackerAction could not know yet.
        if (_playActStep == 0) playSkillEffect();
        moveComplete();
        return;
    }
    _moveStartTime = 0;
    _moveStartPos = a->currentPoint();
    _playerMoveTime = eff->getActPosMoveTimeByIdx(step);
    // A negative time in the row stands for the shared default move time; 0 is kept and means an
    // immediate arrival on the next moving tick.
    if (_playerMoveTime < 0) _playerMoveTime = playerMoveToTargetTime();
    // Holds just this step's share of the stretch, as _moveAdditionalTime sums up over all steps.
    // It is handed to initAttackerAction because that method sets the action timers afresh, after
    // stretchMove has lengthened the ones already running.
    float added = 0;
    if (_playerMoveTime > 0 && eff->getActPosMoveLenByIdx(step) > 0) {
        const float before = _moveAdditionalTime;
        stretchMove();
        added = _moveAdditionalTime - before;
    }
    _moveDelayTime = eff->getMoveDelayByIdx(step);
    // Position type 4 makes the attacker look along its path on the ground plane (x and z).
    // isTrunRound records that a facing was changed; resetDir does nothing without it.
    if (eff->getActPosTypeByIdx(step) == 4) {
        isTrunRound = true;
        a->setDirection(static_cast<float>(
            MathUtil::getDirectionByXY(_moveStartPos.x, _moveStartPos.z, _moveTargetPos.x, _moveTargetPos.z)));
    }
    if (eff->isMoveActByIdx(step)) {
        postSound(eff->getActSoundByIdx(step));
        if (_playActStep == 0) playSkillEffect();
        // A skipped action does not cancel the move: _bMoveToTarget stays true, later ticks finish
        // the walk, and the arrival code does not begin the action because the row marks it as a
        // moving one.
        if (!checkActionSection()) return;
        _actDelayTime = eff->getActDelayByIdx(step);
        if (_actDelayTime <= 0) initAttackerAction(added);
    }
}

// Ties an action to a hurt section. The row counts sections from 1 and the map from 0, so a link
// to 2 looks for key 1; a link below 1 means no tie. When no targets at all are registered the
// action is allowed.
bool AttackVO::checkActionSection() {
    auto eff = skillEffData();
    const auto link = eff->getActTimeRelationHurtSecIdx(_playActStep);
    if (link.hurtSec < 1 || !_sectionTargetsDic) return true;
    if (!_sectionTargetsDic->count(link.hurtSec - 1)) return false;
    if (_attackCountTime != link.countTime) {
        // Switches the attack to the linked total time while keeping the time already played. With
        // a total of 5 and 3 left, 2 have passed; a linked total of 4 leaves 4 - 2 = 2.
        _countTime = link.countTime - (_attackCountTime - _countTime);
        _attackCountTime = link.countTime;
    }
    return true;
}

// Begins the action of the current step and sets its timers from the row, lengthened by addTimeVal
// when the move was stretched. The timers are cleared first, so a step without an action (number
// below 1) inherits nothing from the previous one. They are set off screen as well, since the step
// counter depends on them.
void AttackVO::initAttackerAction(float addTimeVal) {
    auto eff = skillEffData();
    _actPlayTime = 0;
    _actAttackedTime = 0;
    _actAttackedStep = 0;
    int32_t next = 0;
    const int32_t action = eff->getActionByIdx(_playActStep, next);
    if (action >= 1) {
        _actAttackedTime = eff->getActAttackedTimeByIdx(_playActStep, 0) + addTimeVal;
        _actPlayTime = eff->getActCountTimeByIdx(_playActStep) + addTimeVal;
        if (_effContactTime > 0 && eff->checkChangeActTimeByContact(_playActStep)) _actPlayTime += _effContactTime;
        if (_bShowScreen)
            if (auto a = attackPlayer())
                a->forceUpdate(action, eff->getActResetStateByIdx(_playActStep), 1, 0, true, -1, 0, false);
    }
    // Without a positive time for the first act-hit, the hit is shown at once. The walk home,
    // whose step equals the action count, has none.
    if (_actAttackedTime <= 0 && _playActStep < actionCount()) {
        initActAttacked();
        ++_actAttackedStep;
    }
    // An action without play time would never be ended by the countdown, so the step advances
    // here. During a move that is left to moveComplete.
    if (_actPlayTime <= 0 && !_bMoveToTarget) ++_playActStep;
}

// Shows one act-hit of the current action. The action step doubles as the key of the target
// section, so the hits of step 1 go to the targets of section 1. Entries whose isTarget is not 1
// are passed over, and each effect points from the attack origin to its target.
void AttackVO::initActAttacked() {
    if (!_bShowScreen) return;
    auto eff = skillEffData();
    postSound(eff->getActAttackedSoundByIdx(_playActStep, _actAttackedStep));
    const auto* names = eff->getActAttackedEffsList(_playActStep, _actAttackedStep);
    if (!names || names->empty() || !_sectionTargetsDic) return;
    auto it = _sectionTargetsDic->find(_playActStep);
    if (it == _sectionTargetsDic->end()) return;
    const auto targets = it->second;
    const Vector3 o = attackOrigin();
    auto* fx = EffectManager::getInstance();
    for (const auto& t : targets) {
        if (t.isTarget != 1) continue;
        auto p = fighter(t.roleId);
        if (!p) continue;
        const float dir = static_cast<float>(MathUtil::getDirectionByPoint(o, p->currentPoint()));
        for (const auto& e : *names)
            fx->playActionEffect(_sceneId, _fightId, e, trunc(o.x), trunc(o.y), trunc(o.z), nullptr, _attackerId,
                                 t.roleId, -1, -1, -1, nullptr, dir, 0, 0, nullptr, releaseFormationType(),
                                 releaseCampPosId());
    }
}

// Ends the move part of a step. The last step jumps to n + 1, which playActionAndEffect reads as
// finished. Otherwise the step's arrival effects are played and the step advances now if no play
// time is left, or later when the countdown runs out.
void AttackVO::moveComplete() {
    auto eff = skillEffData();
    const int32_t n = actionCount();
    if (_playActStep >= n) {
        _playActStep = n + 1;
        _bMoveToTarget = false;
        return;
    }
    if (const auto* names = eff->getMoveTargetActEffs(_playActStep)) {
        const Vector3 o = attackOrigin();
        const int64_t main = roleOf(targetPlayer());
        for (const auto& name : *names) {
            auto row = EffectConfigData::getEffectConfig(name);
            if (!row) continue;
            // For start or end types 8 and 9 the effect is anchored at a formation place, so the
            // lowest place among the targets is passed; other types get 0.
            const int32_t s = row->startType() == 8 || row->startType() == 9 ? minTargetsPos() : 0;
            const int32_t e = row->endType() == 8 || row->endType() == 9 ? minTargetsPos() : 0;
            EffectManager::getInstance()->playActionEffect(_sceneId, _fightId, name, trunc(o.x), trunc(o.y),
                                                           trunc(o.z), nullptr, _attackerId, main, -1, -1, -1, nullptr,
                                                           0, s, e, nullptr, releaseFormationType(), releaseCampPosId());
        }
    }
    _bMoveToTarget = false;
    if (_actPlayTime <= 0) ++_playActStep;
}

// Starts from the attacker's current point and replaces it by what the row's position type asks
// for. A case that lacks its data (target, layout or place) leaves the current point as the base,
// and the offsets are still added at the end. The caller must have an attacker and a skill row.
Vector3 AttackVO::getCurActionTargetPos() {
    auto eff = skillEffData();
    auto a = attackPlayer();
    auto ad = a->anData();
    Vector3 p = a->currentPoint();
    const int32_t step = _playActStep;
    // The walk home returns before the offsets, so the attacker ends exactly on its original
    // point. Steps without a position type likewise stay put with no offset.
    if (_fightId > 0 && step == actionCount()) return ad ? ad->orginPos() : p;
    if (step >= eff->actPosTypeCount()) return p;
    const int32_t side = ad ? ad->formationType() : 0;
    auto layout = ad ? FightCampPosConfig::getCfgDataById(ad->campPosId()) : nullptr;
    auto t = targetPlayer();
    auto td = t ? t->anData() : nullptr;
    int32_t oSide = 0;
    std::shared_ptr<FightCampPosConfig> oLayout;
    switch (eff->getActPosTypeByIdx(step)) {
        case 1: p = layout ? layout->stageCenterVec() : FightConst::FIGHTPLAY_STAGE_CENTER(); break;
        case 2:
            // Takes the target's home place on the ground but keeps the attacker's own height.
            if (td) p = {td->orginPos().x, p.y, td->orginPos().z};
            break;
        case 3:
            if (td)
                if (auto tl = FightCampPosConfig::getCfgDataById(td->campPosId())) {
                    // Finds the foremost place of the target's column and uses its x and height,
                    // while z comes from the front line of the target's camp. A negative column or
                    // place means it was not found.
                    auto* lines = FightPlayManager::instance();
                    const int32_t line = lines->getVLineByPos(td->formationPos());
                    const int32_t front = line < 0 ? -1 : lines->getPrePosByVLine(line);
                    if (front >= 0) {
                        const Vector3 v = tl->getPosByIdx(td->formationType(), front);
                        p = {v.x, v.y, td->formationType() == 1 ? tl->frontAttackerPosZ() : tl->frontDefenderPosZ()};
                    }
                }
            break;
        case 4:
            if (td && ad) {
                // Measured between the two home places, not the current ones. With the target's
                // home at z 10, the attacker's at z 0 and a distance of 2, the point lies at z 8,
                // on the attacker's side of the target.
                const Vector3 home = td->orginPos();
                const Vector3 toward = (ad->orginPos() - home).normalized();
                p = home + toward * static_cast<float>(eff->getActPosOffsetVDisByIdx(step));
            }
            break;
        case 5:
            if (layout) p = side == 1 ? layout->attackCenterVec() : layout->defendCenterVec();
            break;
        case 6:
            if (opposingSide(oSide, oLayout)) p = oSide == 1 ? oLayout->attackCenterVec() : oLayout->defendCenterVec();
            break;
        case 7: {
            const int32_t front = frontMostTargetPos();
            if (front != INT_MAX && opposingSide(oSide, oLayout)) p = oLayout->getHMidPosByIdx(oSide, front);
            break;
        }
        case 8:
        case 9:
            if (opposingSide(oSide, oLayout)) {
                const int32_t place = ThingUtil::instance()->getFrontOrBackFormationPos(
                    _sceneId, _fightId, oSide, eff->getActPosTypeByIdx(step) == 9);
                // The places 0 and 99 are not used as positions: the attacker keeps its current
                // point as the base.
                if (place != 0 && place != 99) p = oLayout->getHMidPosByIdx(oSide, place);
            }
            break;
        case 10:
            if (ad) p = ad->orginPos();
            break;
        default: break;
    }
    float ox = static_cast<float>(eff->getActPosOffsetXByIdx(step));
    float oz = static_cast<float>(eff->getActPosOffsetZByIdx(step));
    // Offsets are written for the other side, so formation type 1 mirrors x and z: (2, 3) becomes
    // (-2, -3). The height offset is the same for both.
    if (side == 1) {
        ox = -ox;
        oz = -oz;
    }
    return {p.x + ox, p.y + static_cast<float>(eff->getActPosOffsetYByIdx(step)), p.z + oz};
}

// Keeps the walking pace when the real distance differs from the length the row was timed for.
// With 0.4 s for length 4, a distance of 6 takes 0.6 s, so at speed rate 1 the attack's remaining
// time and the running timers grow by 0.2; a shorter distance shrinks them. The caller guarantees
// a positive length and move time.
void AttackVO::stretchMove() {
    auto eff = skillEffData();
    const float distance = static_cast<float>(
        MathUtil::getDistanceByTwoPoint(_moveStartPos.x, _moveStartPos.z, _moveTargetPos.x, _moveTargetPos.z));
    const float len = eff->getActPosMoveLenByIdx(_playActStep);
    const float m = _playerMoveTime;
    const float newTime = distance * m / len;
    const float added = speedRate() * (newTime - m);
    _countTime += added;
    for (float* v : {&_hurtTime, &_actAttackedTime, &_actPlayTime})
        if (*v > 0) {
            *v += added;
            // A shortened timer must stay above 0, because the countdowns ignore timers at 0 or
            // below and the hurt or action end would never fall due.
            if (*v <= 0) *v = 0.01f;
        }
    // The camera series is played from the time now counted as elapsed. The remaining time has
    // just changed, so that point moves back by the added time.
    if (eff->camActionId() >= 1 && _bShowScreen)
        CameraActionController::instance()->playSeries(eff->camActionId(), _attackCountTime - _countTime, speedRate());
    _playerMoveTime = newTime;
    _moveAdditionalTime += added;
}

// Looks through the targets of the current hurt section and stops at the first place below 4, so
// the result is not necessarily the lowest: places 5, 3, 1 give 3. INT_MAX means no target with
// data was found, which the caller must test for.
int32_t AttackVO::frontMostTargetPos() {
    int32_t best = INT_MAX;
    if (!_sectionTargetsDic) return best;
    auto it = _sectionTargetsDic->find(_sectionIndex);
    if (it == _sectionTargetsDic->end()) return best;
    for (const auto& t : it->second) {
        auto p = fighter(t.roleId);
        auto d = p ? p->anData() : nullptr;
        if (!d) continue;
        best = std::min(best, d->formationPos());
        if (best < 4) break;
    }
    return best;
}

// Takes the true lowest place over both target lists, with 9 as the upper bound and the result
// when nobody is found. The value is kept until _minTargetsPos is -1 again, so targets added after
// the first call do not change it.
int32_t AttackVO::minTargetsPos() {
    if (_minTargetsPos != -1) return _minTargetsPos;
    int32_t best = 9;
    for (const auto* list : {&_targetIds, &_targetHurtIds}) {
        if (!*list) continue;
        for (int64_t id : **list) {
            auto p = fighter(id);
            if (auto d = p ? p->anData() : nullptr) best = std::min(best, d->formationPos());
        }
    }
    _minTargetsPos = best;
    return best;
}

// ---------------------------------------------------------------------------------------
// Turning

void AttackVO::checkUnitDir(int32_t startIdx, int32_t endIdx) {
    if (!_bShowScreen || _targetCount < 1) return;
    auto eff = skillEffData();
    const int32_t type = eff->turnType();
    const bool toCentre = type == 1 || type == 6 || type == 4 || type == 7;
    const bool toCamp = type == 3 || type == 5;
    const bool targetsTurn = type == 1 || type == 6 || type == 2 || type == 5;
    if (!toCentre && !toCamp && !targetsTurn) return;
    isTrunRound = true;
    auto a = attackPlayer();
    if (!a) return;
    std::vector<int64_t> ids;
    if (_targetIds) {
        const auto size = static_cast<int32_t>(_targetIds->size());
        const int32_t end = endIdx < 0 || endIdx > size ? size : endIdx;
        for (int32_t i = std::max(startIdx, 0); i < end; ++i) ids.push_back((*_targetIds)[static_cast<size_t>(i)]);
    }
    const Vector3 here = a->currentPoint();
    if (toCentre) {
        Vector3 sum{0, 0, 0};
        int32_t count = 0;
        for (int64_t id : ids)
            if (auto p = fighter(id); living(p)) {
                sum = sum + p->currentPoint();
                ++count;
            }
        if (count > 0) {
            const Vector3 centre = sum / static_cast<float>(count);
            // A centre on the attacker's own point gives no direction, as when it is its own
            // single target, so the facing stays.
            if (!(centre == here)) a->setDirection(static_cast<float>(MathUtil::getDirectionByPoint(here, centre)));
        }
    }
    if (toCamp) {
        int32_t side = 0;
        std::shared_ptr<FightCampPosConfig> layout;
        if (opposingSide(side, layout)) {
            const Vector3 centre = side == 1 ? layout->attackCenterVec() : layout->defendCenterVec();
            a->setDirection(static_cast<float>(MathUtil::getDirectionByPoint(here, centre)));
        }
    }
    if (targetsTurn)
        for (int64_t id : ids) {
            // An attacker among its own targets keeps the facing it was just given.
            if (id == _attackerId) continue;
            if (auto p = fighter(id); living(p))
                p->setDirection(static_cast<float>(MathUtil::getDirectionByPoint(p->currentPoint(), here)));
        }
}

// Gives fighters back the facing their camp layout sets for their side, and does nothing if no
// turn was recorded. The targets are reset for the same types for which checkUnitDir turns them.
// Type 0 can get here too, through a move of position type 4.
void AttackVO::resetDir() {
    if (!isTrunRound) return;
    auto eff = skillEffData();
    const int32_t type = eff ? eff->turnType() : 0;
    auto face = [](const std::shared_ptr<AnimalPlayer>& p) {
        auto d = p ? p->anData() : nullptr;
        if (!d) return;
        if (auto layout = FightCampPosConfig::getCfgDataById(d->campPosId()))
            p->setDir(layout->getDirByType(d->formationType()), true);
    };
    if (type != 2) face(attackPlayer());
    if ((type == 1 || type == 2 || type == 5 || type == 6) && _targetIds)
        for (int64_t id : *_targetIds) face(fighter(id));
}

// ---------------------------------------------------------------------------------------
// Effects and hurts

void AttackVO::playSkillEffect() {
    if (!_bShowScreen) return;
    auto eff = skillEffData();
    auto* fx = EffectManager::getInstance();
    const Vector3 o = attackOrigin();
    const int64_t main = roleOf(targetPlayer());
    const int32_t side = releaseFormationType(), camp = releaseCampPosId();
    const int32_t typeOne = _targetIds ? static_cast<int32_t>(_targetIds->size()) : 0;
    float contact = 0;
    for (const auto& name : eff->actEffectList()) {
        auto row = EffectConfigData::getEffectConfig(name);
        if (!row) continue;
        if (isChained(*row)) {
            // Without type 1 targets the chain gets an empty list.
            auto list = std::make_shared<std::vector<int64_t>>(_targetIds ? *_targetIds : std::vector<int64_t>{});
            fx->playActionEffect(_sceneId, _fightId, name, trunc(o.x), trunc(o.y), trunc(o.z), nullptr, _attackerId, 0,
                                 -1, speed(), speedRate(), nullptr, 0, 0, 0, list, side, camp);
            // Several chained effects run side by side, so the longest contact time counts and not
            // the sum: 0.3 and 0.5 give 0.5.
            contact = std::max(contact, EffectManager::getEffContactTime(row.get(), typeOne + 1));
            continue;
        }
        const int32_t s = row->startType() == 8 || row->startType() == 9 ? minTargetsPos() : 0;
        const int32_t e = row->endType() == 8 || row->endType() == 9 ? minTargetsPos() : 0;
        fx->playActionEffect(_sceneId, _fightId, name, trunc(o.x), trunc(o.y), trunc(o.z), nullptr, _attackerId, main,
                             -1, -1, -1, nullptr, 0, s, e, nullptr, side, camp);
    }
    // Lengthens timers that are already running, where the row allows it. The value is stored as
    // well, because an action that begins later gets it from initAttackerAction.
    if (contact > 0) {
        _effContactTime = contact;
        if (_actPlayTime > 0 && eff->checkChangeActTimeByContact(_playActStep)) _actPlayTime += contact;
        if (_hurtTime > 0 && eff->checkChangeHurtTimeByContact(_sectionIndex, _hurtIdx)) _hurtTime += contact;
    }
    auto a = attackPlayer();
    if (_targetIds)
        for (int64_t id : std::vector<int64_t>(*_targetIds)) {
            auto p = fighter(id);
            if (!p) continue;
            const Vector3 at = p->currentPoint();
            // Target effects point from the target to the attacker, opposite to the hurt effects,
            // which point away from the attack origin.
            const float dir = a ? static_cast<float>(MathUtil::getDirectionByPoint(at, a->currentPoint())) : 0;
            for (const auto& name : eff->targetEffectList())
                if (!name.empty())
                    fx->playActionEffect(_sceneId, _fightId, name, trunc(at.x), trunc(at.y), trunc(at.z), nullptr, id,
                                         0, -1, -1, -1, nullptr, dir, 0, 0, nullptr, -1, -1);
        }
    // Plays the effects on fighters of one side: own true keeps those of the releasing side, false
    // the rest. Only kinds 3 and 5 count, and their scene object must still exist and be active;
    // the existence test has to come before activeSelf.
    auto everyFighter = [&](const std::vector<std::string>& names, bool own) {
        if (names.empty()) return;
        auto ids = ThingUtil::instance()->getSceneThingIds(_sceneId, _fightId);
        if (!ids) return;
        for (int64_t id : *ids) {
            auto p = fighter(id);
            auto d = p ? p->anData() : nullptr;
            if (!d || (d->kind() != 5 && d->kind() != 3) || !engine::alive(p->_root) || !p->_root->activeSelf())
                continue;
            if ((d->formationType() == side) != own) continue;
            const Vector3 at = p->currentPoint();
            for (const auto& name : names)
                if (!name.empty())
                    fx->playActionEffect(_sceneId, _fightId, name, trunc(at.x), trunc(at.y), trunc(at.z), nullptr, id,
                                         0, -1, speed(), speedRate(), nullptr, 0, 0, 0, nullptr, -1, -1);
        }
    };
    everyFighter(eff->everyOtherEffectList(), false);
    everyFighter(eff->everyOwnEffectList(), true);
}

// Uses its own section and effect counters, apart from those of the hurts, because pre-hurts fall
// due on a separate clock. Unlike the act-hits it does not filter by isTarget, so all registered
// entries of the section get the effect.
void AttackVO::showPreHurtEffects() {
    if (!_bShowScreen || !_sectionTargetsDic) return;
    auto eff = skillEffData();
    const auto* name = eff->getPreHurtEffectByIdx(_preEffShowIdx);
    if (!name || name->empty()) return;
    auto it = _sectionTargetsDic->find(_preSectionIndex);
    if (it == _sectionTargetsDic->end()) return;
    const Vector3 o = attackOrigin();
    for (const auto& t : std::vector<AttackTargetInfo>(it->second)) {
        auto p = fighter(t.roleId);
        if (!p) continue;
        const Vector3 at = p->currentPoint();
        EffectManager::getInstance()->playActionEffect(
            _sceneId, _fightId, *name, trunc(at.x), trunc(at.y), trunc(at.z), nullptr, t.roleId, 0, -1, -1, -1, nullptr,
            static_cast<float>(MathUtil::getDirectionByPoint(o, at)), 0, 0, nullptr, -1, -1);
    }
}

// Handles one hurt point for the targets of the current section; the section map must exist when
// this is called. A section without targets shows nothing and does not shake the camera.
void AttackVO::showAttacked() {
    const uint64_t gen = _generation;
    auto it = _sectionTargetsDic->find(_sectionIndex);
    if (it == _sectionTargetsDic->end()) return;
    // A callback may register or drop targets: the point walks the list as it was.
    for (const auto& t : std::vector<AttackTargetInfo>(it->second)) {
        showAttackedEffect(t.roleId, t.isTarget);
        // The script callback may have ended this attack or started the next one on the same
        // record, so neither the remaining targets nor the shake may follow.
        if (interrupted(gen)) return;
    }
    auto eff = skillEffData();
    // The shake comes once per hurt point, not per target, and only for skills without a camera
    // series of their own (action id 0).
    if (_bShowScreen && eff && eff->camActionId() == 0) beginShake(_effShowIdx);
}

void AttackVO::showAttackedEffect(int64_t rid, int32_t isTarget) {
    auto eff = skillEffData();
    if (isTarget == 1 && _bShowScreen) {
        auto p = fighter(rid);
        if (p && eff->isHitBackByIdx(_effShowIdx)) p->Rush(-1, false);
        const auto* name = eff->getHurtEffectByIdx(_effShowIdx);
        if (name && !name->empty()) {
            if (!p) {
                LogManager::LogError(
                    TextValue("战斗" + std::to_string(_fightId) + "获取不到目标对象：" + std::to_string(rid)), true);
                return;
            }
            const Vector3 at = p->currentPoint();
            EffectManager::getInstance()->playActionEffect(
                _sceneId, _fightId, *name, trunc(at.x), trunc(at.y), trunc(at.z), nullptr, rid, 0, -1, -1, -1, nullptr,
                static_cast<float>(MathUtil::getDirectionByPoint(attackOrigin(), at)), 0, 0, nullptr, -1, -1);
        }
    }
    // Stands outside the display branch, so the script is also told of hurts off screen and of
    // entries whose isTarget is not 1. It comes last because the callback may end the attack.
    callAttacked(rid, _sectionIndex, _hurtIdx, isTarget);
}

// The duration shrinks with playback speed: 0.6 s at rate 2 lasts 0.3 s. No duration means no
// shake. Both shake lengths change sign with the releasing side, so the two sides shake in
// mirrored directions.
void AttackVO::beginShake(int32_t idx) {
    auto eff = skillEffData();
    const float t = eff->getCamShakeTimeByIdx(idx) / speedRate();
    if (t <= 0) return;
    const float s = releaseFormationType() == 1 ? 1.0f : -1.0f;
    ShakeUtil::instance()->beginShake(t, eff->getCamShakeDelayByIdx(idx), s * eff->getCamShakeGapLenByIdx(idx, 0),
                                      s * eff->getCamShakeGapLenByIdx(idx, 1));
}
