/*
 * Turns camera action rows into objects that read their columns on demand, and works out the run
 * of neighbouring ids around a given one. Views and id lists sit in two separate caches keyed by
 * the same id. The getters write to the view they are called on, because a field still holding its
 * marker is filled from the table first.
 */
#include "script/views/CamActionConfigData.h"

#include <limits>

std::shared_ptr<CamActionConfigData> CamActionConfigData::getCfgDataById(int32_t cid) {
    return Cache::lookup(cid, cid < 0, ViewGate::SecondPhase, configStr);
}

std::shared_ptr<CamActionConfigData::IdList> CamActionConfigData::getIdsByCamActId(int32_t cid) {
    // The gate is tested here because getOrMake receives just the key and the maker.
    if (cid < 1 || !ConfigViewFrame::gateOpen(ViewGate::SecondPhase)) return nullptr;
    return SeriesCache::getOrMake(cid, [&]() -> std::shared_ptr<IdList> {
        auto row = [](int32_t id) { return LuaConfigUtil::hasConfig(configStr, id); };
        if (!row(cid)) return nullptr;
        auto ids = std::make_shared<IdList>();
        // Down from cid - 1 to the first id without a row (kept in the list), then the run
        // ascending from its lowest id. Ids stay within 32 bits.
        int32_t k = cid;
        // With rows 5, 6 and 7 and cid 6, this loop adds 5 and 4, and the next one 5, 6, 7, so the
        // list is 5, 4, 5, 6, 7. The bound keeps k - 1 from overflowing.
        while (k > std::numeric_limits<int32_t>::min()) {
            bool exists = row(k - 1);
            ids->push_back(k - 1);
            // Leaving before the decrement keeps k on the lowest id that has a row, where the
            // ascending loop must start.
            if (!exists) break;
            --k;
        }
        for (; row(k); ++k) {
            ids->push_back(k);
            // The largest id is already in the list here; another ++k would overflow.
            if (k == std::numeric_limits<int32_t>::max()) break;
        }
        return ids;
    });
}

void CamActionConfigData::reset() {
    Cache::reset();
    SeriesCache::reset();
}

CamActionConfigData::CamActionConfigData(int32_t cid) : ConfigRow(configStr, cid) {}

float CamActionConfigData::intAsFloat(float& f, const char* column) {
    if (f == -1.0f) f = static_cast<float>(readInt(column));
    return f;
}

float CamActionConfigData::frames(float& f, const char* column) {
    // 45 frames give 1.5 seconds. A column of -30 gives -1.0, the marker itself, so it is read on
    // each call.
    if (f == -1.0f) f = static_cast<float>(readInt(column)) / fpsRate;
    return f;
}

float CamActionConfigData::hundredths(float& f, const char* column) {
    if (f == -1.0f) f = readFloat(column) / 100.0f;
    return f;
}

float CamActionConfigData::skillId() { return intAsFloat(skillId_, "skillId"); }
float CamActionConfigData::subType() { return intAsFloat(subType_, "subType"); }
float CamActionConfigData::countTime() { return frames(countTime_, "countTime"); }
float CamActionConfigData::useTime() { return frames(useTime_, "useTime"); }
float CamActionConfigData::delayUseTime() { return frames(delayUseTime_, "delayUseTime"); }

float CamActionConfigData::endTime() {
    // The sum uses the getters, since the fields may still hold -1: 15 and 45 frames give 0.5 +
    // 1.5 = 2.0.
    if (endTime_ == -1.0f) endTime_ = delayUseTime() + useTime();
    return endTime_;
}

float CamActionConfigData::posType() { return intAsFloat(posType_, "posType"); }

const std::optional<engine::Vector2>& CamActionConfigData::position(std::optional<engine::Vector2>& f,
                                                                    const char* column) {
    // Without the has test a missing column would be stored as (0, 0), the result of readVector2
    // for an empty list.
    if (!f && has(column)) f = readVector2(column);
    return f;
}

const std::optional<engine::Vector2>& CamActionConfigData::startPos() { return position(startPos_, "startPos"); }
const std::optional<engine::Vector2>& CamActionConfigData::endPos() { return position(endPos_, "endPos"); }
float CamActionConfigData::startView() { return cachedFloat(startView_, "startView"); }
float CamActionConfigData::endView() { return cachedFloat(endView_, "endView"); }
float CamActionConfigData::startOrtho() { return cachedFloat(startOrtho_, "startOrtho"); }
float CamActionConfigData::endOrtho() { return cachedFloat(endOrtho_, "endOrtho"); }
float CamActionConfigData::shakeGapLen() { return hundredths(shakeGapLen_, "shakeGapLen"); }
float CamActionConfigData::shakeGapLenH() { return hundredths(shakeGapLenH_, "shakeGapLenH"); }
float CamActionConfigData::shakeGapLenV() { return hundredths(shakeGapLenV_, "shakeGapLenV"); }
