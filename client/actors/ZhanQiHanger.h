#pragma once
// The worn-item record of a shape id over its attachment row (mounts, cloaks and the other
// put-on items).
#include <cstdint>
#include <memory>
#include <string>

#include "actors/IPlayerEqu.h"
#include "engine/Math.h"
#include "engine/Quaternion.h"

class PlayerHangerItem;

class ZhanQiHanger : public IPlayerEqu {
public:
    static constexpr int32_t DEFAULT_ACT_OFFSET = 20000;
    static constexpr float DEFAULT_NAME_OFFSET = 0.8f;
    static constexpr const char* DEFAULT_HIDE_SHADER = "Custom_zuoqi_mesh_hide1";

    ZhanQiHanger(int32_t shape, int32_t gender);
    ZhanQiHanger(const std::string& shape, int32_t gender);

    std::optional<std::string> getFloder() override;
    std::optional<std::string> getModelFile() override;
    std::optional<std::string> getModelId() override;
    std::optional<std::string> getNormalHangPoint(int32_t career) override;
    std::optional<std::string> getFightHangPoint(int32_t career) override;
    std::optional<std::vector<std::string>> exEffectList() override;

    /// The rider's action offset on this mount: the row's "act_add" when not 0, else 20000.
    int32_t actOffset();
    /// The row's name offset when above 0, else 0.8.
    float getNameOffset();
    /// The row's hide shader when not empty, else "Custom_zuoqi_mesh_hide1".
    std::string hideShader();
    bool isPermanent();
    bool checkStateAction(int32_t act);
    engine::Vector3 localscale();
    engine::Vector3 localposion();
    engine::Quaternion localrotion();

    std::string shapeStr;
    int32_t gender = 0;
    std::shared_ptr<PlayerHangerItem> phi;
};
