// The load manager's frame with 2,000 cached results and 300 waiting requests (plain frame
// and a frame with the once-a-second sweep), against the 16.7 ms frame budget; and a cache
// hit through Load against a plain hash-map lookup of the same key.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "resources/LoadManager.h"

namespace {

constexpr int kCached = 2000;
constexpr int kWaiting = 300;

struct Sink : engine::LifetimeOwner {
    int64_t hits = 0;
    void done(LoadRequest*, const std::any&) { ++hits; }
};

/// A loader with kCached results (read from a temporary app package) and kWaiting requests
/// that cannot start (all limits 0).
struct World {
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
    std::filesystem::path dir;
    Sink sink;

    World() {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
        dir = std::filesystem::temp_directory_path() / "bench-loader";
        std::filesystem::create_directories(dir / "muResources" / "c");
        for (int i = 0; i < kCached; ++i) std::ofstream(dir / "muResources" / "c" / (std::to_string(i) + ".bin")) << i;
        engine::Application::setStreamingAssetsPath(dir.string());
        player = std::make_unique<engine::Player>(clock);
        auto* lm = LoadManager::getInstance();
        lm->SetLoadingLimit(kCached, 10, 1, 5, 3, 3);
        for (int i = 0; i < kCached; ++i)
            lm->Load(LoadFileType::BINARY, url(i), nullptr, std::any(), 50, nullptr, nullptr, 1e9f, false, false, 3);
        for (int f = 0; f < 20 && lm->cacheSize() < static_cast<size_t>(kCached); ++f) {
            player->runFrame();
            lm->OnFrame(0);
        }
        lm->SetLoadingLimit(0, 0, 0, 0, 0, 0);
        for (int i = 0; i < kWaiting; ++i)
            lm->Load(LoadFileType::BINARY, "/w/" + std::to_string(i), nullptr, std::any(), i % 7, nullptr, nullptr, 60,
                     false, false, 3);
    }
    ~World() {
        player.reset();
        engine::Singletons::destroyAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static std::string url(int i) { return "/c/" + std::to_string(i) + ".bin"; }
};

void BM_LoaderFrame(benchmark::State& state) {
    World w;
    auto* lm = LoadManager::getInstance();
    if (lm->cacheSize() != static_cast<size_t>(kCached)) state.SkipWithError("cache not filled");
    for (auto _ : state) lm->OnFrame(0);
}
BENCHMARK(BM_LoaderFrame)->Unit(benchmark::kMicrosecond);

void BM_LoaderFrameWithSweep(benchmark::State& state) {
    World w;
    auto* lm = LoadManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        w.clock.advance(1.01);
        state.ResumeTiming();
        lm->OnFrame(0);
    }
}
BENCHMARK(BM_LoaderFrameWithSweep)->Unit(benchmark::kMicrosecond);

void BM_CacheHitThroughLoad(benchmark::State& state) {
    World w;
    auto* lm = LoadManager::getInstance();
    auto cb = DownCompleteDelegate::bind<&Sink::done>(&w.sink);
    const std::string key = World::url(1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(lm->Load(LoadFileType::BINARY, key, cb, std::any(), 50, nullptr, nullptr, 60, false,
                                          false, 3));
    if (w.sink.hits == 0) state.SkipWithError("no cache hit");
}
BENCHMARK(BM_CacheHitThroughLoad);

void BM_PlainHashMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<int>> map;
    for (int i = 0; i < kCached; ++i) map[World::url(i)] = std::make_shared<int>(i);
    const std::string key = World::url(1234);
    for (auto _ : state) benchmark::DoNotOptimize(map.find(key));
}
BENCHMARK(BM_PlainHashMapLookup);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    reporter.printRatio("cache hit through Load vs hash-map lookup", "BM_CacheHitThroughLoad", "BM_PlainHashMapLookup");
    std::printf("frame budget: 16.7 ms; see BM_LoaderFrame and BM_LoaderFrameWithSweep above\n");
    benchmark::Shutdown();
    return 0;
}
