#pragma once
// One completion condition of a wander point: kills of one monster, with the kills so far.
#include <cstdint>

class WanderConditionData {
public:
    WanderConditionData(int64_t monsterId, int32_t killCount) : _monsterId(monsterId), _killCount(killCount) {}

    int64_t monsterId() const { return _monsterId; }
    int32_t killCount() const { return _killCount; }
    int32_t curKillCount() const { return _curKillCount; }
    /// Adds kills; whether the kills so far reach the kills needed.
    bool addKillNum(int32_t num);
    bool checkComplete() const { return _curKillCount >= _killCount; }

private:
    int64_t _monsterId;
    int32_t _killCount;
    int32_t _curKillCount = 0;
};
