// One frame of the Player with 1,000, 5,000 and 20,000 idle behaviours (each overrides only
// update, which counts) against a flat vector of the same behaviours whose update is called
// through the virtual function, in the same program.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"

namespace {

// Behaviours per scene object, under a few roots, as a widget tree would hold them.
constexpr int kPerObject = 2;
constexpr int kObjectsPerRoot = 100;

class Idle : public engine::Behaviour {
    ENGINE_COMPONENT(Idle)
public:
    void update() override { ++ticks; }
    int64_t ticks = 0;
};

struct Scene {
    std::vector<std::shared_ptr<Idle>> behaviours;

    explicit Scene(int n) {
        std::shared_ptr<engine::SceneObject> root;
        std::shared_ptr<engine::SceneObject> obj;
        for (int i = 0; i < n; ++i) {
            if (i % (kPerObject * kObjectsPerRoot) == 0) root = engine::SceneObject::create("root");
            if (i % kPerObject == 0) obj = engine::SceneObject::create("widget", root.get());
            behaviours.push_back(obj->addComponent<Idle>());
        }
    }
};

void BM_PlayerFrame(benchmark::State& state) {
    engine::Singletons::destroyAll();
    engine::ManualClock clock;
    engine::Player player(clock);
    player.setAdvanceClockPerFrame(true);
    Scene scene(static_cast<int>(state.range(0)));
    player.runFrame();  // starts them
    for (auto _ : state) player.runFrame();
    benchmark::DoNotOptimize(scene.behaviours.front()->ticks);
    engine::Singletons::destroyAll();
}

void BM_FlatVirtualLoop(benchmark::State& state) {
    engine::Singletons::destroyAll();
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<engine::Behaviour*> flat;
    for (auto& b : scene.behaviours) flat.push_back(b.get());
    for (auto _ : state) {
        for (engine::Behaviour* b : flat) b->update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.behaviours.front()->ticks);
    engine::Singletons::destroyAll();
}

}  // namespace

int main(int argc, char** argv) {
    return runSideBySide(argc, argv,
                         {{"frame/flat behaviours", "BM_PlayerFrame", BM_PlayerFrame, "BM_FlatVirtualLoop",
                           BM_FlatVirtualLoop, {1000, 5000, 20000}}},
                         benchmark::kMicrosecond);
}
