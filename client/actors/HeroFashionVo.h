/*
 * Maps one "hero_clothes" row, chosen by fashion id, onto the worn-item interface. The model file
 * comes from "modelSrc" and the model name from "jid"; folder, bones and extra effects are left
 * null.
 */
#pragma once
// A hero's outfit over its row of "hero_clothes".
#include <cstdint>

#include "actors/IPlayerEqu.h"
#include "script/views/ConfigViewFrame.h"

class HeroFashionVo : public IPlayerEqu, public ConfigRow<int64_t> {
public:
    static constexpr const char* configStr = "hero_clothes";
    explicit HeroFashionVo(int64_t fashionId) : ConfigRow(configStr, fashionId) {}

    // The id is kept in ConfigRow as the row key, so there is no second copy to hold in step.
    int64_t fashionId() const { return rowId(); }
    std::optional<std::string> getFloder() override { return std::nullopt; }
    std::optional<std::string> getModelFile() override { return readText("modelSrc"); }
    std::optional<std::string> getModelId() override { return readText("jid"); }
    std::optional<std::string> getNormalHangPoint(int32_t) override { return std::nullopt; }
    std::optional<std::string> getFightHangPoint(int32_t) override { return std::nullopt; }
    std::optional<std::vector<std::string>> exEffectList() override { return std::nullopt; }
};
