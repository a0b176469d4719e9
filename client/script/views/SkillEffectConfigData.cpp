#include "script/views/SkillEffectConfigData.h"

#include "core/LogManager.h"
#include "script/CommonConfig.h"

using F = ConfigViewFrame;

std::shared_ptr<SkillEffectConfigData> SkillEffectConfigData::getConfigData(int32_t id) {
    return Cache::lookup(id, false, ViewGate::None, configStr,
                         [id] { LogManager::LogError(TextValue("no skill:" + std::to_string(id)), true); });
}

void SkillEffectConfigData::reset() { Cache::reset(); }

SkillEffectConfigData::SkillEffectConfigData(int32_t id) : ConfigRow(configStr, id) {}

// ---- Scalars --------------------------------------------------------------------------

float SkillEffectConfigData::countTime() { return cachedSeconds(countTime_, "countTime"); }

const std::optional<std::string>& SkillEffectConfigData::releaseEff() { return cachedText(releaseEff_, "releaseEff"); }

const std::optional<std::string>& SkillEffectConfigData::releaseEffSound() { return cachedText(releaseEffSound_, "releaseEffSound"); }

float SkillEffectConfigData::releaseEffTime() { return cachedSeconds(releaseEffTime_, "releaseEffTime"); }

int32_t SkillEffectConfigData::actionsCount() {
    return F::lazy(actionsCount_, -1, [&] { return readLen("actions"); });
}

int32_t SkillEffectConfigData::actPosTypeCount() {
    return F::lazy(actPosTypeCount_, -1, [&] { return readLen("actPosType"); });
}

bool SkillEffectConfigData::isHideOther() { return cachedInt(isHideOther_, "isHideOther") == 1; }
bool SkillEffectConfigData::isMaskOther() { return cachedInt(isMaskOther_, "isMaskOther") == 1; }
bool SkillEffectConfigData::isFlyTogether() { return cachedInt(isFlyTogether_, "isFlyTogether") == 1; }
int32_t SkillEffectConfigData::flyTogetherNum() { return cachedInt(flyTogetherNum_, "flyTogetherNum"); }

const std::optional<std::string>& SkillEffectConfigData::flyEff() { return cachedText(flyEff_, "flyEff"); }

int32_t SkillEffectConfigData::camActionId() { return cachedInt(camActionId_, "camActionId"); }
int32_t SkillEffectConfigData::turnType() { return cachedInt(turnType_, "turn_type"); }

// ---- Flat lists -----------------------------------------------------------------------

const std::vector<int32_t>& SkillEffectConfigData::ints(IntList& f, const char* column) {
    return F::built(f, [&] { return readList<int32_t>(column); });
}

const std::vector<float>& SkillEffectConfigData::floats(FloatList& f, const char* column) {
    return F::built(f, [&] { return readList<float>(column); });
}

const std::vector<float>& SkillEffectConfigData::seconds(FloatList& f, const char* column) {
    return F::built(f, [&] {
        std::vector<float> l = readList<float>(column);
        for (float& v : l) v /= fpsRate;
        return l;
    });
}

const std::vector<std::string>& SkillEffectConfigData::texts(TextList& f, const char* column) {
    return F::built(f, [&] { return readTextList(false, column); });
}

int32_t SkillEffectConfigData::getActionByIdx(int32_t idx, int32_t& nextAct) {
    const auto& l = ints(actions_, "actions");
    const int32_t* cur = F::ptrAt(l, idx);
    nextAct = cur ? F::at(l, idx + 1, 0) : 0;
    return cur ? *cur : 0;
}

float SkillEffectConfigData::getActDelayByIdx(int32_t idx) { return F::at(seconds(actDelay_, "actDelay"), idx, 0.0f); }

float SkillEffectConfigData::getMoveDelayByIdx(int32_t idx) {
    return F::at(seconds(actPosMoveDelayTime_, "actPosMoveDelayTime"), idx, 0.0f);
}

int32_t SkillEffectConfigData::getActPosTypeByIdx(int32_t idx) { return F::at(ints(actPosType_, "actPosType"), idx, 0); }

float SkillEffectConfigData::getActPosMoveTimeByIdx(int32_t idx) {
    const auto& l = seconds(actPosMoveTime_, "actPosMoveTime");
    if (idx >= actionsCount() && !l.empty()) return l.back();
    return F::at(l, idx, 0.0f);
}

float SkillEffectConfigData::getActPosMoveLenByIdx(int32_t idx) {
    return F::at(floats(actPosMoveLen_, "actPosMoveLen"), idx, 0.0f);
}

int32_t SkillEffectConfigData::getActPosOffsetVDisByIdx(int32_t idx) {
    const int32_t* v = F::ptrAt(ints(actPosOffsetVDis_, "actPosOffsetVDis"), idx);
    return v ? *v : CommonConfig::getCommonInt("fight_faceTarget_distance");
}

int32_t SkillEffectConfigData::getActPosOffsetXByIdx(int32_t idx) {
    return F::at(ints(actPosOffsetX_, "actPosOffsetX"), idx, 0);
}
int32_t SkillEffectConfigData::getActPosOffsetYByIdx(int32_t idx) {
    return F::at(ints(actPosOffsetY_, "actPosOffsetY"), idx, 0);
}
int32_t SkillEffectConfigData::getActPosOffsetZByIdx(int32_t idx) {
    return F::at(ints(actPosOffsetZ_, "actPosOffsetZ"), idx, 0);
}

bool SkillEffectConfigData::isMoveActByIdx(int32_t idx) { return F::at(ints(actMoveState_, "actMoveState"), idx, 0) == 1; }

float SkillEffectConfigData::getActCountTimeByIdx(int32_t idx) { return F::at(seconds(actTime_, "actTime"), idx, 0.0f); }

bool SkillEffectConfigData::getActResetStateByIdx(int32_t idx) {
    const int32_t* v = F::ptrAt(ints(actReset_, "actReset"), idx);
    return v ? *v > 0 : true;
}

bool SkillEffectConfigData::checkChangeActTimeByContact(int32_t step) {
    const int32_t* v = F::ptrAt(ints(changeActTimeByContact_, "changeActTimeByContact"), step);
    return v && *v != 0;
}

const std::vector<std::string>& SkillEffectConfigData::skillSounds() { return texts(sound_, "sound"); }

const std::string* SkillEffectConfigData::getActSoundByIdx(int32_t idx) {
    return F::ptrAt(texts(actSound_, "actSound"), idx);
}
const std::string* SkillEffectConfigData::getHurtSoundByIdx(int32_t idx) {
    return F::ptrAt(texts(hurtSound_, "hurtSound"), idx);
}

const std::vector<std::string>& SkillEffectConfigData::actEffectList() { return texts(actEffect_, "actEffect"); }
const std::vector<std::string>& SkillEffectConfigData::targetEffectList() { return texts(targetEffect_, "targetEffect"); }
const std::vector<std::string>& SkillEffectConfigData::everyOtherEffectList() {
    return texts(everyOtherEffect_, "everyOtherEffect");
}
const std::vector<std::string>& SkillEffectConfigData::everyOwnEffectList() {
    return texts(everyOwnEffect_, "everyOwnEffect");
}

const std::string* SkillEffectConfigData::getHurtEffectByIdx(int32_t idx) {
    return F::ptrAt(texts(hurtEffect_, "hurtEffect"), idx);
}
const std::string* SkillEffectConfigData::getPreHurtEffectByIdx(int32_t idx) {
    return F::ptrAt(texts(preHurtEff_, "preHurtEff"), idx);
}

float SkillEffectConfigData::getShutterDelayTimeByIdx(int32_t idx) {
    return F::at(seconds(shutterDelayTime_, "shutterDelayTime"), idx, 0.0f);
}

bool SkillEffectConfigData::isHitBackByIdx(int32_t idx) { return F::at(ints(hitBack_, "hitBack"), idx, 0) == 1; }

const std::string* SkillEffectConfigData::getCameraShakeAniByIdx(int32_t idx) {
    return F::ptrAt(texts(cameraShakeAni_, "cameraShakeAni"), idx);
}

float SkillEffectConfigData::getCamShakeTimeByIdx(int32_t idx) {
    return F::at(seconds(camShakeTime_, "camShakeTime"), idx, 0.0f);
}
float SkillEffectConfigData::getCamShakeDelayByIdx(int32_t idx) {
    return F::at(seconds(camShakeDelay_, "camShakeDelay"), idx, 0.0f);
}

// ---- Hurt walk ------------------------------------------------------------------------

const SkillEffectConfigData::HurtSections& SkillEffectConfigData::hurtSections(std::optional<HurtSections>& f,
                                                                               const char* column) {
    return F::built(f, [&] {
        HurtSections out;
        float previous = 0.0f;
        int32_t count = 0;
        const int32_t n = listLen(column);
        for (int32_t s = 1; s <= n; ++s) {
            auto& section = out.emplace_back();
            const int32_t m = listLen(column, s);
            for (int32_t p = 1; p <= m; ++p) {
                float v = readFloat(column, s, p);
                section.push_back({(v - previous) / fpsRate, count++});
                previous = v;
            }
        }
        return out;
    });
}

float SkillEffectConfigData::walk(const HurtSections& list, int32_t sectionIdx, int32_t& hurtIdx, int32_t showIdx,
                                  int32_t& curSectionIdx, int32_t& index) {
    const auto sections = static_cast<int32_t>(list.size());
    auto end = [&](int32_t section) {
        index = showIdx;
        curSectionIdx = section;
        return 0.0f;
    };
    if (sectionIdx < 0 || hurtIdx < 0 || sectionIdx >= sections) return end(sectionIdx);
    if (hurtIdx >= static_cast<int32_t>(list[static_cast<size_t>(sectionIdx)].size())) {
        hurtIdx = 0;
        ++sectionIdx;
        if (sectionIdx >= sections || list[static_cast<size_t>(sectionIdx)].empty()) return end(sectionIdx);
    }
    const SkillHurtTimeInfo& point = list[static_cast<size_t>(sectionIdx)][static_cast<size_t>(hurtIdx)];
    curSectionIdx = sectionIdx;
    index = point.index;
    return point.time;
}

float SkillEffectConfigData::getHurtTimeByIdx(int32_t sectionIdx, int32_t& hurtIdx, int32_t showIdx,
                                              int32_t& curSectionIdx, int32_t& index) {
    return walk(hurtSections(hurtTime_, "hurtTime"), sectionIdx, hurtIdx, showIdx, curSectionIdx, index);
}

float SkillEffectConfigData::getPreHurtValByIdx(int32_t preSectionIdx, int32_t& preHurtIdx, int32_t showIdx,
                                                int32_t& curSectionIdx, int32_t& index) {
    return walk(hurtSections(preHurtTime_, "preShowHurtEffTime"), preSectionIdx, preHurtIdx, showIdx, curSectionIdx,
                index);
}

bool SkillEffectConfigData::isLastOfSectionAttacked(int32_t sectionIdx, int32_t hurtIdx) {
    const HurtSections& l = hurtSections(hurtTime_, "hurtTime");
    const auto* section = F::ptrAt(l, sectionIdx);
    if (!section || hurtIdx < 0) return true;
    return hurtIdx >= static_cast<int32_t>(section->size()) - 1;
}

// ---- Nested lists ---------------------------------------------------------------------

float SkillEffectConfigData::getActAttackedTimeByIdx(int32_t idx, int32_t step) {
    const auto& l = F::built(attackedTime_, [&] {
        // Frame numbers counted from the start of the attack; each entry is the wait from the
        // previous hit point, across actions. An action without points before one with
        // points is asked for its element 0 (the typed read's value for a missing element).
        std::vector<std::vector<float>> v = readLists<float>("attackedTime");
        std::vector<std::vector<float>> out(v.size());
        for (size_t a = 0; a < v.size(); ++a) {
            for (size_t j = 0; j < v[a].size(); ++j) {
                float previous = 0.0f;
                if (j > 0) {
                    previous = v[a][j - 1];
                } else if (a > 0) {
                    previous = v[a - 1].empty() ? readFloat("attackedTime", static_cast<int32_t>(a), 0) : v[a - 1].back();
                }
                out[a].push_back((v[a][j] - previous) / fpsRate);
            }
        }
        return out;
    });
    return F::at(l, idx, step, 0.0f);
}

SkillActTimeRelationHurtSec SkillEffectConfigData::getActTimeRelationHurtSecIdx(int32_t step) {
    const auto& l = F::built(relation_, [&] {
        std::vector<SkillActTimeRelationHurtSec> out;
        const char* column = "actTimeRelationHurtSec";
        const int32_t n = listLen(column);
        for (int32_t k = 1; k <= n; ++k) {
            if (readLen(column, k) != 0) {
                int32_t hurtSec = readInt(column, k, 1);
                int32_t frames = readInt(column, k, 2);
                out.push_back({hurtSec, frames >= 1 ? static_cast<float>(frames) / 30.0f : countTime()});
            } else {
                out.push_back({readInt(column, k), countTime()});
            }
        }
        return out;
    });
    return F::at(l, step, _defaultSec);
}

bool SkillEffectConfigData::checkChangeHurtTimeByContact(int32_t sectionIdx, int32_t hurtIdx) {
    const auto& l =
        F::built(changeHurtTimeByContact_, [&] { return readLists<int32_t>("changeHurtTimeByContact"); });
    return F::at(l, sectionIdx, hurtIdx, 0) != 0;
}

const std::string* SkillEffectConfigData::getActAttackedSoundByIdx(int32_t idx, int32_t step) {
    const auto& l = F::built(actAttackedSound_, [&] { return readTextLists(false, "actAttackedSound"); });
    return F::ptrAt(l, idx, step);
}

const std::vector<std::string>* SkillEffectConfigData::getMoveTargetActEffs(int32_t actStep) {
    const auto& l = F::built(moveTargetActEffs_, [&] { return readTextLists(true, "moveTargetActEffs"); });
    return F::ptrAt(l, actStep);
}

const std::vector<std::string>* SkillEffectConfigData::getActAttackedEffsList(int32_t actIdx, int32_t attackedIdx) {
    const auto& l = F::built(actAttackedEffs_, [&] {
        std::vector<std::vector<std::vector<std::string>>> out;
        const int32_t n = listLen("actAttackedEffs");
        for (int32_t i = 1; i <= n; ++i) out.push_back(readTextLists(true, "actAttackedEffs", i));
        return out;
    });
    return F::ptrAt(l, actIdx, attackedIdx);
}

const std::vector<std::string>* SkillEffectConfigData::getShutterEffectByIdx(int32_t idx) {
    const auto& l = F::built(shutterEffect_, [&] { return readTextLists(true, "shutterEffect"); });
    return F::ptrAt(l, idx);
}

float SkillEffectConfigData::getCamShakeGapLenByIdx(int32_t idx, int32_t step) {
    const auto& l = F::built(shakeGapLen_, [&] {
        std::vector<std::vector<float>> v = readLists<float>("shakeGapLen");
        for (auto& shake : v)
            for (float& f : shake) f /= 100.0f;
        return v;
    });
    return F::at(l, idx, step, 0.0f);
}
