#pragma once
// The record of a racer: the scripts set its bundle folder, file, model name and scale
// directly instead of naming a configuration row.
#include <optional>
#include <string>

#include "actors/ThingData.h"

class TimeSpaceRaceData : public ThingData {
public:
    /// Bundle folder with its trailing "/".
    std::optional<std::string> modelFloder;
    /// Bundle file name without ".ab".
    std::optional<std::string> modelFile;
    std::optional<std::string> modelName;
    engine::Vector3 _scale{1, 1, 1};

    std::string srcCid() override { return modelFile.value_or(std::string()); }
    std::string modelSrc() override { return modelName.value_or(std::string()); }
    std::string floder() override { return modelFloder.value_or(std::string()); }
    engine::Vector3 scale() override { return _scale; }
    void reset() {}
};
