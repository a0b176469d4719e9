// The path search's open list: 10,000 cells put into the heap and popped again, cheapest
// path cost (f + h) first, beside std::priority_queue over the same cells and costs (peer).
// And the component collector: every box collider of a 5,000-object tree (ten children per
// object), beside a plain recursive walk over the same tree (peer).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "core/Heap.h"
#include "core/Utils.h"
#include "engine/BoxCollider.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"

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

constexpr int kObjects = 5000;

/// A tree of `kObjects` objects, ten children per object, breadth first; each has a box.
std::shared_ptr<engine::SceneObject> makeTree() {
    auto root = engine::SceneObject::create("root");
    root->addComponent<engine::BoxCollider>();
    std::vector<engine::SceneObject*> level{root.get()};
    int made = 1;
    while (made < kObjects) {
        std::vector<engine::SceneObject*> next;
        for (auto* parent : level)
            for (int i = 0; i < 10 && made < kObjects; ++i, ++made) {
                auto child = engine::SceneObject::create("n", parent);
                child->addComponent<engine::BoxCollider>();
                next.push_back(child.get());
            }
        level = std::move(next);
    }
    return root;
}

void walk(const engine::SceneObject* obj, std::vector<std::shared_ptr<engine::BoxCollider>>& out) {
    for (const auto& c : obj->components())
        if (auto box = std::dynamic_pointer_cast<engine::BoxCollider>(c)) {
            out.push_back(std::move(box));
            break;
        }
    for (const auto& child : obj->children()) walk(child.get(), out);
}

void BM_GetComponentsInChildren(benchmark::State& state) {
    auto root = makeTree();
    for (auto _ : state) {
        auto boxes = Utils::GetComponentsInChildren<engine::BoxCollider>(root);
        benchmark::DoNotOptimize(boxes.data());
    }
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

void BM_RecursiveWalk(benchmark::State& state) {
    auto root = makeTree();
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::BoxCollider>> boxes;
        walk(root.get(), boxes);
        benchmark::DoNotOptimize(boxes.data());
    }
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

}  // namespace

int main(int argc, char** argv) {
    return runSideBySide(argc, argv,
                         {{"heap put/pop, 10000 cells", "BM_HeapPutPop", BM_HeapPutPop, "BM_PriorityQueuePutPop",
                           BM_PriorityQueuePutPop, {kCells}},
                          {"GetComponentsInChildren, 5000 objects", "BM_GetComponentsInChildren",
                           BM_GetComponentsInChildren, "BM_RecursiveWalk", BM_RecursiveWalk, {kObjects}}},
                         benchmark::kMicrosecond);
}
