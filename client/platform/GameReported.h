#pragma once
// Reports of the start-up funnel and of channel events. Sending arrives with the
// reporting work; positions are recorded so the start-up order can be checked.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AutoUpdateVo;

class GameReported {
public:
    /// Posts the start-up funnel report of a position (1000 to 3600).
    static void loginReportedData(int32_t pos);
    static std::vector<int32_t>& reported();
    /// Sends the channel "Activation" report (recorded: the number of calls).
    static void uploadChannelActivationPost();
    static int32_t& channelActivationPosts();
    /// The channel "ResDownload" report (recorded).
    static void uploadChannelResDownloadPost(int32_t status, int64_t updateSize, int64_t startVersion,
                                             int64_t endVersion, int64_t downTime, int64_t downSize, int32_t resType);
    /// The channel "ResDownloadFailed" report (recorded: paths and error texts).
    static void uploadChannelResDownloadFailedPost(const std::vector<std::shared_ptr<AutoUpdateVo>>& errorList,
                                                   int32_t resType);
    struct ResDownload {
        int32_t status;
        int64_t updateSize, startVersion, endVersion, downTime, downSize;
        int32_t resType;
    };
    static std::vector<ResDownload>& resDownloadPosts();
    static std::vector<std::vector<std::pair<std::string, std::string>>>& resDownloadFailedPosts();
};
