/*
 * Turns one effect record into placements: where the effect starts and ends, how it is turned and
 * stretched, and what it hangs on. getShowEffectPos yields a logic-unit point for the row's start
 * or end kind, place adds the offset and converts to engine units, and orginPos and targetPos
 * cache the results that the control point, rotation, scale and distance build on. Chained effects
 * take their points per hop from getStartPos and getEndPos, worked out on each call. Cached values
 * do not follow later changes of the ids, so the record must be filled before the first getter
 * runs and cleaned before reuse.
 */
#include "battle/EffectData.h"

#include <cmath>

#include "actors/AnData.h"
#include "actors/AnimalPlayer.h"
#include "actors/ThingUtil.h"
#include "battle/EffectPlayAction.h"
#include "battle/FightPlayManager.h"
#include "core/ContainerUtil.h"
#include "engine/SceneObject.h"
#include "scene/Scene3DManager.h"
#include "script/views/EffectConfigData.h"
#include "script/views/FightCampPosConfig.h"

using engine::Vector3;

namespace {

std::shared_ptr<AnData> dataOf(const std::shared_ptr<AnimalPlayer>& p) { return p ? p->anData() : nullptr; }

/// The hang object of an actor: for `hang` 1 the bone of the model (or the model's root, or
/// the actor's root without a model), for `hang` 2 the actor's root.
engine::Transform* hangObject(AnimalPlayer& p, int32_t hang, const std::string& hangPath) {
    if (hang == 1) {
        if (engine::alive(p._avatar)) {
            if (!hangPath.empty())
                if (auto* bone = p._avatar->transform().find(hangPath)) return bone;
            return &p._avatar->transform();
        }
        return engine::alive(p._root) ? &p._root->transform() : nullptr;
    }
    if (hang == 2) return engine::alive(p._root) ? &p._root->transform() : nullptr;
    return nullptr;
}

}  // namespace

std::shared_ptr<EffectConfigData> EffectData::configData() const {
    return effectId.empty() ? nullptr : EffectConfigData::getEffectConfig(effectId);
}

std::shared_ptr<AnimalPlayer> EffectData::self() const {
    // The cast makes a thing that is no AnimalPlayer count as missing, so callers test only for
    // null.
    return std::dynamic_pointer_cast<AnimalPlayer>(ThingUtil::instance()->getThingById(sceneId, fightId, selfRoleId));
}

std::shared_ptr<AnimalPlayer> EffectData::target() const {
    return std::dynamic_pointer_cast<AnimalPlayer>(
        ThingUtil::instance()->getThingById(sceneId, fightId, targetRoleId));
}

float EffectData::speed() {
    // -1 means no explicit speed. An actor's speed is returned without being stored, so a later
    // change of it shows on the next call; only the final default of 1 is stored. speedRate works
    // the same way.
    if (_speed != -1) return _speed;
    if (auto p = self(); p && p->data()) return p->data()->aniSpeed;
    if (auto p = target(); p && p->data()) return p->data()->aniSpeed;
    _speed = 1;
    return _speed;
}

float EffectData::speedRate() {
    if (_speedRate != -1) return _speedRate;
    if (auto p = self(); p && p->data()) return p->data()->aniSpdRate;
    if (auto p = target(); p && p->data()) return p->data()->aniSpdRate;
    _speedRate = 1;
    return _speedRate;
}

int32_t EffectData::formationType() {
    if (_formationType != -1) return _formationType;
    auto d = dataOf(self());
    // Stored even when the source is missing: 0 then stays until clean and matches neither side 1
    // nor side 2 in the tests below.
    _formationType = d ? d->formationType() : 0;
    return _formationType;
}

int32_t EffectData::selfCampPosId() {
    if (_selfCampPosId != -1) return _selfCampPosId;
    auto d = dataOf(self());
    _selfCampPosId = d ? d->campPosId() : 0;
    return _selfCampPosId;
}

bool EffectData::isHangAvatar() {
    auto c = configData();
    // A moving effect flies in the space of the common actor root, so it does not count as hung,
    // whatever its hang value.
    if (!c || c->moveType() > 0) return false;
    const int32_t hang = c->hang();
    return (hang == 1 || hang == 2) && self() != nullptr;
}

std::shared_ptr<engine::SceneObject> EffectData::parent() {
    if (engine::alive(_parent)) return _parent;
    if (auto root = Scene3DManager::instance()->getThingRoot(sceneId, fightId); engine::alive(root)) {
        _parent = root;
        return root;
    }
    // This container is not stored in _parent, so the next call looks for the actor root again.
    return ContainerUtil::getContainer("Thing", true);
}

engine::Transform* EffectData::effAvatarParent() {
    // The cache is weak and does not keep the hang object alive; once that object is gone, the
    // search below runs again and may settle on another one.
    if (auto found = _effAvatarParent.lock(); engine::alive(found)) return &found->transform();
    auto c = configData();
    if (!c) return nullptr;
    engine::Transform* tf = nullptr;
    if (c->moveType() >= 1) {
        auto root = Scene3DManager::instance()->getThingRoot(sceneId, fightId);
        if (!engine::alive(root)) root = ContainerUtil::getContainer("Thing", true);
        tf = engine::alive(root) ? &root->transform() : nullptr;
    } else {
        const int32_t hang = c->hang();
        auto src = (hang == 1 || hang == 2) ? self() : nullptr;
        if (src) tf = hangObject(*src, hang, c->hangPath().value_or(std::string()));
        // Reached by an effect with no hang kind, with a missing source, or with a source that has
        // no usable object to hang on.
        if (!tf) {
            auto p = parent();
            tf = engine::alive(p) ? &p->transform() : nullptr;
        }
    }
    if (tf && tf->sceneObject()) _effAvatarParent = tf->sceneObject()->shared_from_this();
    return tf;
}

const Vector3& EffectData::selfCampPosCenter() {
    if (_bSelfCampCenterPos) return _selfCampCenterPos;
    _bSelfCampCenterPos = true;
    auto layout = FightCampPosConfig::getCfgDataById(selfCampPosId());
    // Side 2 takes the defend centre; any other side, 0 included, takes the attack centre.
    _selfCampCenterPos = !layout ? Vector3{0, 0, 0}
                         : formationType() == 2 ? layout->defendCenterVec()
                                                : layout->attackCenterVec();
    return _selfCampCenterPos;
}

const Vector3& EffectData::targetCampCenter() {
    if (_bTargetCampCenterPos) return _targetCampCenterPos;
    _bTargetCampCenterPos = true;
    _targetCampCenterPos = {0, 0, 0};
    if (auto d = dataOf(target())) {
        if (auto layout = FightCampPosConfig::getCfgDataById(d->campPosId()))
            _targetCampCenterPos = d->formationType() == 2 ? layout->defendCenterVec() : layout->attackCenterVec();
    } else if (auto layout = FightCampPosConfig::getCfgDataById(selfCampPosId())) {
        // Without target data the target is taken to stand opposite the source in the source's own
        // layout, so the choice is swapped: a source on side 1 gives the defend centre.
        _targetCampCenterPos = formationType() == 1 ? layout->defendCenterVec() : layout->attackCenterVec();
    }
    return _targetCampCenterPos;
}

Vector3 EffectData::intoHangSpace(const Vector3& p) {
    auto* hp = effAvatarParent();
    if (!hp) return p;
    // The transform works in engine units, so the point is scaled down and the result back up.
    // With an unrotated, unscaled parent at x = 1, a logic x of 250 becomes 2.5, then 1.5 in local
    // space, then 150.
    return hp->inverseTransformPoint(p * 0.01f) * 100.0f;
}

Vector3 EffectData::sourcePos(EffectConfigData& c) {
    auto src = self();
    if (!src) return fallback();
    const int32_t hang = c.hang();
    // A still, hung effect sits on its hang object, whose own origin is zero in that space.
    if (c.moveType() <= 0) return hang > 0 ? Vector3{0, 0, 0} : src->currentPoint();
    if (hang > 0) {
        auto* obj = hangObject(*src, hang, c.hangPath().value_or(std::string()));
        auto* hp = effAvatarParent();
        // position() is already in engine units, so only the result is scaled by 100.
        if (obj && hp) return hp->inverseTransformPoint(obj->position()) * 100.0f;
    }
    return src->currentPoint();
}

Vector3 EffectData::targetPosOf(EffectConfigData& c) {
    auto tgt = target();
    if (!tgt) return fallback();
    if (c.moveType() <= 0 && c.hang() > 0) {
        // When an actor plays the effect on itself, the end point is the hang origin, not the
        // actor's point converted into bone space.
        if (selfRoleId == targetRoleId) return {0, 0, 0};
        if (self()) {
            if (effAvatarParent()) return intoHangSpace(tgt->currentPoint());
            return tgt->currentPoint();
        }
    }
    return tgt->currentPoint();
}

Vector3 EffectData::standPosOf(int64_t roleId) const {
    auto p = std::dynamic_pointer_cast<AnimalPlayer>(ThingUtil::instance()->getThingById(sceneId, fightId, roleId));
    auto d = dataOf(p);
    return d ? d->orginPos() : fallback();
}

Vector3 EffectData::getShowEffectPos(int32_t kind, int32_t ft, bool isEndType) {
    auto c = configData();
    if (!c) return fallback();
    Vector3 p = fallback();
    switch (kind) {
        // Kinds 1 and 2 return directly because their helpers have already dealt with the hang
        // space; the conversion at the end would apply it twice.
        case 1: return sourcePos(*c);
        case 2: return targetPosOf(*c);
        case 3: {
            auto s = dataOf(self());
            auto t = dataOf(target());
            if (!s || !t) return fallback();
            p = (t->orginPos() + s->orginPos()) * 0.5f;
            break;
        }
        case 4: p = selfCampPosCenter(); break;
        case 5: p = targetCampCenter(); break;
        case 6: p = {0, 0, 0}; break;
        case 7: {
            auto t = dataOf(target());
            auto layout = t ? FightCampPosConfig::getCfgDataById(t->campPosId()) : nullptr;
            if (!layout) return fallback();
            auto* fpm = FightPlayManager::instance();
            // x and y come from the position that getPrePosByVLine gives for the target's line, z
            // from the layout's front value for the target's side. An unknown line or position
            // falls back to the record's own point.
            const int32_t line = fpm->getVLineByPos(t->formationPos());
            const int32_t front = line < 0 ? -1 : fpm->getPrePosByVLine(line);
            if (front < 0) return fallback();
            const Vector3 stand = layout->getPosByIdx(t->formationType(), front);
            p = {stand.x, stand.y,
                 t->formationType() == 1 ? layout->frontAttackerPosZ() : layout->frontDefenderPosZ()};
            break;
        }
        case 8:
        case 9: {
            auto t = dataOf(target());
            auto layout = t ? FightCampPosConfig::getCfgDataById(t->campPosId()) : nullptr;
            if (!layout) return fallback();
            int32_t line = FightPlayManager::instance()->getHLineByPos(isEndType ? endFormationPos : startFormationPos);
            if (line < 0) return fallback();
            if (kind == 8 && line > 2) line = 2;
            return layout->getHMidPosByLine(t->formationType(), line);
        }
        default: return fallback();
    }
    (void)ft;
    // Kinds 3 to 7 arrive here in common space; a still, hung effect needs them relative to its
    // hang parent.
    if (c->moveType() <= 0 && c->hang() >= 1) p = intoHangSpace(p);
    return p;
}

Vector3 EffectData::place(const Vector3& p, const Vector3& o) {
    // For side 1 the x and z offsets are mirrored unless the effect is hung, where the parent's
    // own space applies. Point (300, 0, 500) with offset (50, 20, 100) gives (2.5, 0.2, 4) for an
    // unhung effect of side 1 and (3.5, 0.2, 6) otherwise.
    const float a = isHangAvatar() ? 1.0f : (formationType() == 1 ? -1.0f : 1.0f);
    return {(p.x + a * o.x) * 0.01f, (p.y + o.y) * 0.01f, (p.z + a * o.z) * 0.01f};
}

const Vector3& EffectData::orginPos() {
    if (_bOrginPosVec) return _orginPosVec;
    auto c = configData();
    // The flag stays unset without a row, so a later call with a valid effectId still computes the
    // point. targetPos, controllPos and effRotVec do the same.
    if (!c) return _orginPosVec = {0, 0, 0};
    _orginPosVec = place(getShowEffectPos(c->startType(), formationType(), false), c->startOffset());
    _bOrginPosVec = true;
    return _orginPosVec;
}

const Vector3& EffectData::targetPos() {
    if (_bTargetPosVec) return _targetPosVec;
    auto c = configData();
    if (!c) return _targetPosVec = {0, 0, 0};
    _targetPosVec = place(getShowEffectPos(c->endType(), formationType(), true), c->endOffset());
    _bTargetPosVec = true;
    return _targetPosVec;
}

const Vector3& EffectData::controllPos() {
    if (_bControllPosVec) return _controllPosVec;
    auto c = configData();
    if (!c) return _controllPosVec = {0, 0, 0};
    const Vector3 a = orginPos(), b = targetPos();
    // Starts from the midpoint of the flight and lets the row's range shift it; a zero shift
    // leaves the point on the straight line.
    _controllPosVec = (a + b) * 0.5f + c->getControllRange(a, b, formationType());
    _bControllPosVec = true;
    return _controllPosVec;
}

bool EffectData::isChained(EffectConfigData& c) {
    return c.isThroughAllEff() || c.isContactTwoEff() || c.isContactAllEff();
}

Vector3 EffectData::getStartPos(int32_t idx) {
    auto c = configData();
    if (!c || !isChained(*c)) return orginPos();
    Vector3 p = fallback();
    // Hop idx runs from the previous target to target idx. With targets A, B, C, hop 0 goes from
    // the source to A, hop 1 from A to B, hop 2 from B to C, and checkIsEnd(3) reports the end. An
    // index outside the list uses the record's own point.
    if (c->isThroughAllEff() && idx > 0) {
        if (targetsList && static_cast<size_t>(idx - 1) < targetsList->size())
            p = standPosOf((*targetsList)[static_cast<size_t>(idx - 1)]);
    } else if (auto src = self()) {
        p = src->currentPoint();
    }
    return place(p, c->startOffset());
}

Vector3 EffectData::getEndPos(int32_t idx) {
    auto c = configData();
    if (!c || !isChained(*c)) return targetPos();
    Vector3 p = fallback();
    if (c->isThroughAllEff()) {
        if (targetsList && idx >= 0 && static_cast<size_t>(idx) < targetsList->size())
            p = standPosOf((*targetsList)[static_cast<size_t>(idx)]);
    } else if (auto tgt = target()) {
        // The other chained kinds ignore idx and end at the target's current point, while
        // through-all hops use each actor's orginPos.
        p = tgt->currentPoint();
    }
    return place(p, c->endOffset());
}

Vector3 EffectData::getControllPos(const Vector3& start, const Vector3& end) {
    auto c = configData();
    if (!c || !isChained(*c)) return controllPos();
    return (start + end) * 0.5f + c->getControllRange(start, end, formationType());
}

float EffectData::distance() { return Vector3::distance(orginPos(), targetPos()); }

const Vector3& EffectData::effRotVec() {
    if (_bEffRotVec) return _effRotVec;
    auto c = configData();
    if (!c) return _effRotVec = {0, 0, 0};
    Vector3 r{0, 0, 0};
    const Vector3 a = orginPos(), b = targetPos();
    if (c->moveType() >= 1) {
        // Equal points give no direction to look along, so the turn stays zero and only effRot
        // applies.
        if (!(a == b)) r = engine::Quaternion::lookRotation(b - a).eulerAngles();
    } else if (c->mirrorType() == 3) {
        if (a == b) {
            // With equal points dir supplies the yaw: 30 gives 60 degrees. A dir of 0 counts as
            // not set.
            if (dir != 0) r = {0, 90 - dir, 0};
        } else {
            r = engine::Quaternion::lookRotation(b - a).eulerAngles();
        }
    } else if (c->mirrorType() == 4 && formationType() == 2) {
        r = {0, 180, 0};
    }
    _effRotVec = r + c->effRot();
    _bEffRotVec = true;
    return _effRotVec;
}

Vector3 EffectData::getScaVecByTwoPoint(const Vector3& start, const Vector3& end) {
    auto c = configData();
    if (!c) return {1, 1, 1};
    float z = 1;
    const int32_t base = c->baseLen();
    // Stretches a still effect along its own z so that it spans both points: a distance of 10
    // engine units with a baseLen of 5 gives 2. A baseLen below 1 turns stretching off, which also
    // rules out a division by zero.
    if (c->moveType() == 0 && base >= 1 && !(start == end)) z = Vector3::distance(start, end) / static_cast<float>(base);
    // A negative z mirrors the model for side 2 and keeps the stretch: 2 becomes -2.
    if (c->mirrorType() == 2 && formationType() == 2) z = -z;
    return {1, 1, z};
}

const Vector3& EffectData::effScaVec() {
    if (_bEffScaVec) return _effScaVec;
    _effScaVec = getScaVecByTwoPoint(orginPos(), targetPos());
    _bEffScaVec = true;
    return _effScaVec;
}

Vector3 EffectData::getDirByToPos(const Vector3& start, const Vector3& end, const Vector3& angles) {
    auto c = configData();
    if (!c || !isChained(*c)) return effRotVec();
    // A hop of no length has no direction, so the caller's angles are kept.
    if (start == end) return angles;
    return engine::Quaternion::lookRotation(end - start).eulerAngles();
}

bool EffectData::checkIsEnd(int32_t idx) {
    auto c = configData();
    if (c && c->isThroughAllEff() && targetsList) return idx >= static_cast<int32_t>(targetsList->size());
    // Without a list of hops there is a single leg, so its end is the end for any idx.
    return true;
}

void EffectData::clean() {
    dir = 0;
    _parent.reset();
    _effAvatarParent.reset();
    effectId.clear();
    // Drops only this record's hold; the caller's shared list is not emptied.
    targetsList.reset();
    _formationType = _selfCampPosId = -1;
    _speed = _speedRate = effTime = spd = -1;
    // Clearing the flags is enough: the old vectors stay in memory, but each getter writes its
    // vector again before returning it.
    _bSelfCampCenterPos = _bTargetCampCenterPos = _bOrginPosVec = _bTargetPosVec = _bControllPosVec = _bEffRotVec =
        _bEffScaVec = false;
    sceneId = 0;
    fightId = 0;
    selfRoleId = targetRoleId = 0;
    time = 0;
    posx = posy = posz = 0;
    if (actVo) {
        actVo->clean();
        actVo.reset();
    }
}
