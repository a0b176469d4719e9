#pragma once
// The record of a building: its look comes from its "structure" row, from the built columns
// once it is built (`buildState` or `showState` above 0) and from the `default_` columns
// before. Buildings never show the actor shadow.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "actors/AnKind.h"
#include "actors/ThingData.h"

class StructureConfigData;

class StructureData : public ThingData {
public:
    StructureData() { _kind = AnKind::CONSTRUCTION; }

    int64_t ownerId = 0;
    int32_t showState = 0;
    int32_t buildState = 0;
    std::string hangerEffId;
    int32_t _clothesId = 0;
    std::optional<std::string> _modelSrc, _srcId;
    std::optional<std::string> _defaultSrcId, _defaultModelSrc;

    bool built() const { return buildState > 0 || showState > 0; }
    /// The structure row of the object id; null without one.
    std::shared_ptr<StructureConfigData> configData() const;

    bool showShadow() const override { return false; }
    std::string srcCid() override;
    std::string modelSrc() override;
    engine::Vector3 hangerPosOffset() override;
    engine::Vector3 scale() override;

    std::string daytimeLightMapSrc() const;
    std::string nightLightMapSrc() const;
    /// Bit 0: a day lightmap, bit 1: a night lightmap.
    int32_t lightMapShowType() const;
    std::string aniSrcPath() const;
    std::string aniModelName() const;
    bool playEffect() const;
    int32_t clothesId() const { return _clothesId; }
    void setClothesId(int32_t v) { _clothesId = v; }
};
