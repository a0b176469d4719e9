#pragma once
// An attachment or model record made from a hanger id text (`sId`), reading its own row of
// "tb_playerHanger". Every column is read on first use and kept behind a sentinel; a
// configured value equal to its sentinel is simply read again (with the same answer).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Quaternion.h"
#include "script/views/ConfigViewFrame.h"

class PlayerHangerItem : public ConfigRow<std::string> {
public:
    static constexpr const char* configStr = "tb_playerHanger";

    explicit PlayerHangerItem(const std::string& sId) : ConfigRow(configStr, sId) {}

    const std::string& sId() const { return rowId(); }
    /// Folder of the model file (null when the row has none).
    const std::optional<std::string>& floder();
    /// Model file name without ".ab".
    const std::optional<std::string>& fileName();
    /// Model name inside the file.
    const std::optional<std::string>& modelName();
    /// Bone to hang on; the empty text when absent.
    const std::string& hang();
    /// Shader for hidden parts of a mount; the empty text when absent.
    const std::string& hideShader();
    /// Name-board offset of a rider on this mount.
    float nameOffset() { return cachedFloat(nameOffset_, "nameOffset"); }
    /// Life in seconds (the column counts frames at 30 per second); 0 or less: until removed.
    float leftTime() { return cachedSeconds(leftTime_, "leftTime"); }
    int32_t actAdd() { return cachedInt(actAdd_, "act_add"); }
    int32_t renderQueue() { return cachedInt(renderQueue_, "renderQueue"); }
    int32_t hangLimit() { return cachedInt(hangLimit_, "hangLimit"); }
    int32_t mirrorType() { return cachedInt(mirrorType_, "mirrorType"); }
    /// (0, 0, 0) without the column.
    const engine::Vector3& offsetPos() { return vec(offsetPos_, "offset_pos", {0, 0, 0}); }
    const engine::Vector3& femaleOffsetPos() { return vec(femaleOffsetPos_, "offset_pos_female", {0, 0, 0}); }
    /// (1, 1, 1) without the column.
    const engine::Vector3& offsetScaVec() { return vec(offsetSca_, "offset_sca", {1, 1, 1}); }
    const engine::Vector3& femaleOffsetScaVec() { return vec(femaleOffsetSca_, "offset_sca_female", {1, 1, 1}); }
    /// The Euler angles (degrees) as a rotation; no rotation without the column.
    const engine::Quaternion& offsetRotVec() { return rot(offsetRot_, "offset_rot"); }
    const engine::Quaternion& femaleOffsetRotVec() { return rot(femaleOffsetRot_, "offset_rot_female"); }
    /// Extra effect ids hung with the model; null when the row has no such list.
    const std::vector<std::string>* effects() { return textList(effects_, "effects"); }
    /// Extra effect ids hung while the actor shows a divine weapon.
    const std::vector<std::string>* shenbingEffs() { return textList(shenbingEffs_, "shenbing_effects"); }
    /// Actions during which the item shows; empty: always.
    const std::vector<int32_t>& showStateByActList();

    /// The female value for gender 2, else the plain value.
    const engine::Vector3& getGenderPos(int32_t gender) { return gender == 2 ? femaleOffsetPos() : offsetPos(); }
    const engine::Quaternion& getGenderRot(int32_t gender) {
        return gender == 2 ? femaleOffsetRotVec() : offsetRotVec();
    }
    const engine::Vector3& getGenderSca(int32_t gender) {
        return gender == 2 ? femaleOffsetScaVec() : offsetScaVec();
    }
    bool isPermanent() { return showStateByActList().empty(); }

    // The values of a possibly missing row: (0, 0, 0), no rotation, (1, 1, 1), no effects
    // and a life of 0 without one.
    static engine::Vector3 genderPosOf(const std::shared_ptr<PlayerHangerItem>& item, int32_t gender);
    static engine::Quaternion genderRotOf(const std::shared_ptr<PlayerHangerItem>& item, int32_t gender);
    static engine::Vector3 genderScaOf(const std::shared_ptr<PlayerHangerItem>& item, int32_t gender);
    static std::optional<std::vector<std::string>> effectsOf(const std::shared_ptr<PlayerHangerItem>& item);
    static float leftTimeOf(const std::shared_ptr<PlayerHangerItem>& item) { return item ? item->leftTime() : 0.0f; }
    /// The model bundle url: folder + "/" + file name + ".ab"; empty without item or file and,
    /// logged with `who`, for a path that would leave the resource roots.
    static std::string bundleUrlOf(const std::shared_ptr<PlayerHangerItem>& item, const std::string& who);
    /// The model name; empty without item.
    static std::string modelNameOf(const std::shared_ptr<PlayerHangerItem>& item) {
        return item ? item->modelName().value_or(std::string()) : std::string();
    }
    bool checkStateAction(int32_t act);

private:
    const std::optional<std::string>& onceText(bool& read, std::optional<std::string>& f, const char* column);
    const engine::Vector3& vec(std::optional<engine::Vector3>& f, const char* column, engine::Vector3 def);
    const engine::Quaternion& rot(std::optional<engine::Quaternion>& f, const char* column);
    const std::vector<std::string>* textList(std::optional<std::optional<std::vector<std::string>>>& f,
                                             const char* column);

    bool bFloder_ = false, bFileName_ = false, bModelName_ = false;
    std::optional<std::string> floder_, fileName_, modelName_, hang_, hideShader_;
    float nameOffset_ = -1.0f, leftTime_ = -1.0f;
    int32_t actAdd_ = -1, renderQueue_ = -1, hangLimit_ = -1, mirrorType_ = -1;
    std::optional<engine::Vector3> offsetPos_, femaleOffsetPos_, offsetSca_, femaleOffsetSca_;
    std::optional<engine::Quaternion> offsetRot_, femaleOffsetRot_;
    std::optional<std::optional<std::vector<std::string>>> effects_, shenbingEffs_;
    std::optional<std::vector<int32_t>> showStateByAct_;
};
