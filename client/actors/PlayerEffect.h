#pragma once
// Placeholder of the effect model hung on an actor: it keeps the record, the owner, the
// offset, the enabled flag and the pool, answers the expiry by the record's lifetime and
// records every other call by name; loading and placing the model arrive with the actor
// effects work.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class PlayerEffectData;
namespace engine {
class Transform;
}

class PlayerEffect {
public:
    static constexpr int32_t BUFF_EFFECT = 1;
    static constexpr int32_t SELECTED_EFFECT = 2;
    static constexpr int32_t SKILL_EFFECT = 3;
    static constexpr int32_t CONSTRUCTION_EFFECT = 4;
    static constexpr int32_t PLAYER_EFFECT = 5;
    static constexpr int32_t NPC_TASK_HEAD_EFFECT = 6;
    static constexpr int32_t effMaxIdleNum = 10;

    using Ptr = std::shared_ptr<PlayerEffect>;

    /// The most recently pooled effect (or a new one) with the record, owner and avatar.
    static Ptr createPlayerEff(const std::shared_ptr<PlayerEffectData>& data, engine::Transform* owner,
                               engine::Transform* avatar);
    /// Cleans the effect and pools it while at most 9 are idle; null is ignored.
    static void returnEff(const Ptr& eff);
    /// Cleans every effect from the last to the first and empties the list, pooling as above.
    static void returnEff(std::vector<Ptr>& list);
    static std::vector<Ptr>& idleList();
    /// Every call made to an effect, by name, in order.
    static std::vector<std::string>& calls();

    /// True once a record with a lifetime (seconds) has lasted that long.
    bool checkDispose();
    void setPosOffset(const engine::Vector3& v);
    void updateState();
    void setEnable(bool v);
    bool enabled() const { return _enabled; }
    void clean();

    const std::shared_ptr<PlayerEffectData>& data() const { return _data; }

    float _generateTime = -1;
    engine::Vector3 _posOffset{0, 0, 0};
    engine::Transform* owner = nullptr;
    engine::Transform* avatar = nullptr;

private:
    std::shared_ptr<PlayerEffectData> _data;
    bool _enabled = true;
};
