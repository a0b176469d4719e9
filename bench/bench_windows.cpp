// The window manager's re-sort of 40 shown windows over six layers, as a share of the 16.7 ms
// frame: each run first moves the oldest request to the newest place (as an open of a shown
// window does), so the order, depths and sibling places change every time. Beside it, a plain
// loop over 40 records does the same: a stable sort by layer and request place and the depth
// numbering, with no windows behind it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "core/MsgUtil.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "ui/windows/Window.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"

namespace {

constexpr int kWindows = 40;
constexpr int32_t kLayers[] = {500, 1500, 2500, 4500, 5500, 6500};

template <int32_t Layer>
class LayerWin : public Window {
public:
    LayerWin() { _layer = Layer; }
};

template <size_t... I>
void registerLayers(WindowMananger* m, const std::string& name, size_t which, std::index_sequence<I...>) {
    ((which == I ? (m->addWindow<LayerWin<kLayers[I]>>(name), 0) : 0), ...);
}

void BM_WindowResort40(benchmark::State& state) {
    engine::Singletons::destroyAll();
    engine::ManualClock clock;
    engine::Player player(clock);
    WindowMananger::init();
    auto* m = WindowMananger::getInstance();
    constexpr size_t kinds = std::size(kLayers);
    for (int i = 0; i < kWindows; ++i) {
        const std::string name = "win" + std::to_string(i);
        registerLayers(m, name, static_cast<size_t>(i * 7) % kinds, std::make_index_sequence<kinds>());
        MsgUtil::callFunc("WIN_SHOW_HIDE", WinParam::createWinParam(name, WinParam::ACTION_OPEN, {}));
    }
    if (m->showWinsDic.size() != static_cast<size_t>(kWindows)) state.SkipWithError("not every window opened");
    for (auto _ : state) {
        std::rotate(m->winNameList.begin(), m->winNameList.begin() + 1, m->winNameList.end());
        m->resortLayer();
    }
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

struct Rec {
    int32_t layer;
    int32_t childIndex;
    int32_t depth;
    int32_t order;
};

void BM_PlainResort40(benchmark::State& state) {
    std::vector<int32_t> requestOrder(kWindows);
    std::vector<Rec> recs(kWindows);
    for (int i = 0; i < kWindows; ++i) {
        requestOrder[static_cast<size_t>(i)] = i;
        recs[static_cast<size_t>(i)] = {kLayers[static_cast<size_t>(i * 7) % std::size(kLayers)], i, 0, 0};
    }
    std::vector<Rec*> sorted;
    for (auto& r : recs) sorted.push_back(&r);
    for (auto _ : state) {
        std::rotate(requestOrder.begin(), requestOrder.begin() + 1, requestOrder.end());
        for (size_t i = 0; i < requestOrder.size(); ++i) recs[static_cast<size_t>(requestOrder[i])].childIndex = static_cast<int32_t>(i);
        std::stable_sort(sorted.begin(), sorted.end(), [](const Rec* a, const Rec* b) {
            return a->layer < b->layer || (a->layer == b->layer && a->childIndex < b->childIndex);
        });
        int32_t prev = -1, b = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (sorted[i]->layer != prev) b = 0;
            prev = sorted[i]->layer;
            sorted[i]->depth = sorted[i]->layer + 50 * b++;
            sorted[i]->order = static_cast<int32_t>(i);
        }
        benchmark::DoNotOptimize(sorted.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_WindowResort40", BM_WindowResort40);
    benchmark::RegisterBenchmark("BM_PlainResort40", BM_PlainResort40);
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    reporter.printShare("BM_WindowResort40", 3);
    reporter.printRatio("window re-sort of 40", "BM_WindowResort40", "BM_PlainResort40");
    benchmark::Shutdown();
    return 0;
}
