#pragma once
// The record of an effect model hung on an actor, over its attachment row. Records cycle
// through one idle list of at most 10 (the last returned is reused first); a record given
// back twice joins it once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Quaternion.h"

class PlayerHangerItem;

class PlayerEffectData {
public:
    using Ptr = std::shared_ptr<PlayerEffectData>;
    static constexpr int32_t maxIdleNum = 10;

    explicit PlayerEffectData(const std::optional<std::string>& sid = std::nullopt) { setSrcId(sid); }

    static std::vector<Ptr>& idleList();
    /// The most recently returned idle record (given `sid`), else a new one.
    static Ptr createVo(const std::optional<std::string>& sid);
    /// Clears the record and keeps it idle while fewer than 10 wait; null is ignored.
    static void returnVo(const Ptr& vo);

    const std::optional<std::string>& srcId() const { return _srcId; }
    /// A different id takes the attachment row of the new id.
    void setSrcId(const std::optional<std::string>& sid);
    bool hasConfigData() const { return phi != nullptr; }
    /// Life in seconds (0 without a row).
    float leftTime();
    /// The row's plain offsets; (0, 0, 0), no rotation and (1, 1, 1) without a row.
    engine::Vector3 pos();
    engine::Quaternion rot();
    engine::Vector3 sca();

    int32_t type = 0;
    bool isUI = false;
    std::shared_ptr<PlayerHangerItem> phi;

private:
    std::optional<std::string> _srcId;
};
