#pragma once
// Reports of the start-up funnel and of channel events. Sending arrives with the
// reporting work; positions are recorded so the start-up order can be checked.
#include <cstdint>
#include <vector>

#include "platform/GameReportedType.h"

class GameReported {
public:
    /// Posts the start-up funnel report of a position (1000 to 3600).
    static void loginReportedData(int32_t pos);
    static std::vector<int32_t>& reported();
    /// The channel activation report, once all its values are known.
    static void uploadChannelActivationPost();
};
