#pragma once
// One pending follow-up hurt of an attack, and the process-wide pool of idle ones (at most
// 10), owned by the instance reached through `instance`.
#include <cstdint>
#include <memory>
#include <vector>

class AttackShutterInfo {
public:
    static constexpr size_t maxIdleCount = 10;
    static AttackShutterInfo* instance();

    int64_t fromId = 0;
    int64_t targetId = 0;
    int32_t sectionIdx = 0;
    int32_t hurtIdx = 0;
    /// Seconds of playback time left.
    float delayTime = 0;

    /// The last idle entry, or a new one.
    std::shared_ptr<AttackShutterInfo> take();
    /// Zeroes the entry and keeps it while fewer than 10 are idle; a second return is ignored.
    void giveBack(const std::shared_ptr<AttackShutterInfo>& info);
    const std::vector<std::shared_ptr<AttackShutterInfo>>& idleList() const { return _idleList; }

private:
    std::vector<std::shared_ptr<AttackShutterInfo>> _idleList;
};
