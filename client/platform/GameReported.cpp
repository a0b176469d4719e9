#include "platform/GameReported.h"

#include "engine/Singletons.h"
#include "update/AutoUpdateVo.h"

namespace {
struct ReportState {
    std::vector<int32_t> positions;
    int32_t activationPosts = 0;
    std::vector<GameReported::ResDownload> resDownloads;
    std::vector<std::vector<std::pair<std::string, std::string>>> resDownloadFailed;
};
ReportState& reports() { return engine::Singletons::get<ReportState>(); }
}  // namespace

std::vector<int32_t>& GameReported::reported() { return engine::Singletons::get<ReportState>().positions; }

void GameReported::loginReportedData(int32_t pos) { reported().push_back(pos); }

void GameReported::uploadChannelActivationPost() { ++channelActivationPosts(); }
int32_t& GameReported::channelActivationPosts() { return engine::Singletons::get<ReportState>().activationPosts; }

void GameReported::uploadChannelResDownloadPost(int32_t status, int64_t updateSize, int64_t startVersion,
                                                int64_t endVersion, int64_t downTime, int64_t downSize,
                                                int32_t resType) {
    resDownloadPosts().push_back({status, updateSize, startVersion, endVersion, downTime, downSize, resType});
}

void GameReported::uploadChannelResDownloadFailedPost(const std::vector<std::shared_ptr<AutoUpdateVo>>& errorList,
                                                      int32_t /*resType*/) {
    if (errorList.empty()) return;
    std::vector<std::pair<std::string, std::string>> records;
    for (const auto& vo : errorList)
        if (vo) records.emplace_back(vo->path(), vo->errMsg.value_or(std::string()));
    resDownloadFailedPosts().push_back(std::move(records));
}

std::vector<GameReported::ResDownload>& GameReported::resDownloadPosts() { return reports().resDownloads; }
std::vector<std::vector<std::pair<std::string, std::string>>>& GameReported::resDownloadFailedPosts() {
    return reports().resDownloadFailed;
}
