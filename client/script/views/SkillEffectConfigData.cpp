/*
 * Turns the frame-based columns of one skill effect row into the seconds, counts and texts that
 * battle playback asks for. The inline queries of the class test an optional member and, while it
 * is unset, call the matching builder here, which reads the column and stores the finished list.
 * Builders fill a local list and move it into the member last, so an empty column still counts as
 * built. Table positions start at 1, while the stored lists are indexed from 0.
 */
#include "script/views/SkillEffectConfigData.h"

#include "core/LogManager.h"
#include "script/CommonConfig.h"

using F = ConfigViewFrame;

std::shared_ptr<SkillEffectConfigData> SkillEffectConfigData::lookUpRow(int32_t id) {
    return Cache::lookup(id, false, ViewGate::None, configStr,
                         [id] { LogManager::LogError(TextValue("no skill:" + std::to_string(id)), true); });
}

// A view still held through its shared_ptr outlives this call and keeps the lists it has already
// built.
void SkillEffectConfigData::reset() { Cache::reset(); }

SkillEffectConfigData::SkillEffectConfigData(int32_t id) : ConfigRow(configStr, id) {}

// ---- Scalars --------------------------------------------------------------------------

float SkillEffectConfigData::countTime() { return cachedSeconds(countTime_, "countTime"); }

const std::optional<std::string>& SkillEffectConfigData::releaseEff() { return cachedText(releaseEff_, "releaseEff"); }

const std::optional<std::string>& SkillEffectConfigData::releaseEffSound() {
    return cachedText(releaseEffSound_, "releaseEffSound");
}

float SkillEffectConfigData::releaseEffTime() { return cachedSeconds(releaseEffTime_, "releaseEffTime"); }

int32_t SkillEffectConfigData::readActionsCount() const { return readLen("actions"); }

// A length is never negative, so -1 can stand for "not read yet" and a count of 0 remains a valid
// answer.
int32_t SkillEffectConfigData::actPosTypeCount() {
    return F::lazy(actPosTypeCount_, -1, [&] { return readLen("actPosType"); });
}

// Only the exact value 1 switches these flags on; 0, 2 or a negative number reads as false.
bool SkillEffectConfigData::isHideOther() { return cachedInt(isHideOther_, "isHideOther") == 1; }
bool SkillEffectConfigData::isMaskOther() { return cachedInt(isMaskOther_, "isMaskOther") == 1; }
bool SkillEffectConfigData::isFlyTogether() { return cachedInt(isFlyTogether_, "isFlyTogether") == 1; }
int32_t SkillEffectConfigData::flyTogetherNum() { return cachedInt(flyTogetherNum_, "flyTogetherNum"); }

const std::optional<std::string>& SkillEffectConfigData::flyEff() { return cachedText(flyEff_, "flyEff"); }

int32_t SkillEffectConfigData::camActionId() { return cachedInt(camActionId_, "camActionId"); }
// The column is spelled with an underscore, unlike its neighbours.
int32_t SkillEffectConfigData::turnType() { return cachedInt(turnType_, "turn_type"); }

// ---- List builders --------------------------------------------------------------------

void SkillEffectConfigData::buildInts(IntList& f, const char* column) const { f = readList<int32_t>(column); }

void SkillEffectConfigData::buildFloats(FloatList& f, const char* column, float divisor) const {
    std::vector<float> l = readList<float>(column);
    // The exact comparison works because callers pass either the literal 1.0f or fpsRate. With 30
    // frames per second a raw 45 becomes 1.5.
    if (divisor != 1.0f)
        for (float& v : l) v /= divisor;
    f = std::move(l);
}

void SkillEffectConfigData::buildTexts(TextList& f, const char* column) const { f = readTextList(false, column); }

// Asked anew on each call and not kept in the view, unlike the row's own columns.
int32_t SkillEffectConfigData::faceTargetDistance() { return CommonConfig::getCommonInt("fight_faceTarget_distance"); }

void SkillEffectConfigData::buildHurtSections(std::optional<HurtSections>& f, const char* column) const {
    // Frame numbers counted from the start of the attack; each point keeps the wait from the
    // previous point of the list and its running index, across sections.
    HurtSections out;
    // Both live outside the section loop so that they carry over. Sections {10, 25} and {40} at 30
    // frames per second give waits of 0.333, 0.5 and 0.5 seconds with indices 0, 1 and 2.
    float previous = 0.0f;
    int32_t count = 0;
    const int32_t n = listLen(column);
    for (int32_t s = 1; s <= n; ++s) {
        // Added before its points are read, so an empty section still takes its place and later
        // section indices match the table.
        auto& section = out.emplace_back();
        const int32_t m = listLen(column, s);
        for (int32_t p = 1; p <= m; ++p) {
            float v = readFloat(column, s, p);
            section.push_back({(v - previous) / fpsRate, count++});
            // Stays in frames; only the difference is converted to seconds.
            previous = v;
        }
    }
    f = std::move(out);
}

void SkillEffectConfigData::buildAttackedTime() {
    // Each entry is the wait from the previous hit point, across actions. An action without
    // points before one with points is asked for its element 0 (the typed read's value for a
    // missing element).
    std::vector<std::vector<float>> v = readLists<float>("attackedTime");
    // A separate result is needed because the differences are taken from the raw frames in v. {10,
    // 20} and {35} become {0.333, 0.333} and {0.5}.
    std::vector<std::vector<float>> out(v.size());
    for (size_t a = 0; a < v.size(); ++a) {
        for (size_t j = 0; j < v[a].size(); ++j) {
            // For the first point of an action, the 0-based a is also the 1-based table position
            // of the action before it, which is why it is passed to readFloat unchanged.
            float previous = 0.0f;
            if (j > 0)
                previous = v[a][j - 1];
            else if (a > 0)
                previous = v[a - 1].empty() ? readFloat("attackedTime", static_cast<int32_t>(a), 0) : v[a - 1].back();
            out[a].push_back((v[a][j] - previous) / fpsRate);
        }
    }
    attackedTime_ = std::move(out);
}

void SkillEffectConfigData::buildRelation() {
    std::vector<SkillActTimeRelationHurtSec> out;
    const char* column = "actTimeRelationHurtSec";
    const int32_t n = listLen(column);
    for (int32_t k = 1; k <= n; ++k) {
        // An entry is either a pair {section, frames} or a bare number. A bare number has length 0
        // and takes the other branch.
        if (readLen(column, k) != 0) {
            int32_t hurtSec = readInt(column, k, 1);
            int32_t frames = readInt(column, k, 2);
            // {2, 45} gives section 2 with 1.5 seconds, while {2, 0} falls back to countTime(),
            // which is already in seconds and must not be divided again.
            out.push_back({hurtSec, frames >= 1 ? static_cast<float>(frames) / 30.0f : countTime()});
        } else {
            out.push_back({readInt(column, k), countTime()});
        }
    }
    relation_ = std::move(out);
}

void SkillEffectConfigData::buildChangeHurtTimeByContact() {
    changeHurtTimeByContact_ = readLists<int32_t>("changeHurtTimeByContact");
}

// Passes false, unlike the effect lists whose empty texts are dropped: a sound is picked by its
// step, so positions have to hold.
void SkillEffectConfigData::buildActAttackedSound() { actAttackedSound_ = readTextLists(false, "actAttackedSound"); }

void SkillEffectConfigData::buildMoveTargetActEffs() { moveTargetActEffs_ = readTextLists(true, "moveTargetActEffs"); }

void SkillEffectConfigData::buildActAttackedEffs() {
    std::vector<std::vector<std::vector<std::string>>> out;
    const int32_t n = listLen("actAttackedEffs");
    // One entry is pushed per action, even when it has no effects, so action index 0 finds table
    // entry 1.
    for (int32_t i = 1; i <= n; ++i) out.push_back(readTextLists(true, "actAttackedEffs", i));
    actAttackedEffs_ = std::move(out);
}

void SkillEffectConfigData::buildShutterEffect() { shutterEffect_ = readTextLists(true, "shutterEffect"); }

void SkillEffectConfigData::buildShakeGapLen() {
    std::vector<std::vector<float>> v = readLists<float>("shakeGapLen");
    // Both loops need references, as the values are scaled in place before being stored. A table
    // value of 250 becomes 2.5.
    for (auto& shake : v)
        for (float& f : shake) f /= 100.0f;
    shakeGapLen_ = std::move(v);
}
