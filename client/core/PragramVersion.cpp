#include "core/PragramVersion.h"

#include "engine/Singletons.h"

namespace {
struct VersionState {
    int64_t program = 20240821001LL;
    std::string show = "1.0.0.240821001";
    int64_t showNum = 100240821001LL;
};
VersionState& st() { return engine::Singletons::get<VersionState>(); }
}  // namespace

int64_t& PragramVersion::PROGRAM_VERSION() { return st().program; }
std::string& PragramVersion::SHOW_VERSION() { return st().show; }
int64_t& PragramVersion::SHOW_VERSION_NUM() { return st().showNum; }
