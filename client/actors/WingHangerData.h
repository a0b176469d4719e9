#pragma once
// A user player's wing: row `itemId` of "wing" names the model (file and model alike); the
// attachment row of that model gives the gender offsets and extra effects.
#include <cstdint>
#include <memory>

#include "actors/IPlayerEqu.h"
#include "engine/Math.h"
#include "engine/Quaternion.h"

class PlayerHangerItem;

class WingHangerData : public IPlayerEqu {
public:
    static constexpr const char* configStr = "wing";
    WingHangerData(int32_t itemId, int32_t gender);

    std::optional<std::string> getFloder() override { return std::nullopt; }
    std::optional<std::string> getModelFile() override;
    std::optional<std::string> getModelId() override { return getModelFile(); }
    /// The common value "wing_bone".
    std::optional<std::string> getNormalHangPoint(int32_t career) override;
    std::optional<std::string> getFightHangPoint(int32_t career) override { return getNormalHangPoint(career); }
    std::optional<std::vector<std::string>> exEffectList() override;

    engine::Vector3 localscale();
    engine::Vector3 localposion();
    engine::Quaternion localrotion();

    int32_t itemId() const { return _itemId; }
    int32_t gender = 0;
    std::shared_ptr<PlayerHangerItem> phi;

private:
    int32_t _itemId = 0;
};
