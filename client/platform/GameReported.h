#pragma once
// Reports of the start-up funnel and of channel events. Sending arrives with the
// reporting work; positions are recorded so the start-up order can be checked.
#include <cstdint>
#include <vector>

class GameReported {
public:
    /// Posts the start-up funnel report of a position (1000 to 3600).
    static void loginReportedData(int32_t pos);
    static std::vector<int32_t>& reported();
    /// Sends the channel "Activation" report (recorded: the number of calls).
    static void uploadChannelActivationPost();
    static int32_t& channelActivationPosts();
};
