// The path search's open list: 10,000 cells put into the heap and popped again, cheapest
// path cost (f + h) first, beside std::priority_queue over the same cells and costs (peer).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "core/Heap.h"

namespace {

constexpr int kCells = 10000;

std::vector<Cell> makeCells() {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int32_t> cost(0, 5000);
    std::vector<Cell> cells(kCells);
    for (int32_t i = 0; i < kCells; ++i) {
        cells[static_cast<size_t>(i)].index = i;
        cells[static_cast<size_t>(i)].f = cost(rng);
        cells[static_cast<size_t>(i)].h = cost(rng);
    }
    return cells;
}

// The mesh's compare: the cell with the smaller f + h ranks above.
int32_t compareCells(const Cell* a, const Cell* b) { return (b->f + b->h) - (a->f + a->h); }

void BM_HeapPutPop(benchmark::State& state) {
    std::vector<Cell> cells = makeCells();
    Heap heap(kCells, compareCells);
    for (auto _ : state) {
        for (auto& c : cells) heap.put(&c);
        int64_t sum = 0;
        while (Cell* c = heap.pop()) sum += c->index;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PriorityQueuePutPop(benchmark::State& state) {
    std::vector<Cell> cells = makeCells();
    auto later = [](const Cell* a, const Cell* b) { return a->f + a->h > b->f + b->h; };
    std::priority_queue<Cell*, std::vector<Cell*>, decltype(later)> queue(later);
    for (auto _ : state) {
        for (auto& c : cells) queue.push(&c);
        int64_t sum = 0;
        while (!queue.empty()) {
            sum += queue.top()->index;
            queue.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return runSideBySide(argc, argv,
                         {{"heap put/pop, 10000 cells", "BM_HeapPutPop", BM_HeapPutPop, "BM_PriorityQueuePutPop",
                           BM_PriorityQueuePutPop, {kCells}}},
                         benchmark::kMicrosecond);
}
