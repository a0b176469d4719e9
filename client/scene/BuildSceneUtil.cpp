/*
 * Counts buildScene calls in a singleton record; buildCount returns a reference, so callers can
 * also change it.
 */
#include "scene/BuildSceneUtil.h"

#include "engine/Singletons.h"

namespace {
struct BuildState {
    int32_t count = 0;
};
}  // namespace

void BuildSceneUtil::buildScene() { ++buildCount(); }
int32_t& BuildSceneUtil::buildCount() { return engine::Singletons::get<BuildState>().count; }
