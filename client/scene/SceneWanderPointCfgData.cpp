#include "scene/SceneWanderPointCfgData.h"

#include "engine/Singletons.h"

namespace {
struct Lookups {
    std::vector<int64_t> ids;
};
}  // namespace

std::vector<int64_t>& SceneWanderPointCfgData::lookups() { return engine::Singletons::get<Lookups>().ids; }

std::shared_ptr<SceneWanderPointCfgData> SceneWanderPointCfgData::getCfgDataById(int64_t id) {
    lookups().push_back(id);
    return Cache::lookup(id, id < 1, ViewGate::SecondPhase, configStr);
}
