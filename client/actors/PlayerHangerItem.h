#pragma once
// An attachment or model record made from a hanger id text (`sId`), reading its own row of
// "tb_playerHanger". Only the record and its six numeric fields are built so far; each
// reads the column of its own name while it holds -1.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Math.h"

#include "script/views/ConfigViewFrame.h"

class PlayerHangerItem : public ConfigRow<std::string> {
public:
    static constexpr const char* configStr = "tb_playerHanger";

    explicit PlayerHangerItem(const std::string& sId) : ConfigRow(configStr, sId) {}

    const std::string& sId() const { return rowId(); }
    int32_t nameOffset() { return cachedInt(nameOffset_, "nameOffset"); }
    int32_t leftTime() { return cachedInt(leftTime_, "leftTime"); }
    int32_t actAdd() { return cachedInt(actAdd_, "actAdd"); }
    int32_t renderQueue() { return cachedInt(renderQueue_, "renderQueue"); }
    int32_t hangLimit() { return cachedInt(hangLimit_, "hangLimit"); }
    int32_t mirrorType() { return cachedInt(mirrorType_, "mirrorType"); }
    const std::optional<std::string>& floder() { return cachedText(floder_, "floder"); }
    const std::optional<std::string>& fileName() { return cachedText(fileName_, "fileName"); }
    const std::optional<std::string>& modelName() { return cachedText(modelName_, "modelName"); }
    /// Three-element columns as vectors (missing elements 0).
    engine::Vector3 offsetPos() const { return vec("offsetPos"); }
    engine::Vector3 offsetRotVec() const { return vec("offsetRotVec"); }
    engine::Vector3 offsetScaVec() const { return has("offsetScaVec") ? vec("offsetScaVec") : engine::Vector3{1, 1, 1}; }

private:
    engine::Vector3 vec(const char* column) const {
        return {readFloat(column, 1), readFloat(column, 2), readFloat(column, 3)};
    }
    std::optional<std::string> floder_, fileName_, modelName_;
    int32_t nameOffset_ = -1, leftTime_ = -1, actAdd_ = -1, renderQueue_ = -1, hangLimit_ = -1, mirrorType_ = -1;
};
