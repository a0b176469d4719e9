#pragma once
// The view of one row of "tb_fight_camppos": the ten positions of each side of a battle
// stage (the attacking side is formation type 1, every other type defends), the centres of
// the sides and of the stage, the facings, the front row depth of each side and the mean
// position of each horizontal line of the formation grid (from the battle bookkeeping).
// Values are taken as read. Lookups answer once both configuration phases have completed.
//
// Line means are cached per side and line on first request. A position that lies on no
// line answers its own position, cached under the position itself, so two line-less
// positions never share an answer.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "script/views/ConfigViewFrame.h"
#include "script/views/ViewCache.h"

class FightCampPosConfig : public ConfigRow<int32_t> {
public:
    using Cache = ViewCache<int32_t, FightCampPosConfig>;
    static constexpr const char* configStr = "tb_fight_camppos";
    /// Positions per side.
    static constexpr int32_t POS_COUNT = 10;

    /// The view of the row; null for ids below 0, before the second phase and for a missing row.
    static std::shared_ptr<FightCampPosConfig> getCfgDataById(int32_t pid);
    static void reset();
    static Cache::Map& dic() { return Cache::dic(); }

    explicit FightCampPosConfig(int32_t pid);

    int32_t id() const { return rowId(); }
    const engine::Vector3& attackCenterVec();
    const engine::Vector3& defendCenterVec();
    const engine::Vector3& stageCenterVec();
    /// Degrees.
    float attackDir();
    float defendDir();
    /// The largest z among the attacker positions.
    float frontAttackerPosZ();
    /// The smallest z among the defender positions.
    float frontDefenderPosZ();

    /// Position idx of a side: 1 to 10, 0 the tenth; the zero vector for any other idx.
    engine::Vector3 getAttackPosByIdx(int32_t idx);
    engine::Vector3 getDefendPosByIdx(int32_t idx);
    engine::Vector3 getPosByIdx(int32_t formationType, int32_t idx);
    /// The mean of the side's positions on the horizontal line; zero for a line without positions.
    engine::Vector3 getHMidPosByLine(int32_t formationType, int32_t hLineIdx);
    /// The mean of the side's positions on the line of position idx; the side's own
    /// position idx when it lies on no line.
    engine::Vector3 getHMidPosByIdx(int32_t formationType, int32_t idx);
    /// Degrees: attackDir or defendDir; -1 gives 90 for type 1, else 270.
    float getDirByType(int32_t formationType);

private:
    struct Side {
        const char* xColumn;
        const char* zColumn;
        bool attacker;
        float front;
        std::optional<std::vector<engine::Vector3>> positions;
        std::map<int32_t, engine::Vector3> lineMid;
        std::map<int32_t, engine::Vector3> lineLessPos;
    };
    Side& side(int32_t formationType) { return formationType == 1 ? attack_ : defend_; }
    const std::vector<engine::Vector3>& positions(Side& s);
    engine::Vector3 posByIdx(Side& s, int32_t idx);
    /// The cached mean of the line, made with `withoutList` when the line has no positions.
    engine::Vector3 lineMean(Side& s, int32_t hLineIdx, const engine::Vector3& withoutList);

    float attackDir_ = -1.0f, defendDir_ = -1.0f;
    std::optional<engine::Vector3> attackCenterVec_, defendCenterVec_, stageCenterVec_;
    Side attack_{"attackPosxArr", "attackPoszArr", true, std::numeric_limits<float>::lowest(), {}, {}, {}};
    Side defend_{"defendPosxArr", "defendPoszArr", false, std::numeric_limits<float>::max(), {}, {}, {}};
};
