#pragma once
// The record of an effect model hung on a model in the interface, over its attachment row.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Quaternion.h"

class PlayerHangerItem;

class HangerEffectData {
public:
    explicit HangerEffectData(const std::optional<std::string>& sid);

    const std::optional<std::string>& srcId() const { return _srcId; }
    void setSrcId(const std::optional<std::string>& sid);
    bool hasConfigData() const { return phi != nullptr; }
    float leftTime();
    /// The row's values for gender 1; (0, 0, 0), no rotation and (1, 1, 1) without a row.
    engine::Vector3 pos();
    engine::Quaternion rot();
    engine::Vector3 sca();

    /// Engine layer for the model when above 0.
    int32_t layer = -1;
    std::shared_ptr<PlayerHangerItem> phi;

private:
    std::optional<std::string> _srcId;
};
