/*
 * Turns requests to play an effect id into timed records, and those records into running effects.
 * A request reads the effect's configuration, fills one pooled record per play and appends it to
 * the waiting list; step() later hands each due record to createEffect(), which puts a native or
 * script-controlled effect into the showing list. Effects leave that list through retire(), either
 * when they report that they can be disposed or when their scene, fight or role is cleared. The
 * clearing and speed calls treat both lists, since a play may be waiting or already showing.
 */
#include "battle/EffectManager.h"

#include <algorithm>

#include "actors/AnimalPlayer.h"
#include "actors/ThingUtil.h"
#include "battle/BaseEffect.h"
#include "battle/EffectData.h"
#include "battle/LuaEffect.h"
#include "battle/SkillEffect.h"
#include "core/LogManager.h"
#include "core/MathUtil.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "luabind/Contained.h"
#include "luabind/LuaState.h"
#include "luabind/LuaValueRef.h"
#include "scene/Scene3DManager.h"
#include "script/LuaManager.h"
#include "script/views/EffectConfigData.h"

// The instance comes from the engine's singleton store, so every caller shares the same lists and
// record pool.
EffectManager* EffectManager::getInstance() { return &engine::Singletons::get<EffectManager>(); }

// Measures real time between calls: with 10.00 stored and 10.02 read now, step() gets 0.02. The
// stored value was read before step() ran, so time spent inside it counts towards the next delta.
void EffectManager::playCollectedEffect() {
    auto* m = getInstance();
    const float now = engine::Time::realtimeSinceStartup();
    const float delta = now - m->_curTime;
    m->_curTime = now;
    m->step(delta);
}

// ---------------------------------------------------------------------------------------
// Records

EffectManager::Data EffectManager::createEffectData() {
    // Reused records were cleaned on their return, so callers need to set only the fields their
    // play uses. Moving the pointer out before pop_back() leaves the caller as the new holder
    // without an extra reference count change.
    if (_idleDataList.empty()) return std::make_shared<EffectData>();
    auto d = std::move(_idleDataList.back());
    _idleDataList.pop_back();
    return d;
}

void EffectManager::returnEffectData(const Data& data) {
    if (!data) return;
    // Checked before cleaning: a record listed twice would later be handed to two plays, which
    // would overwrite each other's fields.
    if (std::find(_idleDataList.begin(), _idleDataList.end(), data) != _idleDataList.end()) return;
    data->clean();
    // With 11 already idle the record is still cleaned, but this reference is simply let go.
    if (_idleDataList.size() < kMaxIdleData) _idleDataList.push_back(data);
}

// ---------------------------------------------------------------------------------------
// Requests

float EffectManager::getEffContactTime(EffectConfigData* cfg, int32_t contactCount) {
    // A chain over several contacts has one segment fewer than it has contacts. With a move time
    // of 0.3, a series time of 0.2 and four contacts the result is 0.5 x 3 = 1.5 seconds; one
    // contact gives 0.
    if (!cfg || !(cfg->isContactAllEff() || cfg->isThroughAllEff())) return 0;
    return (cfg->moveTime() + cfg->seriesMoveTime()) * static_cast<float>(contactCount - 1);
}

float EffectManager::getEffContactTime(const std::string& effId, int32_t contactCount) {
    auto cfg = EffectConfigData::getEffectConfig(effId);
    // An unknown id gives a null configuration, which the other overload answers with 0.
    return getEffContactTime(cfg.get(), contactCount);
}

void EffectManager::addEffectContactTargetId(int64_t rid, bool bReset) {
    // Builds the target chain one id per call, in call order and with duplicates kept. The calls
    // (5, true), (7, false), (0, false) leave 5, 7; an id of 0 or less adds nothing, so (0, true)
    // just empties the list.
    if (!_cacheTargetIdsList) _cacheTargetIdsList = std::make_shared<std::vector<int64_t>>();
    if (bReset) _cacheTargetIdsList->clear();
    if (rid > 0) _cacheTargetIdsList->push_back(rid);
}

void EffectManager::playActionEffectContact(int32_t sceneId, int64_t fightId, const std::string& effId, int32_t px,
                                            int32_t py, int32_t pz, int64_t selfRId, float speed, float speedRate) {
    // Nothing happens until addEffectContactTargetId() has created the list. The list is not
    // emptied afterwards, so the first id of the next chain must be added with bReset set.
    if (!_cacheTargetIdsList) return;
    playActionEffect(sceneId, fightId, effId, px, py, pz, nullptr, selfRId, 0, -1, speed, speedRate, nullptr, 0, 0, 0,
                     _cacheTargetIdsList, -1, -1);
}

void EffectManager::playActionEffect(int32_t sceneId, int64_t fightId, const std::string& effId, int32_t px,
                                     int32_t py, int32_t pz, const std::shared_ptr<engine::SceneObject>& parent,
                                     int64_t selfRId, int64_t targetRId, float spd, float speed, float speedRate,
                                     const std::shared_ptr<EffectPlayAction>& actVo, float dir, int32_t startPos,
                                     int32_t endPos, const Targets& targetsList, int32_t selfFormationType,
                                     int32_t selfCampPosId) {
    auto cfg = EffectConfigData::getEffectConfig(effId);
    if (!cfg) return;
    // A scene id below 1 stands for the scene shown now. It is resolved at request time, so the
    // records stay tied to that scene even if another is shown before they start.
    if (sceneId < 1) sceneId = Scene3DManager::instance()->curShowSceneId();
    // A configured count of 0 or less still gives one play.
    const int32_t count = std::max(cfg->num(), 1);
    const float interval = cfg->interval();
    const float delayTime = cfg->delayTime();
    int32_t queued = 0;
    bool capLogged = false;
    // The cap on one request: a damaged row or list must not flood the queue.
    auto room = [&]() {
        // Counts over the whole request, not per target. With 40 targets and 30 plays each, 1200
        // are asked for: the first 33 targets get all their plays, the 34th gets 10 and the rest
        // get none.
        if (queued < kMaxPlaysPerRequest) return true;
        if (!capLogged) {
            LogManager::LogError("EffectManager: effect " + effId + " asks for more than " +
                                     std::to_string(kMaxPlaysPerRequest) + " plays; the rest are dropped",
                                 false);
            capLogged = true;
        }
        return false;
    };
    // Sets what both branches share. Position, direction, start time, and the target list or
    // effect time are left to the branch.
    auto fill = [&](const Data& d, int64_t source, int64_t target) {
        d->_parent = parent;
        d->sceneId = sceneId;
        d->fightId = fightId;
        d->effectId = effId;
        d->selfRoleId = source;
        d->targetRoleId = target;
        d->spd = spd;
        d->_speed = speed;
        d->_speedRate = speedRate;
        d->actVo = actVo;
        d->startFormationPos = startPos;
        d->endFormationPos = endPos;
        d->_formationType = selfFormationType;
        d->_selfCampPosId = selfCampPosId;
    };
    // Chain form: each target is struck from the one before it. The request's own position and
    // direction are not used here, because every link starts where its source stands.
    if (targetsList && (cfg->isContactTwoEff() || cfg->isContactAllEff())) {
        const auto targets = *targetsList;  // a script may change the list while plays are made
        const size_t n = targets.size();
        const float segment = cfg->seriesMoveTime() + cfg->moveTime();
        auto* things = ThingUtil::instance();
        for (size_t i = 0; i < n; ++i) {
            // With self 1 and targets 5, 7 the links run 1 to 5, then 5 to 7. A target id below 1
            // makes the link aim at its own source.
            const int64_t source = i == 0 ? selfRId : targets[i - 1];
            const int64_t target = targets[i] < 1 ? source : targets[i];
            for (int32_t j = 0; j < count; ++j) {
                if (!room()) return;
                auto d = createEffectData();
                fill(d, source, target);
                d->posx = d->posy = d->posz = 0;
                d->dir = 0;
                // Positions are read now, when the link is queued, not when it starts. A source
                // that is missing or is not an AnimalPlayer leaves position and direction at 0.
                auto src = std::dynamic_pointer_cast<AnimalPlayer>(things->getThingById(sceneId, fightId, source));
                if (src) {
                    const auto from = src->currentPoint();
                    d->posx = from.x;
                    d->posy = from.y;
                    d->posz = from.z;
                    // A missing target leaves the direction of a record without a source.
                    if (auto tgt = things->getThingById(sceneId, fightId, target))
                        d->dir = static_cast<float>(MathUtil::getDirectionByPoint(from, tgt->currentPoint()));
                }
                // With delay 0.1, interval 0.2 and segment 0.5, the second play (j = 1) of the
                // third link (i = 2) waits 0.1 + 0.2 + 1.0 = 1.3 seconds.
                d->time = delayTime + interval * static_cast<float>(j) + segment * static_cast<float>(i);
                // Earlier links last longer, so that all of them end together: three links with
                // segment 0.5 get 1.5, 1.0 and 0.5 seconds, which cancels their start offsets of
                // 0, 0.5 and 1.0.
                if (cfg->isContactAllEff()) d->effTime = segment * static_cast<float>(n - i);
                _collectDataList.push_back(d);
                ++queued;
            }
        }
        return;
    }
    // Plain form: every play has the same source, target and position, and the record carries the
    // whole target list. With delay 0.5 and interval 0.2, three plays wait 0.5, 0.7 and 0.9
    // seconds.
    for (int32_t i = 0; i < count; ++i) {
        if (!room()) return;
        auto d = createEffectData();
        fill(d, selfRId, targetRId < 1 ? selfRId : targetRId);
        d->posx = static_cast<float>(px);
        d->posy = static_cast<float>(py);
        d->posz = static_cast<float>(pz);
        d->dir = dir;
        d->targetsList = targetsList;
        d->time = delayTime + interval * static_cast<float>(i);
        _collectDataList.push_back(d);
        ++queued;
    }
}

void EffectManager::playActionEffect(const Data& record) {
    // The caller's record keeps its own time and scene id; the scene fallback, configured delay
    // and play cap of the full form do not apply.
    if (record) _collectDataList.push_back(record);
}

// ---------------------------------------------------------------------------------------
// The step

void EffectManager::retire(const std::shared_ptr<BaseEffect>& effect) {
    // Native effects go back to their pool, others are disposed. Callers erase the effect from
    // _showingList first and hold their own reference, so it stays alive through this call.
    if (auto native = std::dynamic_pointer_cast<SkillEffect>(effect))
        SkillEffect::returnEff(native);
    else
        effect->disposeObject();
}

void EffectManager::step(float delta) {
    // Showing effects are ticked before the queue is walked, so an effect started below gets its
    // first onEnterFrame() in the next step. Entries appended during a walk lie behind the index
    // and also wait for the next step.
    for (size_t i = _showingList.size(); i-- > 0;) {
        if (i >= _showingList.size()) continue;  // a retirement may have shortened the list
        auto e = _showingList[i];
        if (e->canDispose()) {
            _showingList.erase(_showingList.begin() + static_cast<std::ptrdiff_t>(i));
            retire(e);
        } else {
            e->onEnterFrame(delta);
        }
    }
    for (size_t i = _collectDataList.size(); i-- > 0;) {
        if (i >= _collectDataList.size()) continue;
        auto d = _collectDataList[i];
        // At rate 2 and delta 0.1, a wait of 0.5 becomes 0.3, 0.1, then -0.1, and the play starts
        // in the third step. A wait of exactly 0 also counts as due.
        d->time -= delta * d->speedRate();
        if (d->time > 0) continue;
        // Removed before createEffect(), which can run script code that queues or clears plays;
        // the local pointer keeps the record alive.
        _collectDataList.erase(_collectDataList.begin() + static_cast<std::ptrdiff_t>(i));
        createEffect(d);
    }
}

void EffectManager::createEffect(const Data& record) {
    auto cfg = record->configData();
    if (!cfg) return;
    if (!cfg->isLuaControll()) {
        _showingList.push_back(SkillEffect::createEff(record));
        return;
    }
    auto effect = std::make_shared<LuaEffect>(record);
    _showingList.push_back(effect);
    // The table comes first, so a model the loader answers at once is placed with it.
    std::shared_ptr<luabind::LuaValueRef> table;
    auto* lm = LuaManager::getInstance();
    // If the script state is not ready or the function is not found, table stays null and the
    // check below handles it like a wrong return value.
    if (lm && lm->lua && lm->isBind) {
        luabind::contained("EffectManager createEffect", [&] {
            if (auto fn = lm->lua->getFunction("Lua_EffectMananger.createEffect")) {
                table = fn->invoke<std::shared_ptr<luabind::LuaValueRef>>(record);
                fn->release();
            }
        });
    }
    if (!table || !table->isTable()) {
        LogManager::LogError("EffectManager: no script table for effect " + record->effectId, false);
        // The effect is already in the showing list, so it is only marked as ended; step() removes
        // it once canDispose() agrees.
        effect->bEndPlay = true;
        return;
    }
    effect->setLuaTable(table);
    effect->initData();
}

// ---------------------------------------------------------------------------------------
// Clearing and speed

void EffectManager::checkDisposeEffect(int32_t sceneId, int64_t fightId) {
    for (size_t i = _showingList.size(); i-- > 0;) {
        if (i >= _showingList.size()) continue;
        auto e = _showingList[i];
        const auto& d = e->data();
        // Both ids must match, so other fights in the same scene keep their effects.
        if (!d || d->sceneId != sceneId || d->fightId != fightId) continue;
        _showingList.erase(_showingList.begin() + static_cast<std::ptrdiff_t>(i));
        retire(e);
    }
    for (size_t i = _collectDataList.size(); i-- > 0;) {
        auto d = _collectDataList[i];
        if (d->sceneId != sceneId || d->fightId != fightId) continue;
        _collectDataList.erase(_collectDataList.begin() + static_cast<std::ptrdiff_t>(i));
        // No effect has taken over a waiting record yet, so it goes straight back to the pool.
        returnEffectData(d);
    }
}

void EffectManager::checkDisposeEffectByRId(int32_t sceneId, int64_t fightId, int64_t roleId) {
    for (size_t i = _showingList.size(); i-- > 0;) {
        if (i >= _showingList.size()) continue;
        auto e = _showingList[i];
        // A showing effect decides for itself whether it belongs to the role. Waiting records
        // below are matched by their source role only, so a play that merely targets the role
        // stays queued.
        if (!e->checkDisposeEffect(sceneId, fightId, roleId)) continue;
        _showingList.erase(_showingList.begin() + static_cast<std::ptrdiff_t>(i));
        retire(e);
    }
    for (size_t i = _collectDataList.size(); i-- > 0;) {
        auto d = _collectDataList[i];
        if (d->sceneId != sceneId || d->fightId != fightId || d->selfRoleId != roleId) continue;
        _collectDataList.erase(_collectDataList.begin() + static_cast<std::ptrdiff_t>(i));
        returnEffectData(d);
    }
}

void EffectManager::updateEffPlaySpeed(int32_t sceneId, int64_t fightId, int64_t roleId, float spd, float rate) {
    // Walks a copy, so the loop stays valid if setPlaySpeed() leads to a change of _showingList.
    const auto showing = _showingList;
    for (const auto& e : showing) {
        const auto& d = e->data();
        if (d && d->sceneId == sceneId && d->fightId == fightId && d->selfRoleId == roleId) e->setPlaySpeed(spd, rate);
    }
    for (const auto& d : _collectDataList)
        if (d->sceneId == sceneId && d->fightId == fightId && d->selfRoleId == roleId) {
            // Waiting plays get the new pair in their records, so it is in place before
            // createEffect() receives them.
            d->_speed = spd;
            d->_speedRate = rate;
        }
}
