/*
 * Picks a building's names, offset, scale, lightmaps and animation from its structure row, taking
 * the built or the default columns according to built(). The two names from srcCid() and
 * modelSrc() are cached in the record, one slot for each build state, so a change of state
 * switches slots and clears nothing. The other answers look the row up on each call.
 */
#include "actors/StructureData.h"

#include "script/views/StructureConfigData.h"

namespace {
std::string text(const std::optional<std::string>& v) { return v.value_or(std::string()); }
}  // namespace

std::shared_ptr<StructureConfigData> StructureData::configData() const {
    return StructureConfigData::getConfigDataBysId(objId);
}

std::string StructureData::srcCid() {
    // A reference, so the text found below is stored in the member itself. Object id 42 without a
    // row gives "42"; that is not empty, so it stays cached even if a row turns up later.
    auto& cache = built() ? _srcId : _defaultSrcId;
    if (!cache || cache->empty()) {
        auto c = configData();
        cache = c ? (built() ? c->jid() : c->defaultJid()) : std::string();
        if (cache->empty()) cache = std::to_string(objId);
    }
    return *cache;
}

std::string StructureData::modelSrc() {
    auto& cache = built() ? _modelSrc : _defaultModelSrc;
    if (!cache || cache->empty()) {
        auto c = configData();
        cache = c ? (built() ? c->modelSrc() : c->defaultModelSrc()) : std::string();
        if (cache->empty()) cache = std::to_string(objId);
    }
    return *cache;
}

engine::Vector3 StructureData::hangerPosOffset() {
    auto c = configData();
    if (!c) return {0, 0, 0};
    if (built() && c->hasHangerPosOffset()) return c->hangerPosOffset();
    return c->defaultHangerPosOffset();
}

engine::Vector3 StructureData::scale() {
    auto c = configData();
    // Without a row the scale is zero, not one.
    return c ? c->scaleVec() : engine::Vector3{0, 0, 0};
}

std::string StructureData::daytimeLightMapSrc() const {
    auto c = configData();
    return c ? text(built() ? c->daytimeLightMapSrc() : c->defaultDaytimeLightMapSrc()) : std::string();
}

std::string StructureData::nightLightMapSrc() const {
    auto c = configData();
    return c ? text(built() ? c->nightLightMapSrc() : c->defaultNightLightMapSrc()) : std::string();
}

int32_t StructureData::lightMapShowType() const {
    // A building with only a night lightmap gives 0 | 2 = 2, one with both gives 3.
    return (daytimeLightMapSrc().empty() ? 0 : 1) | (nightLightMapSrc().empty() ? 0 : 2);
}

std::string StructureData::aniSrcPath() const {
    auto c = configData();
    if (!c) return {};
    if (built() && !text(c->aniSrcPath()).empty()) return text(c->aniSrcPath());
    return text(c->defaultAniSrcPath());
}

std::string StructureData::aniModelName() const {
    auto c = configData();
    if (!c) return {};
    if (built() && !text(c->aniModelName()).empty()) return text(c->aniModelName());
    return text(c->defaultAniModelName());
}

bool StructureData::playEffect() const {
    auto c = configData();
    return c && c->playEffect() == 1;
}
