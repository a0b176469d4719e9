#include "update/AutoUpdateHotfix.h"

#include "engine/Singletons.h"

namespace {
struct HotfixSettings {
    int32_t saveInterval = 20;
    int32_t maxDownloadNum = 50;
};
HotfixSettings& settings() { return engine::Singletons::get<HotfixSettings>(); }
}  // namespace

int32_t& AutoUpdateHotfix::SAVE_INTERVAL() { return settings().saveInterval; }
int32_t& AutoUpdateHotfix::MAX_DOWNLOAD_NUM() { return settings().maxDownloadNum; }
