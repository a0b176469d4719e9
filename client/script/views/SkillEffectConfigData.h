#pragma once
// The view of one row of "tb_skill_effect": the schedule of one skill's attack as the battle
// playback plays it (release effect, the attacker's actions with their delays, moves and hit
// points, the hurt sections, pre-hurt effects, shutter effects, hit-backs, camera shakes).
// Every time in the table is in frames at 30 per second; the view hands times out in seconds.
//
// The hurt and pre-hurt lists hold, per section, the wait from the previous point of the
// same list (the first from the start of the attack) and the point's running index across
// sections; the attack player walks them with a (section, point, index) cursor. Per-action
// columns are indexed by the action step, the hurt columns ("hurtEffect", "hurtSound",
// "hitBack", "shutterEffect", "shutterDelayTime", the shakes) by the running hurt index.
//
// Queries past the end of a list answer their default; a negative index answers as past
// the end. Every list is read once, on the first query that needs it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/views/ConfigViewFrame.h"
#include "script/views/SkillActTimeRelationHurtSec.h"
#include "script/views/ViewCache.h"

class SkillEffectConfigData : public ConfigRow<int32_t> {
public:
    struct SkillHurtTimeInfo {
        /// Seconds since the previous point of the same list.
        float time = 0.0f;
        /// 0-based position of the point among all points of its list.
        int32_t index = 0;
    };
    using HurtSections = std::vector<std::vector<SkillHurtTimeInfo>>;
    using Cache = ViewCache<int32_t, SkillEffectConfigData>;

    static constexpr const char* configStr = "tb_skill_effect";
    static constexpr float fpsRate = ConfigViewFrame::FPS_RATE;
    /// Answered past the end of the action-to-section list.
    static constexpr SkillActTimeRelationHurtSec _defaultSec{-1, 0.0f};

    /// The view of the row, or null with the error line "no skill:" + id (not remembered).
    static std::shared_ptr<SkillEffectConfigData> getConfigData(int32_t id) {
        if (const auto* v = Cache::cached(id)) return *v;
        return lookUpRow(id);
    }
    static void reset();
    static Cache::Map& dic() { return Cache::dic(); }

    explicit SkillEffectConfigData(int32_t id);

    int32_t id() const { return rowId(); }
    /// Seconds: the length of the whole attack.
    float countTime();
    const std::optional<std::string>& releaseEff();
    const std::optional<std::string>& releaseEffSound();
    /// Seconds.
    float releaseEffTime();
    /// The length of "actions".
    int32_t actionsCount();
    /// The length of "actPosType".
    int32_t actPosTypeCount();
    bool isHideOther();
    bool isMaskOther();
    bool isFlyTogether();
    int32_t flyTogetherNum();
    const std::optional<std::string>& flyEff();
    int32_t camActionId();
    int32_t turnType();

    /// Action id of action idx; `nextAct` the following action's id, 0 for the last.
    int32_t getActionByIdx(int32_t idx, int32_t& nextAct);
    /// Seconds.
    float getActDelayByIdx(int32_t idx);
    float getMoveDelayByIdx(int32_t idx);
    int32_t getActPosTypeByIdx(int32_t idx);
    /// Seconds; for idx at or past actionsCount the last element when there is one.
    float getActPosMoveTimeByIdx(int32_t idx);
    float getActPosMoveLenByIdx(int32_t idx);
    /// Logic units; past the end the constant "fight_faceTarget_distance".
    int32_t getActPosOffsetVDisByIdx(int32_t idx);
    int32_t getActPosOffsetXByIdx(int32_t idx);
    int32_t getActPosOffsetYByIdx(int32_t idx);
    int32_t getActPosOffsetZByIdx(int32_t idx);
    bool isMoveActByIdx(int32_t idx);
    /// Seconds.
    float getActCountTimeByIdx(int32_t idx);
    /// Past the end: true.
    bool getActResetStateByIdx(int32_t idx);
    bool checkChangeActTimeByContact(int32_t step);
    const std::vector<std::string>& skillSounds();
    /// Null past the end (as every text query).
    const std::string* getActSoundByIdx(int32_t idx);
    const std::string* getHurtSoundByIdx(int32_t idx);
    const std::vector<std::string>& actEffectList();
    const std::vector<std::string>& targetEffectList();
    const std::vector<std::string>& everyOtherEffectList();
    const std::vector<std::string>& everyOwnEffectList();
    const std::string* getHurtEffectByIdx(int32_t idx);
    const std::string* getPreHurtEffectByIdx(int32_t idx);
    /// Seconds.
    float getShutterDelayTimeByIdx(int32_t idx);
    bool isHitBackByIdx(int32_t idx);
    const std::string* getCameraShakeAniByIdx(int32_t idx);
    /// Seconds.
    float getCamShakeTimeByIdx(int32_t idx);
    float getCamShakeDelayByIdx(int32_t idx);

    /// The walk over the hurt list: answers the wait in seconds of point `hurtIdx` of section
    /// `sectionIdx`, moving on to the next section (hurtIdx 0) when the point lies past its
    /// section's end; at the end it answers 0 with `index` = showIdx.
    float getHurtTimeByIdx(int32_t sectionIdx, int32_t& hurtIdx, int32_t showIdx, int32_t& curSectionIdx,
                           int32_t& index);
    /// The same walk over the pre-hurt list.
    float getPreHurtValByIdx(int32_t preSectionIdx, int32_t& preHurtIdx, int32_t showIdx, int32_t& curSectionIdx,
                             int32_t& index);
    /// The point is the last of its section (true past the last section).
    bool isLastOfSectionAttacked(int32_t sectionIdx, int32_t hurtIdx);
    /// Seconds from the previous hit point (counted across actions) of hit `step` of action idx.
    float getActAttackedTimeByIdx(int32_t idx, int32_t step);
    SkillActTimeRelationHurtSec getActTimeRelationHurtSecIdx(int32_t step);
    bool checkChangeHurtTimeByContact(int32_t sectionIdx, int32_t hurtIdx);
    const std::string* getActAttackedSoundByIdx(int32_t idx, int32_t step);
    /// The effect ids of one action (empty texts dropped), or null.
    const std::vector<std::string>* getMoveTargetActEffs(int32_t actStep);
    /// The effect ids of one hit point of one action (empty texts dropped), or null.
    const std::vector<std::string>* getActAttackedEffsList(int32_t actIdx, int32_t attackedIdx);
    /// The effect ids of one shutter (empty texts dropped), or null.
    const std::vector<std::string>* getShutterEffectByIdx(int32_t idx);
    /// Engine units; step 0 the horizontal, step 1 the vertical amplitude.
    float getCamShakeGapLenByIdx(int32_t idx, int32_t step);

private:
    using IntList = std::optional<std::vector<int32_t>>;
    using FloatList = std::optional<std::vector<float>>;
    using TextList = std::optional<std::vector<std::string>>;
    using TextLists = std::optional<std::vector<std::vector<std::string>>>;
    using FloatLists = std::optional<std::vector<std::vector<float>>>;
    using Build = void (SkillEffectConfigData::*)();

    // The per-step queries are inline list accesses; each list is built out of line once.
    const std::vector<int32_t>& ints(IntList& f, const char* column) {
        if (!f) [[unlikely]]
            buildInts(f, column);
        return *f;
    }
    const std::vector<float>& floats(FloatList& f, const char* column) {
        if (!f) [[unlikely]]
            buildFloats(f, column, 1.0f);
        return *f;
    }
    /// A float list divided by the frame rate.
    const std::vector<float>& seconds(FloatList& f, const char* column) {
        if (!f) [[unlikely]]
            buildFloats(f, column, fpsRate);
        return *f;
    }
    const std::vector<std::string>& texts(TextList& f, const char* column) {
        if (!f) [[unlikely]]
            buildTexts(f, column);
        return *f;
    }
    const HurtSections& hurtSections(std::optional<HurtSections>& f, const char* column) {
        if (!f) [[unlikely]]
            buildHurtSections(f, column);
        return *f;
    }
    template <class T>
    const T& once(std::optional<T>& f, Build build) {
        if (!f) [[unlikely]]
            (this->*build)();
        return *f;
    }
    int32_t readActionsCount() const;
    /// The lookup of an id not in the cache.
    static std::shared_ptr<SkillEffectConfigData> lookUpRow(int32_t id);
    void buildInts(IntList& f, const char* column) const;
    void buildFloats(FloatList& f, const char* column, float divisor) const;
    void buildTexts(TextList& f, const char* column) const;
    void buildHurtSections(std::optional<HurtSections>& f, const char* column) const;
    void buildAttackedTime();
    void buildRelation();
    void buildChangeHurtTimeByContact();
    void buildActAttackedSound();
    void buildMoveTargetActEffs();
    void buildActAttackedEffs();
    void buildShutterEffect();
    void buildShakeGapLen();
    static int32_t faceTargetDistance();
    static float walk(const HurtSections& list, int32_t sectionIdx, int32_t& hurtIdx, int32_t showIdx,
                      int32_t& curSectionIdx, int32_t& index);

    float countTime_ = -1.0f;
    std::optional<std::string> releaseEff_, releaseEffSound_, flyEff_;
    float releaseEffTime_ = -1.0f;
    int32_t actionsCount_ = -1, actPosTypeCount_ = -1;
    int32_t isHideOther_ = -1, isMaskOther_ = -1, isFlyTogether_ = -1, flyTogetherNum_ = -1;
    int32_t camActionId_ = -1, turnType_ = -1;

    IntList actions_, actPosType_, actPosOffsetVDis_, actPosOffsetX_, actPosOffsetY_, actPosOffsetZ_;
    IntList actMoveState_, actReset_, changeActTimeByContact_, hitBack_;
    FloatList actDelay_, actPosMoveDelayTime_, actPosMoveTime_, actPosMoveLen_, actTime_;
    FloatList shutterDelayTime_, camShakeTime_, camShakeDelay_;
    TextList sound_, actSound_, hurtSound_, actEffect_, targetEffect_, everyOtherEffect_, everyOwnEffect_;
    TextList hurtEffect_, preHurtEff_, cameraShakeAni_;

    std::optional<HurtSections> hurtTime_, preHurtTime_;
    FloatLists attackedTime_, shakeGapLen_;
    std::optional<std::vector<SkillActTimeRelationHurtSec>> relation_;
    std::optional<std::vector<std::vector<int32_t>>> changeHurtTimeByContact_;
    TextLists actAttackedSound_, moveTargetActEffs_, shutterEffect_;
    std::optional<std::vector<std::vector<std::vector<std::string>>>> actAttackedEffs_;
};

// ---- Inline queries ---------------------------------------------------------------------

inline int32_t SkillEffectConfigData::actionsCount() {
    if (actionsCount_ == -1) [[unlikely]]
        actionsCount_ = readActionsCount();
    return actionsCount_;
}

inline int32_t SkillEffectConfigData::getActionByIdx(int32_t idx, int32_t& nextAct) {
    const auto& l = ints(actions_, "actions");
    const int32_t* cur = ConfigViewFrame::ptrAt(l, idx);
    nextAct = cur ? ConfigViewFrame::at(l, idx + 1, 0) : 0;
    return cur ? *cur : 0;
}
inline float SkillEffectConfigData::getActDelayByIdx(int32_t idx) {
    return ConfigViewFrame::at(seconds(actDelay_, "actDelay"), idx, 0.0f);
}
inline float SkillEffectConfigData::getMoveDelayByIdx(int32_t idx) {
    return ConfigViewFrame::at(seconds(actPosMoveDelayTime_, "actPosMoveDelayTime"), idx, 0.0f);
}
inline int32_t SkillEffectConfigData::getActPosTypeByIdx(int32_t idx) {
    return ConfigViewFrame::at(ints(actPosType_, "actPosType"), idx, 0);
}
inline float SkillEffectConfigData::getActPosMoveTimeByIdx(int32_t idx) {
    const auto& l = seconds(actPosMoveTime_, "actPosMoveTime");
    if (idx >= actionsCount() && !l.empty()) return l.back();
    return ConfigViewFrame::at(l, idx, 0.0f);
}
inline float SkillEffectConfigData::getActPosMoveLenByIdx(int32_t idx) {
    return ConfigViewFrame::at(floats(actPosMoveLen_, "actPosMoveLen"), idx, 0.0f);
}
inline int32_t SkillEffectConfigData::getActPosOffsetVDisByIdx(int32_t idx) {
    const int32_t* v = ConfigViewFrame::ptrAt(ints(actPosOffsetVDis_, "actPosOffsetVDis"), idx);
    return v ? *v : faceTargetDistance();
}
inline int32_t SkillEffectConfigData::getActPosOffsetXByIdx(int32_t idx) {
    return ConfigViewFrame::at(ints(actPosOffsetX_, "actPosOffsetX"), idx, 0);
}
inline int32_t SkillEffectConfigData::getActPosOffsetYByIdx(int32_t idx) {
    return ConfigViewFrame::at(ints(actPosOffsetY_, "actPosOffsetY"), idx, 0);
}
inline int32_t SkillEffectConfigData::getActPosOffsetZByIdx(int32_t idx) {
    return ConfigViewFrame::at(ints(actPosOffsetZ_, "actPosOffsetZ"), idx, 0);
}
inline bool SkillEffectConfigData::isMoveActByIdx(int32_t idx) {
    return ConfigViewFrame::at(ints(actMoveState_, "actMoveState"), idx, 0) == 1;
}
inline float SkillEffectConfigData::getActCountTimeByIdx(int32_t idx) {
    return ConfigViewFrame::at(seconds(actTime_, "actTime"), idx, 0.0f);
}
inline bool SkillEffectConfigData::getActResetStateByIdx(int32_t idx) {
    const int32_t* v = ConfigViewFrame::ptrAt(ints(actReset_, "actReset"), idx);
    return v ? *v > 0 : true;
}
inline bool SkillEffectConfigData::checkChangeActTimeByContact(int32_t step) {
    const int32_t* v = ConfigViewFrame::ptrAt(ints(changeActTimeByContact_, "changeActTimeByContact"), step);
    return v && *v != 0;
}
inline const std::vector<std::string>& SkillEffectConfigData::skillSounds() { return texts(sound_, "sound"); }
inline const std::string* SkillEffectConfigData::getActSoundByIdx(int32_t idx) {
    return ConfigViewFrame::ptrAt(texts(actSound_, "actSound"), idx);
}
inline const std::string* SkillEffectConfigData::getHurtSoundByIdx(int32_t idx) {
    return ConfigViewFrame::ptrAt(texts(hurtSound_, "hurtSound"), idx);
}
inline const std::vector<std::string>& SkillEffectConfigData::actEffectList() { return texts(actEffect_, "actEffect"); }
inline const std::vector<std::string>& SkillEffectConfigData::targetEffectList() {
    return texts(targetEffect_, "targetEffect");
}
inline const std::vector<std::string>& SkillEffectConfigData::everyOtherEffectList() {
    return texts(everyOtherEffect_, "everyOtherEffect");
}
inline const std::vector<std::string>& SkillEffectConfigData::everyOwnEffectList() {
    return texts(everyOwnEffect_, "everyOwnEffect");
}
inline const std::string* SkillEffectConfigData::getHurtEffectByIdx(int32_t idx) {
    return ConfigViewFrame::ptrAt(texts(hurtEffect_, "hurtEffect"), idx);
}
inline const std::string* SkillEffectConfigData::getPreHurtEffectByIdx(int32_t idx) {
    return ConfigViewFrame::ptrAt(texts(preHurtEff_, "preHurtEff"), idx);
}
inline float SkillEffectConfigData::getShutterDelayTimeByIdx(int32_t idx) {
    return ConfigViewFrame::at(seconds(shutterDelayTime_, "shutterDelayTime"), idx, 0.0f);
}
inline bool SkillEffectConfigData::isHitBackByIdx(int32_t idx) {
    return ConfigViewFrame::at(ints(hitBack_, "hitBack"), idx, 0) == 1;
}
inline const std::string* SkillEffectConfigData::getCameraShakeAniByIdx(int32_t idx) {
    return ConfigViewFrame::ptrAt(texts(cameraShakeAni_, "cameraShakeAni"), idx);
}
inline float SkillEffectConfigData::getCamShakeTimeByIdx(int32_t idx) {
    return ConfigViewFrame::at(seconds(camShakeTime_, "camShakeTime"), idx, 0.0f);
}
inline float SkillEffectConfigData::getCamShakeDelayByIdx(int32_t idx) {
    return ConfigViewFrame::at(seconds(camShakeDelay_, "camShakeDelay"), idx, 0.0f);
}

inline float SkillEffectConfigData::walk(const HurtSections& list, int32_t sectionIdx, int32_t& hurtIdx,
                                         int32_t showIdx, int32_t& curSectionIdx, int32_t& index) {
    const auto sections = static_cast<int32_t>(list.size());
    if (sectionIdx >= 0 && hurtIdx >= 0 && sectionIdx < sections) {
        if (hurtIdx >= static_cast<int32_t>(list[static_cast<size_t>(sectionIdx)].size())) {
            hurtIdx = 0;
            ++sectionIdx;
        }
        if (sectionIdx < sections && !list[static_cast<size_t>(sectionIdx)].empty()) {
            const SkillHurtTimeInfo& point = list[static_cast<size_t>(sectionIdx)][static_cast<size_t>(hurtIdx)];
            curSectionIdx = sectionIdx;
            index = point.index;
            return point.time;
        }
    }
    index = showIdx;
    curSectionIdx = sectionIdx;
    return 0.0f;
}
inline float SkillEffectConfigData::getHurtTimeByIdx(int32_t sectionIdx, int32_t& hurtIdx, int32_t showIdx,
                                                     int32_t& curSectionIdx, int32_t& index) {
    return walk(hurtSections(hurtTime_, "hurtTime"), sectionIdx, hurtIdx, showIdx, curSectionIdx, index);
}
inline float SkillEffectConfigData::getPreHurtValByIdx(int32_t preSectionIdx, int32_t& preHurtIdx, int32_t showIdx,
                                                       int32_t& curSectionIdx, int32_t& index) {
    return walk(hurtSections(preHurtTime_, "preShowHurtEffTime"), preSectionIdx, preHurtIdx, showIdx, curSectionIdx,
                index);
}
inline bool SkillEffectConfigData::isLastOfSectionAttacked(int32_t sectionIdx, int32_t hurtIdx) {
    const auto* section = ConfigViewFrame::ptrAt(hurtSections(hurtTime_, "hurtTime"), sectionIdx);
    if (!section || hurtIdx < 0) return true;
    return hurtIdx >= static_cast<int32_t>(section->size()) - 1;
}
inline float SkillEffectConfigData::getActAttackedTimeByIdx(int32_t idx, int32_t step) {
    return ConfigViewFrame::at(once(attackedTime_, &SkillEffectConfigData::buildAttackedTime), idx, step, 0.0f);
}
inline SkillActTimeRelationHurtSec SkillEffectConfigData::getActTimeRelationHurtSecIdx(int32_t step) {
    return ConfigViewFrame::at(once(relation_, &SkillEffectConfigData::buildRelation), step, _defaultSec);
}
inline bool SkillEffectConfigData::checkChangeHurtTimeByContact(int32_t sectionIdx, int32_t hurtIdx) {
    const auto& l = once(changeHurtTimeByContact_, &SkillEffectConfigData::buildChangeHurtTimeByContact);
    return ConfigViewFrame::at(l, sectionIdx, hurtIdx, 0) != 0;
}
inline const std::string* SkillEffectConfigData::getActAttackedSoundByIdx(int32_t idx, int32_t step) {
    return ConfigViewFrame::ptrAt(once(actAttackedSound_, &SkillEffectConfigData::buildActAttackedSound), idx, step);
}
inline const std::vector<std::string>* SkillEffectConfigData::getMoveTargetActEffs(int32_t actStep) {
    return ConfigViewFrame::ptrAt(once(moveTargetActEffs_, &SkillEffectConfigData::buildMoveTargetActEffs), actStep);
}
inline const std::vector<std::string>* SkillEffectConfigData::getActAttackedEffsList(int32_t actIdx,
                                                                                     int32_t attackedIdx) {
    return ConfigViewFrame::ptrAt(once(actAttackedEffs_, &SkillEffectConfigData::buildActAttackedEffs), actIdx,
                                  attackedIdx);
}
inline const std::vector<std::string>* SkillEffectConfigData::getShutterEffectByIdx(int32_t idx) {
    return ConfigViewFrame::ptrAt(once(shutterEffect_, &SkillEffectConfigData::buildShutterEffect), idx);
}
inline float SkillEffectConfigData::getCamShakeGapLenByIdx(int32_t idx, int32_t step) {
    return ConfigViewFrame::at(once(shakeGapLen_, &SkillEffectConfigData::buildShakeGapLen), idx, step, 0.0f);
}
