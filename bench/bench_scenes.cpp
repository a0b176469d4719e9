// The scene registry's per-frame pass with 50 registered loaders, each used by one opened
// scene (so none expires), as a share of the 16.7 ms frame. A loader at rest does no loading
// step in the pass; the figure is the pass's own walk over the registry. A second figure
// adds 10 loaders that no scene uses, counting down to their expiry.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "RatioReporter.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/SceneController.h"

namespace {

constexpr int kLoaders = 50;

/// Registers `used` loaders with one scene each and `idle` loaders without a scene.
void registry(int used, int idle) {
    auto* mgr = Scene3DManager::instance();
    for (int i = 0; i < used + idle; ++i) {
        const std::string id = "res" + std::to_string(i);
        auto loader = std::make_shared<SceneBaseCreater>(id);
        mgr->scenesDic[id] = loader;
        mgr->sceneResIdsList.push_back(id);
        if (i >= used) continue;
        auto sc = std::make_shared<SceneController>(5000 + i, 0);
        sc->setCreater(loader);
        mgr->sceneControllersDic[5000 + i][0] = sc;
        mgr->scenesResControllersDic[id].push_back(sc);
    }
}

void framePass(benchmark::State& state, int idle) {
    engine::Singletons::destroyAll();
    engine::ManualClock clock;
    engine::Player player(clock);
    registry(kLoaders, idle);
    auto* mgr = Scene3DManager::instance();
    for (auto _ : state) mgr->onFrame();
    if (mgr->sceneResIdsList.size() != static_cast<size_t>(kLoaders + idle))
        state.SkipWithError("a loader in use expired");
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}
void BM_FramePass50(benchmark::State& s) { framePass(s, 0); }
void BM_FramePass50Plus10Idle(benchmark::State& s) { framePass(s, 10); }

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_FramePass50", BM_FramePass50);
    benchmark::RegisterBenchmark("BM_FramePass50Plus10Idle", BM_FramePass50Plus10Idle);
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    reporter.printShare("BM_FramePass50", 4);
    reporter.printShare("BM_FramePass50Plus10Idle", 4);
    return 0;
}
