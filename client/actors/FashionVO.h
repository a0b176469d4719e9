#pragma once
// An equipped or outfit item of a user player, over its row of "fashion". The hang points
// and offsets are read on first use and kept; the career never changes an answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/IPlayerEqu.h"
#include "engine/Math.h"
#include "engine/Quaternion.h"
#include "script/views/ConfigViewFrame.h"

class FashionVO : public IPlayerEqu, public ConfigRow<int32_t> {
public:
    static constexpr const char* configStr = "fashion";
    explicit FashionVO(int32_t fashionId) : ConfigRow(configStr, fashionId) {}

    int32_t fashionId() const { return rowId(); }
    std::optional<std::string> getFloder() override { return std::nullopt; }
    std::optional<std::string> getModelFile() override { return readText("modelFile"); }
    std::optional<std::string> getModelId() override { return readText("modelId"); }
    std::optional<std::string> getNormalHangPoint(int32_t) override { return readText("boneNameNormal"); }
    std::optional<std::string> getFightHangPoint(int32_t) override { return readText("boneNameFight"); }
    /// The effects of the attachment row named by the decimal id.
    std::optional<std::vector<std::string>> exEffectList() override;

    const std::vector<std::string>& getNormalHangPoints(int32_t career);
    const std::vector<std::string>& getFightHangPoints(int32_t career);
    const std::vector<engine::Vector3>& getNormalPos(int32_t career);
    const std::vector<engine::Vector3>& getFightPos(int32_t career);
    const std::vector<engine::Quaternion>& getNormalRot(int32_t career);
    const std::vector<engine::Quaternion>& getFightRot(int32_t career);
    const std::vector<engine::Vector3>& getNormalSca(int32_t career);
    const std::vector<engine::Vector3>& getFightSca(int32_t career);

private:
    /// Entries 1 to the list length of the column, each (x, y, z) turned by `conv`.
    template <class T, class Conv>
    const std::vector<T>& entries(std::optional<std::vector<T>>& f, const char* column, Conv conv);
    const std::vector<std::string>& bones(std::optional<std::vector<std::string>>& f, const char* column);
    const std::vector<engine::Vector3>& vectors(std::optional<std::vector<engine::Vector3>>& f, const char* column);
    const std::vector<engine::Quaternion>& rotations(std::optional<std::vector<engine::Quaternion>>& f,
                                                     const char* column);

    std::optional<std::vector<std::string>> _boneNameNormals, _boneNameFights;
    std::optional<std::vector<engine::Vector3>> _offsetNorPos, _offsetFightPos, _offsetNorSca, _offsetFightSca;
    std::optional<std::vector<engine::Quaternion>> _offsetNorRot, _offsetFightRot;
};
