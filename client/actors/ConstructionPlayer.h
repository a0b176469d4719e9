#pragma once
// The building actor: its lightmap bundle in use, the lowest lightmap slot it holds and
// its day and night lightmap paths. Refreshing its lightmaps is recorded, and with a
// loaded bundle and model hands them to the lighting manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/ThingPlayer.h"

class LightMapLoadParam;

class ConstructionPlayer : public ThingPlayer {
public:
    using ThingPlayer::ThingPlayer;

    /// The lightmap bundle path in use.
    std::string lightmapSrc;
    /// The lowest lightmap slot in use, -1 none.
    int32_t lightmapMinIdx = -1;
    bool bShowLightAndEff = false;
    /// The structure record's day and night lightmap bundle paths.
    std::string daytimeLightMapSrc, nightLightMapSrc;
    /// The loaded lightmap bundle.
    std::shared_ptr<LightMapLoadParam> lightMapLp;
    /// The object id the building's own baked lightmaps are kept under.
    int64_t objId = 0;

    /// With `refresh`, a loaded bundle and a model: applies the lightmaps again. Answers
    /// whether a new bundle had to be loaded (never, here).
    bool updateLightMap(bool refresh);
    /// Every `updateLightMap` call, by its refresh flag.
    std::vector<bool> lightMapUpdates;
};
