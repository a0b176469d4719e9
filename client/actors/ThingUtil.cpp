#include "actors/ThingUtil.h"

#include "engine/Singletons.h"

namespace {
std::string pair(int32_t sceneId, int64_t fightId) {
    return std::to_string(sceneId) + "," + std::to_string(fightId);
}
}  // namespace

ThingUtil* ThingUtil::instance() { return &engine::Singletons::get<ThingUtil>(); }

bool ThingUtil::showScenePlayer(int32_t sceneId, int64_t fightId) {
    calls.push_back("showScenePlayer(" + pair(sceneId, fightId) + ")");
    return false;
}
void ThingUtil::hideScenePlayer(int32_t sceneId, int64_t fightId) {
    calls.push_back("hideScenePlayer(" + pair(sceneId, fightId) + ")");
}
void ThingUtil::removeAll(int32_t sceneId, int64_t fightId, int32_t removeType) {
    calls.push_back("removeAll(" + pair(sceneId, fightId) + "," + std::to_string(removeType) + ")");
}
void ThingUtil::initSceneSound(int32_t sceneId) { calls.push_back("initSceneSound(" + std::to_string(sceneId) + ")"); }
void ThingUtil::addHexagonMapGrid(const std::shared_ptr<HexagonMapGridData>& data) {
    calls.push_back("addHexagonMapGrid");
    grids.push_back(data);
}
void ThingUtil::updateNameState(int32_t sceneId, int64_t fightId) {
    instance()->calls.push_back("updateNameState(" + pair(sceneId, fightId) + ")");
}

namespace {
struct ShadowChecks {
    int count = 0;
};
}  // namespace

int& ThingUtil::shadowChecks() { return engine::Singletons::get<ShadowChecks>().count; }

void ThingUtil::checkThingShadowState() { ++shadowChecks(); }

std::shared_ptr<ThingPlayer> ThingUtil::getThingById(int32_t sceneId, int64_t fightId, int64_t id) {
    calls.push_back("getThingById(" + pair(sceneId, fightId) + "," + std::to_string(id) + ")");
    return nullptr;
}
void ThingUtil::updateHeadBoard(int32_t sceneId, int64_t fightId) {
    instance()->calls.push_back("updateHeadBoard(" + pair(sceneId, fightId) + ")");
}
void ThingUtil::updateFaceTitle(int32_t sceneId, int64_t fightId) {
    instance()->calls.push_back("updateFaceTitle(" + pair(sceneId, fightId) + ")");
}
