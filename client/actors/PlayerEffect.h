#pragma once
// An effect model hung on an actor (buff, selection, skill, building, player and task-head
// effects), described by an effect record over a hanger row, and pooled for reuse: at most
// 10 wait idle, the last given back is taken first. The loaded model carries the
// NeverChangeShader marker, so actor shader swaps leave it alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/OtherBase.h"
#include "actors/PlayerEffectData.h"
#include "engine/Math.h"

class NeverChangeShader;

class PlayerEffect : public OtherBase {
public:
    using Ptr = std::shared_ptr<PlayerEffect>;
    using List = std::vector<Ptr>;

    // Effect type numbers kept in the record's `type`.
    static constexpr int32_t BUFF_EFFECT = 1;
    static constexpr int32_t SELECTED_EFFECT = 2;
    static constexpr int32_t SKILL_EFFECT = 3;
    static constexpr int32_t CONSTRUCTION_EFFECT = 4;
    static constexpr int32_t PLAYER_EFFECT = 5;
    static constexpr int32_t NPC_TASK_HEAD_EFFECT = 6;
    /// Idle pool capacity.
    static constexpr int32_t effMaxIdleNum = 10;

    /// Does not start loading; createPlayerEff does.
    PlayerEffect(const PlayerEffectData::Ptr& data, std::shared_ptr<engine::SceneObject> owner,
                 std::shared_ptr<engine::SceneObject> avatar);

    /// The most recently pooled effect given the record, or a new one; loading starts.
    static Ptr createPlayerEff(const PlayerEffectData::Ptr& data, std::shared_ptr<engine::SceneObject> owner,
                               std::shared_ptr<engine::SceneObject> avatar);
    /// Cleans the effect and pools it while fewer than 10 wait idle; null is ignored.
    static void returnEff(const Ptr& eff);
    /// Cleans every effect of the list, last first, pooling while room is left; the list ends empty.
    static void returnEff(List* list);
    static void returnEff(List& list) { returnEff(&list); }
    static List& idleList();

    const PlayerEffectData::Ptr& data() const { return _data; }
    /// A new record releases what was loaded and loads its model; the current one is ignored.
    void setData(const PlayerEffectData::Ptr& data);
    void setPosOffset(const engine::Vector3& vec);
    const engine::Vector3& posOffset() const { return _posOffset; }
    /// Re-hangs and re-places the loaded model on its bone.
    void updateState();
    /// The row's life (seconds) is above 0 and has passed since the record was set.
    bool checkDispose();
    /// Releases the model and forgets every link, ready for the pool.
    void clean();
    float generateTime() const { return _generateTime; }
    NeverChangeShader* ncs() const { return _ncs.get(); }

    std::string getModelName() override;
    std::string getFilePath() override;
    void onDelayInitBody() override;
    void clearRes() override;

private:
    float _generateTime = -1;
    engine::Vector3 _posOffset{0, 0, 0};
    PlayerEffectData::Ptr _data;
    std::shared_ptr<NeverChangeShader> _ncs;
};
