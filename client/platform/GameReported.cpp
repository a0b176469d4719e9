#include "platform/GameReported.h"

#include "engine/Singletons.h"

namespace {
struct ReportState {
    std::vector<int32_t> positions;
};
}  // namespace

std::vector<int32_t>& GameReported::reported() { return engine::Singletons::get<ReportState>().positions; }

void GameReported::loginReportedData(int32_t pos) { reported().push_back(pos); }

void GameReported::uploadChannelActivationPost() {}
