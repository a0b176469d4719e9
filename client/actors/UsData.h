#pragma once
// The record of a user player: equipped and outfit items by part (an outfit item of a part
// wins), wing, artifact and the model-source rules of players.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "actors/FashionVO.h"
#include "actors/MpData.h"
#include "actors/RoleDefine.h"

class ProtoShowRole;

class UsData : public MpData {
public:
    using Items = std::map<int32_t, std::shared_ptr<FashionVO>>;

    int32_t vipLv = 0;
    std::optional<std::string> area;
    int32_t agentCode = 0;
    std::optional<std::string> serverFlag, serverName, serverPrev;
    int64_t league_id = 0;
    int32_t league_pos = 0;
    std::optional<std::string> league_name;
    int32_t pk_state = 0, skillBuffIcon = 0, onLine = 0, profession = 0;
    int32_t _wing_id = 0, _weapon_id = 0, _clothes_id = 0, _fashion_weapon_id = 0, _fashion_clothes_id = 0;
    std::optional<std::string> baseName;
    int32_t titleId = 0, force = 0, jumpValue = 0, vipType = 0;
    Items equipList;
    Items fashionList;
    int32_t _artifact_id = 0;
    std::optional<std::string> artifact_model_id, artifact_model_src;
    int32_t _gather_state = 0, _ascription_state = 0;

    int32_t weapon_id() const { return _weapon_id; }
    void setWeapon_id(int32_t v) { setItem(_weapon_id, equipList, RoleDefine::PART_WEAPON, v); }
    int32_t clothes_id() const { return _clothes_id; }
    void setClothes_id(int32_t v) { setItem(_clothes_id, equipList, RoleDefine::PART_CLOTH, v); }
    int32_t fashion_weapon_id() const { return _fashion_weapon_id; }
    void setFashion_weapon_id(int32_t v) { setItem(_fashion_weapon_id, fashionList, RoleDefine::PART_WEAPON, v); }
    int32_t fashion_clothes_id() const { return _fashion_clothes_id; }
    void setFashion_clothes_id(int32_t v) { setItem(_fashion_clothes_id, fashionList, RoleDefine::PART_CLOTH, v); }

    /// The outfit weapon, else the equipped one; shown even while transformed or swimming.
    Equ weaponVo() override;
    /// While swimming a new record of the career's swim outfit on every read; else the
    /// outfit cloth, else the equipped cloth.
    std::shared_ptr<FashionVO> clothVo();
    std::string modelSrc() override;
    std::string srcCid() override;
    Equ mountsData() override;
    Equ cloakData() override;
    int32_t wingId() const { return _wing_id; }
    void setWingId(int32_t v) { setId(_wing_id, _wingData, v); }
    Equ wingData() override;
    int32_t artifact_id() const { return _artifact_id; }
    /// A different id takes the artifact row's model file and name (cleared below 1).
    void setArtifact_id(int32_t v);
    int32_t gather_state() const { return _gather_state; }
    void setGather_state(int32_t v) { _gather_state = v; }
    int32_t ascription_state() const { return _ascription_state; }
    void setAscription_state(int32_t v) { _ascription_state = v; }

    bool showShadow() const override { return _showShadow && !curState->getState(3); }
    bool isFightAct() override { return curState->getState(0); }
    bool hasMount() const { return _mount_id != 0; }
    bool hasWing() const { return _wing_id != 0; }
    int32_t uiWaitAct() override { return 20000; }
    int32_t volume() override;
    std::optional<std::string> deadSound() override;
    /// Outside the interface, the gender scale of the model's attachment row when it is not
    /// (0, 0, 0); else (1, 1, 1).
    engine::Vector3 scale() override;
    /// Sets state bits 4 and 2.
    void setRideMount();
    /// Copies a role's shown data: id, name, sex, career, level, vip, force (held at the
    /// ends of int32), area, agent code, server flag, name and prefix, league id, position
    /// and name. The other fields of `show` are the scripts' to read.
    void setRoleShowData(const ProtoShowRole& show);

private:
    static void setItem(int32_t& id, Items& items, int32_t part, int32_t v);
    std::shared_ptr<FashionVO> item(int32_t part) const;
};
