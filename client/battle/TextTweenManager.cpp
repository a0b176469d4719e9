/*
 * Queues, shows and ends the floating texts of fights. addTextTween works out a position and a
 * delay from the texts already counted for the role, then puts the request in delayList. The timer
 * callback delayTextTween counts the delays down, and showText builds a NumberSprite for each due
 * request, which beginTween animates from the configuration rows and adds to proList. When a text
 * there ends, its count is lowered again. checkTimer keeps the callback registered only while one
 * of the two lists has entries.
 */
#include "battle/TextTweenManager.h"

#include <algorithm>
#include <cmath>

#include "battle/NumberSprite.h"
#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "media/TweenUtil.h"
#include "script/views/FlyNumberConfigData.h"

using D = TextTweenDefine;

// ---------------------------------------------------------------------------------------
// Fade steps and showing texts

float TextTweenAlphaData::alpha() const {
    // While the delay lasts the start value holds, and a step without duration jumps to its end
    // value. Otherwise the value is interpolated: from 1 to 0 over 0.4 seconds, 0.1 seconds in
    // gives 0.75.
    if (delayTime > 0) return startAlpha;
    if (useTime <= 0) return endAlpha;
    const float share = std::clamp(countTime / useTime, 0.0f, 1.0f);
    return startAlpha + share * (endAlpha - startAlpha);
}

void HeadTextStruct::frameScript(float dt) {
    // Lowered before the early return, since a text without fade steps must run out as well.
    endTime -= dt;
    if (alphaList.empty() || !numberEff) return;
    // Runs backwards so that erasing a finished step does not shift those still to visit. When
    // several steps are active, the one at the lowest index sets the alpha last and so decides it.
    for (size_t i = alphaList.size(); i-- > 0;) {
        auto& step = alphaList[i];
        if (step.delayTime > 0) {
            step.delayTime -= dt;
            if (step.delayTime > 0) continue;
            // delayTime is now zero or negative, and its overshoot counts as fade time: a delay of
            // 0.02 with a tick of 0.05 starts the fade at 0.03.
            step.countTime += -step.delayTime;
        } else {
            step.countTime += dt;
        }
        numberEff->setAlpha(step.alpha());
        if (step.countTime >= step.useTime) alphaList.erase(alphaList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void HeadTextStruct::dispose() {
    alphaList.clear();
    if (!numberEff) return;
    // The tweens act on this scene object, so they are stopped while it still exists.
    if (auto* go = numberEff->mainContent()) TweenUtil::getInstance()->stop(go);
    numberEff->dispose();
    numberEff.reset();
}

// ---------------------------------------------------------------------------------------
// Counts

bool RoleTextEffCountData::setCount(int32_t& showing, int32_t& stack, int32_t v) {
    // The stack grows with each rise of the showing count but does not shrink when a text ends, so
    // new texts keep moving on instead of landing on older ones. Going from 2 to 3 adds 1, going
    // back to 2 leaves the stack alone, and reaching 0 clears it. True is returned only for a fall
    // to a value other than 0.
    const int32_t o = showing;
    showing = v;
    if (v == 0) {
        stack = 0;
        return false;
    }
    if (v > o) {
        stack += v - o;
        return false;
    }
    return true;
}

void RoleTextEffCountData::resetRunaway(int32_t showingBefore) {
    // Keeps a long run of overlapping texts from drifting ever further away. With 2 texts showing
    // before the fall, a stack of 6 is reset because 6 - 2 exceeds 3, while a stack of 5 stays.
    if (cumulativeCritCount - showingBefore > 3) cumulativeCritCount = 0;
    if (cumulativeHurtCount - showingBefore > 3) cumulativeHurtCount = 0;
}

void RoleTextEffCountData::setCritCount(int32_t v) {
    // Taken before the change and over both kinds, as critical and damage numbers share one stack.
    const int32_t before = _critCount + _hurtCount;
    if (setCount(_critCount, cumulativeCritCount, v)) resetRunaway(before);
}

void RoleTextEffCountData::setHurtCount(int32_t v) {
    const int32_t before = _critCount + _hurtCount;
    if (setCount(_hurtCount, cumulativeHurtCount, v)) resetRunaway(before);
}

bool RoleTextEffCountData::isNil() const {
    // Looks only at the showing counts; the stacks are discarded along with the record.
    return _critCount <= 0 && _hurtCount <= 0 && _buffCount <= 0 && _huixueCount <= 0 && _passiveSkillCount <= 0 &&
           _stateCount <= 0;
}

namespace {

/// The stack count of a counted source; -1 for other sources.
int32_t stackOf(const RoleTextEffCountData& r, int32_t attSource) {
    // Reads the cumulative stack, not the number showing, because the stack decides the offset of
    // the next text.
    switch (attSource) {
        case D::HURT_SOURCE: return r.cumulativeHurtCount;
        case D::BUFF_SOURCE: return r.cumulativeBuffCount;
        case D::SKILL_SOURCE: return r.cumulativeSkillCount;
        case D::HUIXUE_SOURCE: return r.cumulativeHuixueCount;
        case D::CRIT_SOURCE: return r.cumulativeCritCount;
        case D::STATE_SOURCE: return r.cumulativeStateCount;
        default: return -1;
    }
}

/// Changes the showing count of a counted source; false for other sources.
bool changeShowing(RoleTextEffCountData& r, int32_t attSource, int32_t changeNum) {
    switch (attSource) {
        case D::HURT_SOURCE: r.setHurtCount(r.hurtCount() + changeNum); return true;
        case D::BUFF_SOURCE: r.setBuffCount(r.buffCount() + changeNum); return true;
        case D::SKILL_SOURCE: r.setPassiveSkillCount(r.passiveSkillCount() + changeNum); return true;
        case D::HUIXUE_SOURCE: r.setHuixueCount(r.huixueCount() + changeNum); return true;
        case D::CRIT_SOURCE: r.setCritCount(r.critCount() + changeNum); return true;
        case D::STATE_SOURCE: r.setStateCount(r.stateCount() + changeNum); return true;
        default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The manager

TextTweenManager* TextTweenManager::getInstance() { return &engine::Singletons::get<TextTweenManager>(); }

TextTweenManager::~TextTweenManager() {
    // peek is used with a null check so that tearing down does not depend on the timer manager
    // still being there.
    if (auto* timers = engine::Singletons::peek<FrameTimerManager>(); timers && isRunning)
        timers->removeCallback(OnTick0::bind<&TextTweenManager::delayTextTween>(this));
    endLifetime();
}

int32_t TextTweenManager::getEffCountByIdAndType(int64_t fightId, int64_t roleId, int32_t attSource) const {
    auto f = roleTextEffCountDic.find(fightId);
    if (f == roleTextEffCountDic.end()) return 0;
    auto r = f->second.find(roleId);
    if (r == f->second.end()) return 0;
    // Turns the -1 of an uncounted source into 0, so its texts get neither offset nor delay from a
    // stack.
    return std::max(stackOf(r->second, attSource), 0);
}

void TextTweenManager::setEffCountByIdAndType(int64_t fightId, int64_t roleId, int32_t attSource,
                                              int32_t changeNum) {
    if (changeNum == 0) return;
    auto f = roleTextEffCountDic.find(fightId);
    if (f == roleTextEffCountDic.end()) {
        // A fall for an unknown fight or role is ignored: clearFightTextTween may have dropped the
        // record while a text was still waiting, and that text lowers the count when it ends.
        if (changeNum < 0) return;
        f = roleTextEffCountDic.emplace(fightId, std::map<int64_t, RoleTextEffCountData>{}).first;
    }
    auto r = f->second.find(roleId);
    if (r == f->second.end()) {
        if (changeNum < 0) return;
        r = f->second.emplace(roleId, RoleTextEffCountData{}).first;
    }
    changeShowing(r->second, attSource, changeNum);
    // Also removes a record just created for an uncounted source, as changeShowing leaves all its
    // counts at zero.
    if (r->second.isNil()) {
        f->second.erase(r);
        if (f->second.empty()) roleTextEffCountDic.erase(f);
    }
}

std::shared_ptr<TextTweenData> TextTweenManager::getTextTweenData() {
    if (idleList.empty()) return std::make_shared<TextTweenData>();
    // A recycled object still carries its previous values, so the caller has to fill it again, as
    // addTextTween does.
    auto d = idleList.back();
    idleList.pop_back();
    return d;
}

void TextTweenManager::returnTextTweenData(const std::shared_ptr<TextTweenData>& data) {
    // A second return is ignored; otherwise one object could serve two waiting texts at the same
    // time.
    if (!data || std::find(idleList.begin(), idleList.end(), data) != idleList.end()) return;
    // An idle entry must not keep the scene object alive.
    data->parent.reset();
    idleList.push_back(data);
}

float TextTweenManager::addTextTween(int64_t fightId, int64_t roleId, double num, const std::string& buffStr,
                                     const std::string& altas, const std::string& spriteName, int32_t type,
                                     int32_t attSource, const engine::Vector3& showPos, float aniSpdRate,
                                     const std::shared_ptr<engine::SceneObject>& _parent) {
    auto first = FlyNumberConfigData::getFirstCfgDataByAttSource(attSource);
    // Without a configuration row or a positive show time nothing is queued, and 0 is returned.
    if (!first || first->countTime() <= 0) return 0;
    // Read before this text is counted further down, so the first text of a role gets no offset.
    int32_t count = getEffCountByIdAndType(fightId, roleId, attSource);
    engine::Vector3 offset = first->overlyOffset() * static_cast<float>(count);
    if (attSource == D::HURT_SOURCE || attSource == D::CRIT_SOURCE) {
        // Damage and critical numbers share one stack: each waits for the other's.
        const int32_t partner = attSource == D::HURT_SOURCE ? D::CRIT_SOURCE : D::HURT_SOURCE;
        const int32_t m = getEffCountByIdAndType(fightId, roleId, partner);
        if (auto p = FlyNumberConfigData::getFirstCfgDataByAttSource(partner))
            offset = offset + p->overlyOffset() * static_cast<float>(m);
        // The position uses both stacks, but the delay only the partner's. With 2 damage and 1
        // critical numbers stacked, a new damage number moves by two of its own offsets plus one
        // critical offset and waits for one interval.
        count = m;
    }
    const float rate = aniSpdRate > 0 ? aniSpdRate : 1.0f;
    // A higher speed rate shortens the wait: an interval of 0.2 at rate 2 with a count of 3 gives
    // 0.3 seconds.
    const float delay = first->overlyInterval() / rate * static_cast<float>(count);
    auto d = getTextTweenData();
    d->fightId = fightId;
    d->roleId = roleId;
    d->type = type;
    d->attSource = attSource;
    d->num = num;
    d->buffStr = buffStr;
    d->altas = altas;
    d->spriteName = spriteName;
    d->parent = _parent;
    d->aniSpdRate = rate;
    d->delayTime = delay;
    d->showPos = showPos + offset;
    delayList.push_back(d);
    checkTimer();
    // Counted when queued, not when shown, so the next call already stacks behind a text that is
    // still waiting.
    setEffCountByIdAndType(fightId, roleId, attSource, 1);
    // The time from now until this text's node interval has passed, delay included.
    return delay + first->nodeInterval() / rate;
}

float TextTweenManager::addTextTween(int64_t fightId, int64_t roleId, float rate, engine::SceneObject* parent,
                                     const engine::Vector3& pos, int32_t number, const std::string& buffText,
                                     const std::string& atlas, const std::string& sprite, int32_t type,
                                     int32_t source) {
    // shared_from_this requires that a shared pointer already owns the parent. A null parent is
    // allowed; showText then picks a container.
    return addTextTween(fightId, roleId, number, buffText, atlas, sprite, type, source, pos, rate,
                        parent ? parent->shared_from_this() : nullptr);
}

void TextTweenManager::checkTimer() {
    const bool busy = !delayList.empty() || !proList.empty();
    // Adding and removing must use the same binding, since the timer manager is asked to remove by
    // callback.
    auto cb = OnTick0::bind<&TextTweenManager::delayTextTween>(this);
    if (!isRunning && busy) {
        FrameTimerManager::getInstance()->add("delayTextTween", 0.01f, cb, -1, nullptr, 10);
        isRunning = true;
    } else if (isRunning && !busy) {
        FrameTimerManager::getInstance()->removeCallback(cb);
        isRunning = false;
    }
}

void TextTweenManager::delayTextTween(float deltaTime) {
    // Backwards, so that erasing is possible on the way; of several texts due in the same tick,
    // the one queued last is shown first.
    for (size_t i = delayList.size(); i-- > 0;) {
        if (i >= delayList.size()) continue;  // a shown text may have changed the list
        auto d = delayList[i];
        d->delayTime -= deltaTime;
        if (d->delayTime > 0) continue;
        // Removed before showing, so the list no longer holds the entry if showing a text changes
        // it. The local pointer keeps the data alive until it is returned to the pool.
        delayList.erase(delayList.begin() + static_cast<std::ptrdiff_t>(i));
        showText(*d);
        returnTextTweenData(d);
    }
    // Runs after the waiting list, so a text shown in this tick also ages by this tick's time.
    for (size_t i = proList.size(); i-- > 0;) {
        if (i >= proList.size()) continue;
        auto h = proList[i];
        h->frameScript(deltaTime);
        if (!h->ended()) continue;
        h->dispose();
        proList.erase(proList.begin() + static_cast<std::ptrdiff_t>(i));
        // h still holds the text after the erase, which makes its ids readable here.
        setEffCountByIdAndType(h->fightId, h->roleId, h->attSource, -1);
    }
    // Both lists may have run empty, in which case the timer is removed.
    checkTimer();
}

void TextTweenManager::showText(const TextTweenData& d) {
    // Filters out requests with nothing to show before a scene object is made for them.
    switch (d.attSource) {
        case D::HURT_SOURCE:
            if (d.num == 0) return;
            break;
        case D::BUFF_SOURCE:
        case D::SKILL_SOURCE:
            if (d.buffStr.empty()) return;
            break;
        case D::HUIXUE_SOURCE:
        case D::CRIT_SOURCE:
        case D::STATE_SOURCE:
        case D::HEAD_SOURCE: break;
        default: return;
    }
    // The parent may have been destroyed while the text waited, so it is checked only now.
    std::shared_ptr<engine::SceneObject> parent = engine::alive(d.parent) ? d.parent : nullptr;
    if (!parent) parent = ContainerUtil::getContainer("Thing", true);
    auto sprite = std::make_shared<NumberSprite>(parent.get());
    sprite->setName("num");
    switch (d.attSource) {
        case D::BUFF_SOURCE:
            sprite->addSkillImg(d.altas, d.spriteName, 22, 22);
            sprite->addSkillContent(d.buffStr, 1);
            break;
        case D::SKILL_SOURCE: sprite->addSkillContent(d.buffStr, 0); break;
        case D::STATE_SOURCE:
        case D::HEAD_SOURCE: sprite->addSkillImg(d.altas, d.spriteName, 0, 0); break;
        // Damage, critical and huixue numbers end up here. The sign comes from addActType as a
        // sprite, hence the absolute value for the digits.
        default:
            sprite->addActType(d.attSource, d.type);
            sprite->addNum(d.attSource, d.type, std::fabs(d.num));
            break;
    }
    sprite->buildNums();
    beginTween(d.fightId, d.roleId, d.showPos, sprite, d.attSource, d.aniSpdRate);
}

void TextTweenManager::beginTween(int64_t fightId, int64_t roleId, const engine::Vector3& point,
                                  const std::shared_ptr<NumberSprite>& numImg, int32_t attSource, float rate) {
    auto h = std::make_shared<HeadTextStruct>();
    h->endTime = 0;
    auto ids = FlyNumberConfigData::getIdsByAttSource(attSource);
    bool firstRow = true;
    for (int32_t id : ids ? *ids : FlyNumberConfigData::IdList{}) {
        auto row = FlyNumberConfigData::getCfgDataById(id);
        if (!row) continue;
        // Only the first row found sets the starting place, the life time and the starting scale;
        // the rows after it just add further movements, scalings and fades. A missing row is
        // skipped and does not count as the first.
        if (firstRow) {
            firstRow = false;
            const auto& sp = row->startPos();
            numImg->setLocation(sp ? point + *sp : point);
            h->endTime = row->countTime() / rate;
            const float s = row->startScale();
            numImg->setScale(s, s, s);
        }
        const float time = row->useTime() * rate;
        const float delay = row->delayUseTime() * rate;
        auto* go = numImg->mainContent();
        // The target is relative to the shown point, not to the row's start position, so a row
        // without an end position adds no movement.
        if (const auto& ep = row->endPos(); ep && go)
            TweenUtil::getInstance()->addTween(go, time, delay, point + *ep, std::nullopt, std::nullopt,
                                               TweenCallback{}, 0, false);
        if (row->startScale() != row->endScale() && go) {
            const float e = row->endScale();
            TweenUtil::getInstance()->addTween(go, time, delay, std::nullopt, std::nullopt, engine::Vector3{e, e, e},
                                               TweenCallback{}, 0, false);
        }
        // A row with equal start and end alpha adds no fade step.
        if (row->startAlpha() != row->endAlpha())
            h->alphaList.push_back({0, time, delay, row->startAlpha(), row->endAlpha()});
    }
    h->fightId = fightId;
    h->roleId = roleId;
    h->attSource = attSource;
    h->numberEff = numImg;
    proList.push_back(h);
}

void TextTweenManager::disposeAt(size_t index) {
    // Leaves the counts alone; clearFightTextTween drops them itself. Callers go from the back, as
    // the erase shifts later entries.
    proList[index]->dispose();
    proList.erase(proList.begin() + static_cast<std::ptrdiff_t>(index));
}

void TextTweenManager::clearFightTextTween(int64_t fightId, int64_t roleId) {
    // A fight id below 1 means everything: all counts and all showing texts go.
    if (fightId < 1) {
        roleTextEffCountDic.clear();
        while (!proList.empty()) disposeAt(proList.size() - 1);
        return;
    }
    if (auto f = roleTextEffCountDic.find(fightId); f != roleTextEffCountDic.end()) {
        // A role id below 1 drops the counts of the whole fight, otherwise only that role's go,
        // and an emptied fight entry is removed with them.
        if (roleId < 1) {
            roleTextEffCountDic.erase(f);
        } else {
            f->second.erase(roleId);
            if (f->second.empty()) roleTextEffCountDic.erase(f);
        }
    }
    for (size_t i = proList.size(); i-- > 0;)
        if (proList[i]->fightId == fightId && proList[i]->roleId == roleId) disposeAt(i);
}

void TextTweenManager::updateFaceCam() {
    // Only texts outside a numbered fight are turned to the camera here.
    for (auto& h : proList)
        if (h->fightId < 1 && h->numberEff) h->numberEff->faceCam();
}
