/*
 * Serves effect rows as cached views and computes the random offset that bends an effect's flight.
 * Plain columns are read on first use into fields with a marker, while vectors and the asset path
 * use optionals, so that no value of theirs is mistaken for unread. getControllRange joins several
 * of these columns with ranges read once per view and a generator reseeded on every call.
 */
#include "script/views/EffectConfigData.h"

#include <cmath>

#include "core/LogManager.h"
#include "core/MathUtil.h"
#include "engine/Time.h"
#include "update/UrlManager.h"

using F = ConfigViewFrame;

std::shared_ptr<EffectConfigData> EffectConfigData::getEffectConfig(const std::string& str) {
    return Cache::lookup(str, false, ViewGate::FirstPhase, configStr,
                         [&] { LogManager::LogError(TextValue("no tb_effect id:" + str), true); });
}

void EffectConfigData::reset() { Cache::reset(); }

EffectConfigData::EffectConfigData(const std::string& effectId) : ConfigRow(configStr, effectId) {}

int32_t EffectConfigData::getConfigInt(const std::string& str, int32_t step) {
    return step < 1 ? readInt(str) : readInt(str, step);
}
float EffectConfigData::getConfigFloat(const std::string& str, int32_t step) {
    return step < 1 ? readFloat(str) : readFloat(str, step);
}
std::optional<std::string> EffectConfigData::getConfigString(const std::string& str, int32_t step) {
    return step < 1 ? readText(str) : readText(str, step);
}
int32_t EffectConfigData::getConfigLen(const std::string& str) { return readLen(str); }

const engine::Vector3& EffectConfigData::intVector(std::optional<engine::Vector3>& f, const char* column) {
    // Filled even when the column is missing, so the zero vector is kept and the script is not
    // asked again.
    return F::built(f, [&] { return readVector3(true, column); });
}

const std::optional<std::string>& EffectConfigData::name() { return cachedText(name_, "name"); }
const std::optional<std::string>& EffectConfigData::floder() { return cachedText(floder_, "floder"); }
const std::optional<std::string>& EffectConfigData::path() { return cachedText(path_, "path"); }

const std::string& EffectConfigData::effectPath() {
    return F::built(effectPath_, [&] {
        std::string folder = "/" + floder().value_or(std::string());
        // value_or returns a temporary; binding it to a const reference keeps it alive to the end
        // of the lambda. A null path becomes the empty text and takes the folder branch below.
        const std::string& file = path().value_or(std::string());
        // An empty file name gets no suffix: the folder and its slash.
        return file.empty() ? folder + "/" : UrlManager::ModelPath(file, folder);
    });
}

bool EffectConfigData::isLuaControll() { return cachedInt(isLuaControll_, "inLua") == 1; }
float EffectConfigData::delayTime() { return cachedSeconds(delayTime_, "delayTime"); }
float EffectConfigData::time() { return cachedSeconds(time_, "time"); }
int32_t EffectConfigData::hang() { return cachedInt(hang_, "hang"); }
const std::optional<std::string>& EffectConfigData::hangPath() { return cachedText(hangPath_, "hangPath"); }
int32_t EffectConfigData::roleHide() { return cachedInt(roleHide_, "roleHide"); }
int32_t EffectConfigData::num() { return cachedInt(num_, "num"); }
float EffectConfigData::interval() { return cachedSeconds(interval_, "interval"); }

int32_t EffectConfigData::baseLen() {
    // Integer division drops the fraction: 250 gives 2 and 99 gives 0. Columns from -199 to -100
    // give -1, the marker, and are read again each time.
    return F::lazy(baseLen_, -1, [&] { return readInt("baseLen") / 100; });
}

int32_t EffectConfigData::mirrorType() { return cachedInt(mirrorType_, "mirrorType"); }
int32_t EffectConfigData::startType() { return cachedInt(startType_, "startType"); }
int32_t EffectConfigData::startRange() { return cachedInt(startRange_, "startRange"); }
const engine::Vector3& EffectConfigData::startOffset() { return intVector(startOffset_, "startOffset"); }
int32_t EffectConfigData::moveType() { return cachedInt(moveType_, "moveType"); }
float EffectConfigData::moveTime() { return cachedSeconds(moveTime_, "moveTime"); }
float EffectConfigData::delayMoveTime() { return cachedSeconds(delayMoveTime_, "delayMoveTime"); }
int32_t EffectConfigData::endType() { return cachedInt(endType_, "endType"); }
int32_t EffectConfigData::endRange() { return cachedInt(endRange_, "endRange"); }
const engine::Vector3& EffectConfigData::endOffset() { return intVector(endOffset_, "endOffset"); }
float EffectConfigData::seriesMoveTime() { return cachedSeconds(seriesMoveTime_, "seriesMoveOverTime"); }

float EffectConfigData::controllNormalDis() {
    // A column of 250 gives 2.5. Zero or a negative value switches off the distance scaling in
    // getControllRange.
    return F::lazy(controllNormalDis_, -1.0f,
                   [&] { return static_cast<float>(readInt("controllNormalDis")) / 100.0f; });
}

bool EffectConfigData::bControllFlicp() { return cachedInt(bControllFlicp_, "controllFlicp") == 1; }
const engine::Vector3& EffectConfigData::effRot() { return intVector(effRot_, "effRot"); }
bool EffectConfigData::hasCamera() { return cachedInt(hasCamera_, "hasCamera") == 1; }
bool EffectConfigData::isThroughAllEff() { return startType() == 10 && endType() == 10; }
bool EffectConfigData::isContactTwoEff() { return startType() == 11 && endType() == 11; }
bool EffectConfigData::isContactAllEff() { return startType() == 12 && endType() == 12; }

float EffectConfigData::draw(const Range& r) {
    // A fixed range takes no number from the generator, so the next axis gets the number this one
    // would have used.
    if (r.min == r.max) return r.min;
    // 24 random bits over [0, 1], both ends included.
    float t = static_cast<float>(random_() >> 8) / 16777215.0f;
    // Reversed bounds work as well: min 10 and max 4 with t = 0.5 give 7.
    return r.min + (r.max - r.min) * t;
}

engine::Vector3 EffectConfigData::getControllRange(const engine::Vector3& orginPos, const engine::Vector3& targetPos,
                                                   int32_t formationType) {
    const char* column = "controllPosRange";
    // A flag is needed because a range of 0 to 0 is a valid result and cannot mark unread data.
    if (!rangesRead_) {
        rangesRead_ = true;
        const int32_t n = readLen(column);
        for (int32_t k = 1; k <= n && k <= 3; ++k) {
            const int32_t m = readLen(column, k);
            // An axis with an empty list keeps its 0 to 0 range, so it adds no offset.
            if (m < 1) continue;
            Range& r = ranges_[static_cast<size_t>(k - 1)];
            r.min = static_cast<float>(readInt(column, k, 1));
            // A single element makes the axis fixed: {50} becomes 50 to 50.
            r.max = m > 1 ? static_cast<float>(readInt(column, k, 2)) : r.min;
        }
    }
    // Seeding comes before the draws, so the result does not depend on earlier calls: 12.5 seconds
    // seeds with 12, 13.5 with 14.
    random_.seed(static_cast<std::mt19937::result_type>(std::nearbyint(engine::Time::realtimeSinceStartupAsDouble())));
    float x = 0, y = 0, z = 0;
    const int32_t kind = moveType();
    // Both kinds draw in the order x, y, z, so one seed gives them the same numbers; kind 3 just
    // mirrors x. Any other move type leaves the offset at zero.
    if (kind == 3) {
        x = draw(ranges_[0]);
        y = draw(ranges_[1]);
        x = -x;
        z = draw(ranges_[2]);
    } else if (kind == 2) {
        x = draw(ranges_[0]);
        y = draw(ranges_[1]);
        z = draw(ranges_[2]);
    }
    float scale = 1.0f;
    // The offset grows with the flight distance: 6 against a normal distance of 3 doubles it. The
    // test also keeps a zero column from being a divisor.
    if (controllNormalDis() > 0) scale = MathUtil::getDistanceByTwoPoint(orginPos, targetPos) / controllNormalDis();
    // For kind 3 this second negation undoes the first, leaving x as drawn.
    if (bControllFlicp() && formationType == 1) x = -x;
    const float side = formationType == 1 ? 1.0f : -1.0f;
    // The ranges are in hundredths, and z changes sign for a formation type other than 1: z = 200
    // with scale 2 gives -4 there and 4 for type 1.
    return {x * scale / 100.0f, y * scale / 100.0f, z * side * scale / 100.0f};
}
