/*
 * Serves the styling of floating numbers, one view per table row, and groups rows into styles by
 * id arithmetic. A source kind is mapped to its row ids by styleRow, which both the list of steps
 * and the first-row shortcuts rely on. Views and id lists sit in two separate caches. Column
 * values are read lazily into fields, some with a replacement for missing or non-positive entries.
 */
#include "script/views/FlyNumberConfigData.h"

#include <limits>

std::shared_ptr<FlyNumberConfigData> FlyNumberConfigData::getCfgDataById(int32_t cfgId) {
    return Cache::lookup(cfgId, cfgId < 1, ViewGate::SecondPhase, configNameStr);
}

std::optional<int32_t> FlyNumberConfigData::styleRow(int32_t attSource, int64_t step) {
    // Computed in 64 bits so that a large kind cannot overflow before the range test. Kind 3, step
    // 2 gives 3002; kind 2147484 already exceeds 32 bits at step 1 and gives no row.
    int64_t id = static_cast<int64_t>(attSource) * 1000 + step;
    if (id > std::numeric_limits<int32_t>::max() || id < std::numeric_limits<int32_t>::min()) return std::nullopt;
    return static_cast<int32_t>(id);
}

std::shared_ptr<FlyNumberConfigData::IdList> FlyNumberConfigData::getIdsByAttSource(int32_t attSource) {
    if (attSource < 1 || !ConfigViewFrame::gateOpen(ViewGate::SecondPhase)) return nullptr;
    return TypeCache::getOrMake(attSource, [&]() -> std::shared_ptr<IdList> {
        auto first = styleRow(attSource, 1);
        if (!first || !LuaConfigUtil::hasConfig(configNameStr, *first)) return nullptr;
        auto ids = std::make_shared<IdList>(1, *first);
        // The run ends at the first gap: with rows 3001, 3002 and 3004, kind 3 lists only 3001 and
        // 3002. Steps must therefore be numbered without holes.
        for (int64_t step = 2;; ++step) {
            auto row = styleRow(attSource, step);
            if (!row || !LuaConfigUtil::hasConfig(configNameStr, *row)) break;
            ids->push_back(*row);
        }
        return ids;
    });
}

std::shared_ptr<FlyNumberConfigData> FlyNumberConfigData::getFirstCfgDataByAttSource(int32_t attSource) {
    auto first = styleRow(attSource, 1);
    return first ? getCfgDataById(*first) : nullptr;
}

float FlyNumberConfigData::getOverlyInterval(int32_t attSource) {
    auto v = getFirstCfgDataByAttSource(attSource);
    return v ? v->overlyInterval() : 0.0f;
}

float FlyNumberConfigData::getNodeInterval(int32_t attSource) {
    auto v = getFirstCfgDataByAttSource(attSource);
    return v ? v->nodeInterval() : 0.0f;
}

engine::Vector3 FlyNumberConfigData::getOverlyOffset(int32_t attSource) {
    auto v = getFirstCfgDataByAttSource(attSource);
    return v ? v->overlyOffset() : engine::Vector3{};
}

void FlyNumberConfigData::reset() {
    // Both caches derive from the same table, so they are emptied together; a surviving list could
    // name rows that are no longer there.
    Cache::reset();
    TypeCache::reset();
}

FlyNumberConfigData::FlyNumberConfigData(int32_t cfgId) : ConfigRow(configNameStr, cfgId) {}

int32_t FlyNumberConfigData::fType() { return cachedInt(fType_, "fType"); }
int32_t FlyNumberConfigData::subType() { return cachedInt(subType_, "subType"); }
float FlyNumberConfigData::countTime() { return cachedFloat(countTime_, "countTime"); }
float FlyNumberConfigData::useTime() { return cachedFloat(useTime_, "useTime"); }
float FlyNumberConfigData::delayUseTime() { return cachedFloat(delayUseTime_, "delayUseTime"); }

const std::optional<engine::Vector3>& FlyNumberConfigData::startPos() {
    return presentVector3(startPos_, false, "startPos");
}
const std::optional<engine::Vector3>& FlyNumberConfigData::endPos() { return presentVector3(endPos_, false, "endPos"); }

float FlyNumberConfigData::floored(float& f, const char* column, float floorValue) {
    // -1 marks a field not read yet. Since non-positive input is replaced by 0 or 1, the stored
    // result cannot be mistaken for that mark. Despite its name, floorValue is no lower bound:
    // with 1 as floorValue, 0.2 stays 0.2 while 0 and -3 become 1.
    if (f == -1.0f) {
        float v = readFloat(column);
        f = v <= 0 ? floorValue : v;
    }
    return f;
}

float FlyNumberConfigData::startScale() { return floored(startScale_, "startScale", 1.0f); }
float FlyNumberConfigData::endScale() { return floored(endScale_, "endScale", 1.0f); }
float FlyNumberConfigData::startAlpha() { return floored(startAlpha_, "startAlpha", 1.0f); }
float FlyNumberConfigData::endAlpha() { return floored(endAlpha_, "endAlpha", 0.0f); }

const engine::Vector3& FlyNumberConfigData::overlyOffset() {
    // Storing the zero vector settles a missing column for good and makes the dereference below
    // valid; startPos and endPos instead stay empty so that callers can tell.
    if (!presentVector3(overlyOffset_, false, "overlyOffset")) overlyOffset_ = engine::Vector3{};
    return *overlyOffset_;
}

float FlyNumberConfigData::overlyInterval() { return cachedFloat(overlyInterval_, "overlyInterval"); }
float FlyNumberConfigData::nodeInterval() { return cachedFloat(nodeInterval_, "nodeInterval"); }
