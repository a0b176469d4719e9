/*
 * Plays one skill attack over time and reports its hits to script callbacks. start reads the skill
 * and effect rows, sets the countdowns and registers playSkillFrameScript with the frame timer;
 * each tick then runs down the hurt, pre-hurt and follow-up waits and advances _playStep from
 * release effect to action to completion. Registered targets decide which sections produce hits
 * and how long the attack must last. Callbacks can restart or end the record they are called from,
 * so _generation is compared after them. Records are pooled through geAttackVo and returnVo.
 */
#include "battle/AttackVO.h"

#include <algorithm>

#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "actors/ThingUtil.h"
#include "battle/EffectManager.h"
#include "core/FrameTimerManager.h"
#include "core/MathUtil.h"
#include "core/MsgUtil.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "luabind/Contained.h"
#include "luabind/LuaValueRef.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneController.h"
#include "scene/camera/CameraActionController.h"
#include "script/views/CamActionConfigData.h"
#include "script/views/EffectConfigData.h"
#include "script/views/FightCampPosConfig.h"
#include "script/views/SkillConfigData.h"
#include "script/views/SkillEffectConfigData.h"

namespace {

// Idle records plus two move durations that all attacks share; a write through the reference
// accessors affects every attack.
struct AttackVOPool {
    std::vector<AttackVO::Ptr> list;
    float playerMoveToTargetTime = 0.4f;
    float effectMoveToTargetTime = 0.4f;
};

AttackVOPool& pool() { return engine::Singletons::get<AttackVOPool>(); }

// Effect positions are whole logic units; a point beyond int32 is held at its end.
int32_t trunc(float v) { return engine::safe::toIntClamped<int32_t>(v); }

template <class... A>
void callRef(const AttackVO::Ref& fun, const AttackVO::Ref& table, const char* what, A&&... args) {
    // A callback is skipped without notice when either reference is absent or already released, so
    // callers need no checks of their own.
    if (!table || !fun || table->isReleased() || fun->isReleased()) return;
    luabind::contained(std::string("AttackVO ") + what + " callback",
                       [&] { fun->invoke<void>(table, std::forward<A>(args)...); });
}

}  // namespace

float& AttackVO::playerMoveToTargetTime() { return pool().playerMoveToTargetTime; }
float& AttackVO::effectMoveToTargetTime() { return pool().effectMoveToTargetTime; }
const std::vector<AttackVO::Ptr>& AttackVO::idleVoList() { return pool().list; }

// The timer holds a binding to this object, so it must be removed before the memory goes.
// Singletons are reached with peek and tested for null, since a record may be destroyed when they
// no longer exist.
AttackVO::~AttackVO() {
    removeTimer();
    releaseRefs(_cb);
    if (_shutterList)
        if (auto* shutters = engine::Singletons::peek<AttackShutterInfo>())
            for (auto& s : *_shutterList) shutters->giveBack(s);
    endLifetime();
}

// ---------------------------------------------------------------------------------------
// Pool

AttackVO::Ptr AttackVO::geAttackVo() {
    auto& idle = pool().list;
    if (idle.empty()) return std::make_shared<AttackVO>();
    auto vo = std::move(idle.back());
    idle.pop_back();
    return vo;
}

void AttackVO::returnVo(const Ptr& vo) {
    if (!vo) return;
    auto& idle = pool().list;
    // A record already idle is left alone; listing it twice would let two attacks share it.
    if (std::find(idle.begin(), idle.end(), vo) != idle.end()) return;
    // Cleaning comes before the size check, so a record the full pool does not keep has still
    // stopped its timer and released its script references.
    vo->clean();
    if (idle.size() < maxPoolNum) idle.push_back(vo);
}

void AttackVO::clean() {
    // Tells a tick or completion still on the call stack that the attack it was working on is
    // over.
    ++_generation;
    // dispose must run while ids, rows and targets are still set, because it uses them to undo
    // masks and camera action; the resets below would erase them.
    if (isRunning()) dispose();
    removeTimer();
    releaseScriptRefs();
    if (_shutterList) {
        auto* shutters = AttackShutterInfo::instance();
        // Returned back to front: the pool lends from its end, so the first entry here is the
        // first lent out again, as long as the pool has room.
        for (auto it = _shutterList->rbegin(); it != _shutterList->rend(); ++it) shutters->giveBack(*it);
    }
    // Everything of the attack, as a new record has it.
    _fightId = 0;
    _sceneId = _skillId = 0;
    _attackerId = 0;
    _playStep = _playActStep = 0;
    _countTime = _attackCountTime = _playReleaseEffTime = 0;
    _bMoveToTarget = false;
    _moveStartTime = 0;
    _moveStartPos = _moveTargetPos = {0, 0, 0};
    _actDelayTime = _moveDelayTime = _actAttackedTime = 0;
    _actAttackedStep = 0;
    _actPlayTime = _hurtTime = _preHurtTime = 0;
    _hurtIdx = _sectionIndex = _effShowIdx = _preHurtIdx = _preSectionIndex = _preEffShowIdx = 0;
    _playerMoveTime = 0;
    _bDispose = false;
    // -1 marks a speed not yet read; speed() and speedRate() fill it on first use.
    _spd = _spdRate = -1;
    _bShowScreen = false;
    _targetCount = 0;
    isTrunRound = false;
    _minTargetsPos = -1;
    _moveAdditionalTime = _effContactTime = 0;
    _maxSecIdx = -1;
    _releaseFormationType = _releaseCampPosId = -1;
    _targetIds.reset();
    _targetHurtIds.reset();
    _sectionTargetsDic.reset();
    _shutterList.reset();
    noAttackerUnit = false;
    _skillConfigData.reset();
    _skillEffData.reset();
    _attackPlayer.reset();
    _targetPlayer.reset();
}

// The attack counts as running while its tick is registered with the timer; hasFunction returns a
// negative value when it is not. The const_cast only serves to form the same binding that start
// registered.
bool AttackVO::isRunning() const {
    return FrameTimerManager::getInstance()->hasFunction(
               OnTick0::bind<&AttackVO::playSkillFrameScript>(const_cast<AttackVO*>(this))) >= 0;
}

void AttackVO::removeTimer() {
    if (auto* timers = engine::Singletons::peek<FrameTimerManager>())
        timers->removeCallback(OnTick0::bind<&AttackVO::playSkillFrameScript>(this));
}

// ---------------------------------------------------------------------------------------
// Targets and callbacks

std::shared_ptr<AnimalPlayer> AttackVO::fighter(int64_t id) const {
    return std::dynamic_pointer_cast<AnimalPlayer>(ThingUtil::instance()->getThingById(_sceneId, _fightId, id));
}

void AttackVO::addTargetId(int32_t sectionIdx, int64_t targetId, int32_t targetType) {
    // A new target can change which fighter targetPlayer should pick and the cached minimum, so
    // both are dropped.
    _minTargetsPos = -1;
    _targetPlayer.reset();
    _maxSecIdx = std::max(_maxSecIdx, sectionIdx);
    if (!_sectionTargetsDic) _sectionTargetsDic.emplace();
    auto& list = (*_sectionTargetsDic)[sectionIdx];
    const bool known = std::any_of(list.begin(), list.end(), [&](const AttackTargetInfo& t) {
        return t.roleId == targetId && t.isTarget == targetType;
    });
    // The same role may stand in a section twice with different types, but not twice with the same
    // one.
    if (!known) list.push_back({targetId, targetType});
    // Types other than 1 and 0 stay in the section list only: they are not counted, and the
    // checkIsTarget without a section does not find them.
    std::optional<std::vector<int64_t>>* ids = targetType == 1 ? &_targetIds : targetType == 0 ? &_targetHurtIds : nullptr;
    if (!ids) return;
    if (!*ids) ids->emplace();
    if (std::find((*ids)->begin(), (*ids)->end(), targetId) != (*ids)->end()) return;
    // Counted once per id list, not once per section. Role 7 added as type 1 to sections 0 and 1
    // counts 1; adding it as type 0 as well makes the count 2.
    ++_targetCount;
    (*ids)->push_back(targetId);
    if (auto p = ThingUtil::instance()->getThingById(_sceneId, _fightId, targetId)) p->resetFlashCool();
}

bool AttackVO::checkIsTarget(int64_t checkId) const {
    if (checkId <= 0 || _targetCount <= 0) return false;
    auto in = [checkId](const std::optional<std::vector<int64_t>>& l) {
        return l && std::find(l->begin(), l->end(), checkId) != l->end();
    };
    return in(_targetIds) || in(_targetHurtIds);
}

bool AttackVO::checkIsTarget(int32_t sectionIdx, int64_t checkId) const {
    if (!_sectionTargetsDic) return false;
    auto it = _sectionTargetsDic->find(sectionIdx);
    if (it == _sectionTargetsDic->end()) return false;
    // Looks in one section and accepts either type, unlike the overload above, which searches the
    // id lists of the whole attack.
    return std::any_of(it->second.begin(), it->second.end(),
                       [checkId](const AttackTargetInfo& t) { return t.roleId == checkId; });
}

void AttackVO::resetTargets() {
    _targetCount = 0;
    _targetPlayer.reset();
    _minTargetsPos = -1;
    if (_targetIds) _targetIds->clear();
    if (_targetHurtIds) _targetHurtIds->clear();
    if (_sectionTargetsDic) _sectionTargetsDic->clear();
}

void AttackVO::addLuaCallBack(const Ref& table, const Ref& attacked, const Ref& complete, const Ref& attackPoint) {
    _cb.table = table;
    _cb.attacked = attacked;
    _cb.complete = complete;
    _cb.attackPoint = attackPoint;
}

void AttackVO::addLuaCallBack(const Ref& table, const Ref& attacked, const Ref& complete, const Ref& attackPoint,
                              const Ref& shutter) {
    addLuaCallBack(table, attacked, complete, attackPoint);
    _cb.shutter = shutter;
}

// Releases the functions first and their table last. Each pointer is cleared afterwards, so a
// second call finds nothing to release.
void AttackVO::releaseRefs(Callbacks& c) {
    for (Ref* f : {&c.attacked, &c.attackPoint, &c.shutter, &c.complete, &c.table}) {
        if (*f) (*f)->release();
        f->reset();
    }
}

void AttackVO::releaseScriptRefs() { releaseRefs(_cb); }

void AttackVO::callAttacked(int64_t rid, int32_t section, int32_t hurtIdx, int32_t isTarget) {
    callRef(_cb.attacked, _cb.table, "attacked", rid, section, hurtIdx, isTarget);
}

// ---------------------------------------------------------------------------------------
// Properties

void AttackVO::setSkillId(int32_t v) {
    if (v == _skillId) return;
    _skillId = v;
    // Both cached rows depend on the skill id and are read again on next use.
    _skillConfigData.reset();
    _skillEffData.reset();
}

void AttackVO::setAttackerId(int64_t v) {
    if (v == _attackerId) return;
    _attackerId = v;
    _attackPlayer.reset();
}

std::shared_ptr<AnimalPlayer> AttackVO::attackPlayer() {
    // A failed lookup is not remembered, so an attacker that appears later is still found;
    // noAttackerUnit turns the lookup off altogether.
    if (!_attackPlayer && !noAttackerUnit) _attackPlayer = fighter(_attackerId);
    return _attackPlayer;
}

// Picks the fighter to aim at in the current section and caches it. The first entry of type 1
// wins; if there is none, or it is not in the scene, the section's first entry is taken. With
// entries (5, type 0) and (9, type 1) the result is 9, or 5 when 9 cannot be found. The cache must
// be dropped whenever _sectionIndex changes.
std::shared_ptr<AnimalPlayer> AttackVO::targetPlayer() {
    if (_targetPlayer || !_sectionTargetsDic) return _targetPlayer;
    auto it = _sectionTargetsDic->find(_sectionIndex);
    if (it == _sectionTargetsDic->end() || it->second.empty()) return nullptr;
    for (const auto& t : it->second)
        if (t.isTarget == 1) {
            _targetPlayer = fighter(t.roleId);
            break;
        }
    if (!_targetPlayer) _targetPlayer = fighter(it->second.front().roleId);
    return _targetPlayer;
}

std::shared_ptr<SkillConfigData> AttackVO::skillConfigData() {
    if (!_skillConfigData) {
        auto a = attackPlayer();
        auto d = a ? a->anData() : nullptr;
        // The attacker's fashion id takes part in choosing the row; 0 is used when there is no
        // attacker or no record of it.
        _skillConfigData = SkillConfigData::getConfigData(_skillId, d ? d->fashion_id() : 0);
    }
    return _skillConfigData;
}

std::shared_ptr<SkillEffectConfigData> AttackVO::skillEffData() {
    if (!_skillEffData)
        if (auto s = skillConfigData()) _skillEffData = SkillEffectConfigData::getConfigData(s->skillEffId());
    return _skillEffData;
}

int32_t AttackVO::releaseFormationType() {
    auto a = attackPlayer();
    if (a && a->data()) return a->data()->formationType();
    return _releaseFormationType;
}

int32_t AttackVO::releaseCampPosId() {
    auto a = attackPlayer();
    if (a && a->data()) return a->data()->campPosId();
    // The stored fallback starts at -1 and is raised to 0 here, whereas releaseFormationType hands
    // its -1 on.
    return std::max(_releaseCampPosId, 0);
}

// Taken from the attacker, else from the target, else 1, and then kept until dispose or clean sets
// it back to -1. A speed change on the actor during the attack is therefore not seen here.
float AttackVO::speed() {
    if (_spd != -1) return _spd;
    auto a = attackPlayer();
    auto p = a ? a : targetPlayer();
    _spd = p && p->data() ? p->data()->aniSpeed : 1;
    return _spd;
}

float AttackVO::speedRate() {
    if (_spdRate != -1) return _spdRate;
    auto a = attackPlayer();
    auto p = a ? a : targetPlayer();
    _spdRate = p && p->data() ? p->data()->aniSpdRate : 1;
    return _spdRate;
}

void AttackVO::setSpeedRate(float v) {
    // Zero and negative rates become 1, so playback cannot stop or run backwards.
    const float rate = v > 0 ? v : 1;
    const bool changed = rate != _spdRate;
    _spdRate = rate;
    if (!changed || !_bShowScreen) return;
    auto eff = skillEffData();
    // A camera action already playing is restarted at the point reached so far: with a total of 3
    // s and 2 s left it resumes at 1 s with the new rate.
    if (eff && eff->camActionId() > 0)
        CameraActionController::instance()->playSeries(eff->camActionId(), _attackCountTime - _countTime, rate);
}

void AttackVO::setBShowScreen(bool v) {
    // The tick calls this every time, so only a real change may start or stop the camera action.
    if (v == _bShowScreen) return;
    _bShowScreen = v;
    auto eff = skillEffData();
    if (!eff || eff->camActionId() < 1) return;
    // Coming into view midway joins the camera action at the elapsed time. Going out of view, or
    // coming into view with no time left, stops it instead.
    if (v && _countTime > 0)
        CameraActionController::instance()->playSeries(eff->camActionId(), _attackCountTime - _countTime, speedRate(),
                                                       std::max(releaseFormationType(), 0));
    else
        CameraActionController::instance()->clean(eff->camActionId());
}

// ---------------------------------------------------------------------------------------
// Start, tick and completion

void AttackVO::start() {
    // Holds the record until start returns, since the completion callback may drop the last
    // outside reference.
    const auto keep = weak_from_this().lock();
    ++_generation;
    // Loads both rows into their caches. With either missing there is nothing to play, but the
    // complete callback still runs, so a script waiting for the end is not left hanging.
    if (!skillConfigData() || !skillEffData()) {
        completeAttack();
        return;
    }
    auto eff = _skillEffData;
    _bMoveToTarget = false;
    // Cleared so that the setBShowScreen call below sees a change and starts the camera action for
    // this attack.
    _bShowScreen = false;
    _moveStartTime = _actDelayTime = _moveDelayTime = _actAttackedTime = _actPlayTime = _playReleaseEffTime = 0;
    _moveAdditionalTime = _playerMoveTime = 0;
    _playStep = _playActStep = 0;
    _hurtIdx = _sectionIndex = _effShowIdx = _preHurtIdx = _preSectionIndex = _preEffShowIdx = 0;
    _bDispose = false;
    _targetPlayer.reset();
    _hurtTime = eff->getHurtTimeByIdx(0, _hurtIdx, 0, _sectionIndex, _effShowIdx) + _moveAdditionalTime;
    _preHurtTime = eff->getPreHurtValByIdx(0, _preHurtIdx, 0, _preSectionIndex, _preEffShowIdx) + _moveAdditionalTime;
    _countTime = eff->countTime();
    // The attack lasts at least as long as its camera action: a 2 s skill with a 3 s camera row
    // counts down from 3.
    if (eff->camActionId() >= 1)
        if (auto cam = CamActionConfigData::getCfgDataById(eff->camActionId()); cam && cam->countTime() > _countTime)
            _countTime = cam->countTime();
    _attackCountTime = _countTime;
    // Needs _countTime and _attackCountTime set, as the camera start position is their difference;
    // the masking below in turn needs _bShowScreen.
    setBShowScreen(Scene3DManager::instance()->isEnterScene(_sceneId, _fightId));
    FrameTimerManager::getInstance()->add("playSkillFrameScript", 0.01f,
                                          OnTick0::bind<&AttackVO::playSkillFrameScript>(this), -1, nullptr, 10);
    updateThingMaskAndShowState(true, false, false);
}

void AttackVO::postSound(const std::string* sound) {
    if (_bShowScreen && sound && !sound->empty()) MsgUtil::callFunc("Audio_Fight_Play_Id", std::any(*sound));
}

void AttackVO::playSkillFrameScript(float deltaTime) {
    // A script callback may drop the last reference to the record: it lives to the tick's end.
    const auto keep = weak_from_this().lock();
    const uint64_t gen = _generation;
    // Asked again on each tick, because the viewer may enter or leave the scene during the attack.
    setBShowScreen(Scene3DManager::instance()->isEnterScene(_sceneId, _fightId));
    auto eff = skillEffData();
    // Without an effect row the attack cannot go on. dispose releases the complete callback
    // without calling it.
    if (!eff) {
        dispose();
        return;
    }
    // All waits below run in playback time: at rate 2 a frame of 0.02 s takes 0.04 s off each of
    // them.
    const float dt = deltaTime * speedRate();
    _countTime -= dt;
    // At most one pre-hurt and one hurt per tick: a wait the sum leaves below 0 becomes 0.01 s.
    if (_preHurtTime > 0) {
        _preHurtTime -= dt;
        if (_preHurtTime <= 0) {
            if (_sectionTargetsDic && _sectionTargetsDic->count(_preSectionIndex)) showPreHurtEffects();
            ++_preHurtIdx;
            const float t = eff->getHurtTimeByIdx(_preSectionIndex, _preHurtIdx, _preEffShowIdx, _preSectionIndex,
                                                  _preEffShowIdx) +
                            _moveAdditionalTime;
            if (t > 0) {
                _preHurtTime += t;
                if (_preHurtTime < 0) _preHurtTime = 0.01f;
            }
        }
    }
    if (_hurtTime > 0) {
        _hurtTime -= dt;
        if (_hurtTime <= 0) {
            // Only a section with registered targets shows a hit and its sound; the attack point
            // callback below fires for sections without targets too.
            if (_sectionTargetsDic && _sectionTargetsDic->count(_sectionIndex)) {
                showAttacked();
                // The scripts called by the hit may have ended or restarted this attack; going on
                // would then change the indices of the wrong one.
                if (interrupted(gen)) return;
                postSound(eff->getHurtSoundByIdx(_effShowIdx));
            }
            callRef(_cb.attackPoint, _cb.table, "attack point", _sectionIndex, _hurtIdx,
                    eff->isLastOfSectionAttacked(_sectionIndex, _hurtIdx));
            if (interrupted(gen)) return;
            ++_hurtIdx;
            // getHurtTimeByIdx can move _sectionIndex on through its arguments. The old value is
            // kept to notice that, and the cached target of the previous section is then dropped.
            const int32_t section = _sectionIndex;
            float t = eff->getHurtTimeByIdx(_sectionIndex, _hurtIdx, _effShowIdx, _sectionIndex, _effShowIdx) +
                      _moveAdditionalTime;
            if (_effContactTime > 0 && eff->checkChangeHurtTimeByContact(_sectionIndex, _hurtIdx)) t += _effContactTime;
            if (section != _sectionIndex) _targetPlayer.reset();
            if (t > 0) {
                // The overshoot is carried into the next wait, so hits do not drift with the frame
                // rate. With 0.01 s left and dt 0.03 the rest is -0.02, and a next wait of 0.1
                // becomes 0.08. A wait of 0 or less adds nothing, and the hurt countdown stays
                // stopped.
                _hurtTime += t;
                if (_hurtTime < 0) _hurtTime = 0.01f;
            }
        }
    }
    if (_shutterList) {
        // Walks backwards, so that erasing an entry does not shift the ones still to be visited.
        for (size_t i = _shutterList->size(); i-- > 0;) {
            // A callback may have shortened or dropped the list since the last round.
            if (!_shutterList || i >= _shutterList->size()) continue;
            auto s = (*_shutterList)[i];
            s->delayTime -= dt;
            if (s->delayTime > 0) continue;
            // Taken out before the callback: if the script ends the attack, dispose cannot hand
            // this entry back and zero it while it is in use.
            _shutterList->erase(_shutterList->begin() + static_cast<std::ptrdiff_t>(i));
            callRef(_cb.shutter, _cb.table, "shutter", s->fromId, s->targetId, s->sectionIdx, s->hurtIdx);
            // Comes before the interruption check, so the entry reaches the pool even when the
            // callback ended the attack.
            AttackShutterInfo::instance()->giveBack(s);
            if (interrupted(gen)) return;
        }
    }
    // checkCompleteSkill only sets step 2; completeAttack runs when this switch next reads it.
    switch (_playStep) {
        case 0: playReleaseEff(dt); break;
        case 1: playActionAndEffect(dt); break;
        case 2: completeAttack(); break;
        default: break;
    }
}

// The first call loads the effects and starts the release effect with its wait; later calls count
// the wait down and then move to step 1. A missing release effect, or one with a time of 0 or
// less, is not played and step 1 is set at once. The action itself begins on the next tick.
void AttackVO::playReleaseEff(float dt) {
    auto eff = skillEffData();
    if (_playReleaseEffTime > 0) {
        _playReleaseEffTime -= dt;
        if (_playReleaseEffTime > 0) return;
    } else {
        loadEffectsAhead();
        const auto& release = eff->releaseEff();
        if (release && !release->empty()) {
            // The wait is started even when the attack is not on screen, so its timing is the same
            // whether or not anyone watches.
            _playReleaseEffTime = eff->releaseEffTime();
            if (_playReleaseEffTime > 0) {
                if (_bShowScreen) {
                    const auto o = attackOrigin();
                    EffectManager::getInstance()->playActionEffect(
                        _sceneId, _fightId, *release, trunc(o.x), trunc(o.y), trunc(o.z), nullptr, _attackerId, 0,
                        -1, -1, -1, nullptr, 0, 0, 0, nullptr, releaseFormationType(), releaseCampPosId());
                    const auto& sound = eff->releaseEffSound();
                    if (sound) postSound(&*sound);
                }
                return;
            }
        }
    }
    _playReleaseEffTime = 0;
    _playStep = 1;
    if (_bShowScreen)
        for (const auto& s : eff->skillSounds()) postSound(&s);
}

// Requests the files of the effects the row names before they are due, so they are more likely to
// be ready when played. The requests carry no callbacks, so nothing waits for them; empty ids,
// unknown effects and empty paths are skipped.
void AttackVO::loadEffectsAhead() {
    auto eff = skillEffData();
    auto* lm = LoadManager::getInstance();
    auto load = [lm](const std::string& id) {
        if (id.empty()) return;
        auto row = EffectConfigData::getEffectConfig(id);
        if (!row) return;
        const std::string url = row->effectPath();
        if (url.empty()) return;
        lm->LoadSceneNexa3d(url, nullptr, std::any(), nullptr, nullptr, 50,
                            static_cast<float>(LoadFileType::KEEPTIME_SCENEEFFECT()), false, false);
    };
    if (const auto& r = eff->releaseEff()) load(*r);
    for (const auto& e : eff->actEffectList()) load(e);
    if (const auto& f = eff->flyEff()) load(*f);
    for (const auto& e : eff->targetEffectList()) load(e);
    for (const auto& e : eff->everyOwnEffectList()) load(e);
    for (const auto& e : eff->everyOtherEffectList()) load(e);
}

// The attack is complete when every movement, action and total countdown has run out and no hit is
// outstanding.
void AttackVO::checkCompleteSkill() {
    if (_bMoveToTarget || _countTime > 0 || _moveDelayTime > 0 || _actDelayTime > 0 || _actAttackedTime > 0 ||
        _actPlayTime > 0)
        return;
    // A pending hurt holds the attack open only up to the last section with targets. With targets
    // in section 0 alone, a wait for section 1 no longer counts; with no targets at all the limit
    // is -1 and none does.
    if (_hurtTime > 0 && _sectionIndex <= _maxSecIdx) return;
    if (_preHurtTime > 0 && _preSectionIndex <= _maxSecIdx) return;
    if (_shutterList && !_shutterList->empty()) return;
    _playStep = 2;
}

void AttackVO::completeAttack() {
    const uint64_t gen = _generation;
    // The references leave the record first: the callback may start its next attack.
    Callbacks cb = std::move(_cb);
    _cb = {};
    callRef(cb.complete, cb.table, "complete");
    releaseRefs(cb);
    // start and clean both raise _generation. If the callback did either, the record now belongs
    // to another attack or to the pool, and disposing it here would end the wrong one.
    if (_generation == gen) dispose();
}

void AttackVO::dispose() {
    // Makes repeated calls harmless; start and clean set the flag back for the next attack.
    if (_bDispose) return;
    _bDispose = true;
    if (_cb.complete) {
        _cb.complete->release();
        _cb.complete.reset();
    }
    resetDir();
    releaseScriptRefs();
    // Must come before the effect row and target lists are dropped, because it reads them to find
    // whom to unmask and show. It is forced, since the attack may have left the screen after
    // masking the others.
    updateThingMaskAndShowState(false, true, true);
    removeTimer();
    if (_bShowScreen && _skillEffData && _skillEffData->camActionId() >= 1)
        CameraActionController::instance()->clean(_skillEffData->camActionId());
    noAttackerUnit = false;
    _skillConfigData.reset();
    _skillEffData.reset();
    _attackPlayer.reset();
    _targetPlayer.reset();
    _targetIds.reset();
    _targetHurtIds.reset();
    _sectionTargetsDic.reset();
    if (_shutterList) {
        auto* shutters = AttackShutterInfo::instance();
        for (auto it = _shutterList->rbegin(); it != _shutterList->rend(); ++it) shutters->giveBack(*it);
        _shutterList.reset();
    }
    // What this attack used goes with it: a later use of the record starts clean.
    _maxSecIdx = -1;
    _effContactTime = 0;
    isTrunRound = false;
    _minTargetsPos = -1;
    _targetCount = 0;
    _spd = _spdRate = -1;
}

// Darkens or hides the bystanders of an attack and later restores them: start passes (true, false,
// false), dispose (false, true, true). The effect row decides whether masking, hiding, both or
// neither applies.
void AttackVO::updateThingMaskAndShowState(bool bMask, bool bShow, bool isForce) {
    if (!_bShowScreen && !isForce) return;
    auto eff = skillEffData();
    if (!eff) return;
    const bool mask = eff->isMaskOther(), hide = eff->isHideOther();
    if (!mask && !hide) return;
    if (mask)
        if (auto sc = Scene3DManager::instance()->getSceneController(_sceneId, _fightId); sc && sc->creater())
            sc->creater()->updateSceneMaskState(bMask);
    auto all = ThingUtil::instance()->getAllSceneThings(_sceneId, _fightId);
    if (!all) return;
    auto listed = [](const std::optional<std::vector<int64_t>>& l, int64_t id) {
        return l && std::find(l->begin(), l->end(), id) != l->end();
    };
    for (auto& [id, p] : *all) {
        // The dead, the attacker and the listed targets keep their state; everyone else in the
        // scene is changed.
        if (!p || (p->data() && p->data()->isDead()) || id == _attackerId) continue;
        if (listed(_targetIds, id) || listed(_targetHurtIds, id)) continue;
        if (mask) p->updateSceneMaskState(bMask);
        if (hide) p->setActive(bShow);
    }
}

// Plays the follow-up effects on a hurt target and queues the follow-up hurt. True means nothing
// was queued, because there is no effect row or no delay; false means the shutter callback will
// report this hit later from the tick.
bool AttackVO::showShutterHurtEff(int64_t fromId, int64_t rid, int32_t sectionIdx, int32_t idx) {
    auto eff = skillEffData();
    if (!eff) return true;
    if (_bShowScreen)
        if (const auto* list = eff->getShutterEffectByIdx(_effShowIdx); list && !list->empty())
            if (auto target = fighter(rid)) {
                const auto at = target->currentPoint();
                auto from = fighter(fromId);
                // The effect points from the source to the target; direction 0 is used when the
                // source is not in the scene.
                const float dir = from ? static_cast<float>(MathUtil::getDirectionByPoint(from->currentPoint(), at)) : 0;
                for (const auto& e : *list)
                    EffectManager::getInstance()->playActionEffect(
                        _sceneId, _fightId, e, trunc(at.x), trunc(at.y), trunc(at.z), nullptr, fromId, rid, -1, -1,
                        -1, nullptr, dir, 0, 0, nullptr, -1, -1);
            }
    const float d = eff->getShutterDelayTimeByIdx(_effShowIdx);
    if (d <= 0) return true;
    auto s = AttackShutterInfo::instance()->take();
    // Counted down with the scaled tick time: a delay of 0.5 at rate 2 ends after 0.25 s.
    s->delayTime = d;
    s->fromId = fromId;
    s->targetId = rid;
    s->sectionIdx = sectionIdx;
    s->hurtIdx = idx;
    if (!_shutterList) _shutterList.emplace();
    _shutterList->push_back(s);
    return false;
}
