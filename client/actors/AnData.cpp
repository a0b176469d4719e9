/*
 * Keeps an actor's fight state: its health, its list of buffs and the buff types that count as
 * special. Adding a buff stacks layers on an existing entry or appends a new one and extends the
 * special types; removing takes layers off until the entry goes. Health and kind decide whether
 * the actor is dead or can be attacked.
 */
#include "actors/AnData.h"

#include <algorithm>

#include "actors/AnKind.h"
#include "engine/SafeMath.h"

namespace {
/// The configured buff effect whose hanger stays on a dead actor.
constexpr int32_t DEAD_HANGER_EFFECT = 34;
}  // namespace

bool AnData::canBeAttacked() {
    int32_t k = kind();
    return (k == AnKind::MONSTER || k == AnKind::USER) && _hp >= 1 && !isSetDead;
}

std::string AnData::srcCid() {
    // A non-empty bianxingJid wins over objId. Otherwise objId 1203 gives "1203", and anything
    // below 1 gives an empty string.
    if (bianxingJid && !bianxingJid->empty()) return *bianxingJid;
    return objId < 1 ? std::string() : std::to_string(objId);
}

std::string AnData::modelSrc() { return AnData::srcCid(); }

bool AnData::isDead() {
    if (_hp > 0) return false;
    // Asking has a side effect: once health itself is 0 or less, the separate mark is cleared.
    // canBeAttacked still refuses, since it wants _hp of at least 1.
    isSetDead = false;
    return true;
}

std::string AnData::nameColor() {
    switch (kind()) {
        case AnKind::NPC: return "[FFFF00]";
        case AnKind::MONSTER: return "[FF0000]";
        default: return "[FFFFFF]";
    }
}

bool AnData::addTemporaryBuffId(int32_t buffId, int32_t num, int32_t finishRound, bool bShowHanger,
                                bool isDeadHanger) {
    if (num <= 0) return false;
    if (BuffVo::Ptr vo = findBuffVo(buffId)) {
        vo->overlayNum = engine::safe::addSaturated(vo->overlayNum, num);
        vo->bShowHanger = bShowHanger;
        // Once set, the flag stays set: a later call with isDeadHanger false cannot clear it.
        vo->isDeadHanger = isDeadHanger || vo->isDeadHanger || vo->effect() == DEAD_HANGER_EFFECT;
        return false;
    }
    BuffVo::Ptr vo = BuffVo::createBuffVo(buffId);
    // The special types are extended before isSpecial is computed below, so a buff that lists its
    // own type counts as special itself. The search keeps each type in the list once.
    for (int32_t t : vo->withoutSpecialList()) {
        if (!specialBuffTypeList) specialBuffTypeList.emplace();
        if (std::find(specialBuffTypeList->begin(), specialBuffTypeList->end(), t) == specialBuffTypeList->end())
            specialBuffTypeList->push_back(t);
    }
    vo->overlayNum = num;
    vo->finishRound = finishRound;
    vo->isSpecial = checkIsSpecialBuffType(vo->buffType());
    vo->isDeadHanger = isDeadHanger || vo->effect() == DEAD_HANGER_EFFECT;
    _buffDataList.push_back(std::move(vo));
    return true;
}

bool AnData::removeOneBuff(int32_t buffId, int32_t num) {
    auto it = std::find_if(_buffDataList.begin(), _buffDataList.end(),
                           [&](const BuffVo::Ptr& v) { return v && v->buffId() == buffId; });
    if (it == _buffDataList.end()) return false;
    // With 3 layers, removing 2 leaves 1 and returns false; removing 1 more reaches 0 and drops
    // the entry. A num of 0 or less skips the count and drops it at once.
    if (num > 0) {
        (*it)->overlayNum = engine::safe::addSaturated((*it)->overlayNum, -num);
        if ((*it)->overlayNum > 0) return false;
    }
    if (specialBuffTypeList)
        for (int32_t t : (*it)->withoutSpecialList()) {
            auto s = std::find(specialBuffTypeList->begin(), specialBuffTypeList->end(), t);
            if (s != specialBuffTypeList->end()) specialBuffTypeList->erase(s);
        }
    _buffDataList.erase(it);
    return true;
}

void AnData::removeBuffData(int32_t id) {
    std::erase_if(_buffDataList, [&](const BuffVo::Ptr& v) { return v && v->buffId() == id; });
}

void AnData::resetBuffDataList() {
    BuffVo::returnIdleVo(_buffDataList);
    if (specialBuffTypeList) specialBuffTypeList->clear();
}

BuffVo::Ptr AnData::getBuffBianXing() const {
    for (const BuffVo::Ptr& v : _buffDataList) {
        auto j = v->bianxingJid();
        if (j && !j->empty()) return v;
    }
    return nullptr;
}

bool AnData::getBuffCanDo(int32_t type) const {
    // Only types 1 and 3 are tested, and one forbidding buff is enough; another type gives true.
    for (const BuffVo::Ptr& v : _buffDataList) {
        if (type == 1 && !v->canMove()) return false;
        if (type == 3 && !v->canAttack()) return false;
    }
    return true;
}

bool AnData::checkIsSpecialBuffType(int32_t type) const {
    return specialBuffTypeList &&
           std::find(specialBuffTypeList->begin(), specialBuffTypeList->end(), type) != specialBuffTypeList->end();
}

const BuffVo* AnData::at(int32_t i) const {
    return i >= 0 && i < buffCount() ? _buffDataList[static_cast<size_t>(i)].get() : nullptr;
}
int32_t AnData::getBuffIdByIdx(int32_t i) const {
    const BuffVo* v = at(i);
    return v ? v->buffId() : 0;
}
int32_t AnData::getBuffOverlayNumByIdx(int32_t i) const {
    const BuffVo* v = at(i);
    return v ? v->overlayNum : 0;
}
int32_t AnData::getBuffFinishRoundByIdx(int32_t i) const {
    const BuffVo* v = at(i);
    return v ? v->finishRound : 0;
}

void AnData::setHp(int64_t v) {
    _hp = v;
    // maxHp only ever rises here: setting 40 against a maximum of 100 leaves it at 100.
    if (v > maxHp) maxHp = v;
}
