// Posting on the event bus against a plain map of std::function lists, with 0, 1, 4 and 16
// listeners under the posted name and 32 other names in the table.
// Per listener the bus does more than the peer, as its rules ask: it skips entries marked
// removed, never calls a listener whose owner is gone, and follows a list that a listener grows
// or compacts during the post. The owner check costs what the peer's own empty-function check
// costs (a delegate always has a life flag to read), and the indirect call through the
// delegate's stub matches the peer's through its invoker. What remains is the removed mark and
// the list's change count, read before and after every call: two compares per listener that
// the rules keep. The second row prices them alone: the peer's own pass with those checks
// added ("checked peer") against the plain peer. The bus also contains a listener that raises
// (logged, the pass goes on); that is one try around the whole pass, which costs nothing while
// no listener raises, so it is not measured apart.
#include <benchmark/benchmark.h>

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "core/MsgUtil.h"
#include "engine/Singletons.h"

namespace {

const std::string kPosted = "Resource_Config_Init";
constexpr int kOtherNames = 32;

struct Sink : engine::LifetimeOwner {
    int64_t hits = 0;
    void onEvent(const std::any& a) { hits += a.has_value() ? 1 : 0; }
};

using PeerBus = std::unordered_map<std::string, std::vector<std::function<void(const std::any&)>>>;

void peerPost(PeerBus& bus, const std::string& name, const std::any& arg) {
    auto it = bus.find(name);
    if (it == bus.end()) return;
    for (auto& f : it->second) f(arg);
}

void BM_BusPost(benchmark::State& state) {
    engine::Singletons::destroyAll();
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<size_t>(n + kOtherNames));
    for (int i = 0; i < kOtherNames; ++i)
        MsgUtil::addEventListener("OTHER_" + std::to_string(i), funcDelegate::bind<&Sink::onEvent>(&sinks[static_cast<size_t>(n + i)]));
    for (int i = 0; i < n; ++i) MsgUtil::addEventListener(kPosted, funcDelegate::bind<&Sink::onEvent>(&sinks[static_cast<size_t>(i)]));
    const std::any arg(7);
    for (auto _ : state) {
        MsgUtil::callFunc(kPosted, arg);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.data());
    engine::Singletons::destroyAll();
}

// The peer's pass with what the bus's rules add per listener and nothing else: the removed
// mark, the owner's life flag read before the call, and the check after it that the listener
// left the list as it was. Side by side with the plain peer it prices those rules alone.
struct CheckedEntry {
    bool removed = false;
    const bool* alive = nullptr;
    std::function<void(const std::any&)> fn;
};
using CheckedBus = std::unordered_map<std::string, std::vector<CheckedEntry>>;

void checkedPost(CheckedBus& bus, const std::string& name, const std::any& arg, const uint64_t& changes) {
    auto it = bus.find(name);
    if (it == bus.end()) return;
    const uint64_t seen = changes;
    for (auto& e : it->second) {
        if (e.removed || !*e.alive) continue;
        e.fn(arg);
        if (changes != seen) return;
    }
}

void BM_CheckedPeerPost(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<size_t>(n + kOtherNames));
    const bool alive = true;
    uint64_t changes = 0;
    CheckedBus bus;
    for (int i = 0; i < kOtherNames; ++i) {
        Sink* s = &sinks[static_cast<size_t>(n + i)];
        bus["OTHER_" + std::to_string(i)].push_back({false, &alive, [s](const std::any& a) { s->onEvent(a); }});
    }
    for (int i = 0; i < n; ++i) {
        Sink* s = &sinks[static_cast<size_t>(i)];
        bus[kPosted].push_back({false, &alive, [s](const std::any& a) { s->onEvent(a); }});
    }
    benchmark::DoNotOptimize(changes);
    const std::any arg(7);
    for (auto _ : state) {
        checkedPost(bus, kPosted, arg, changes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.data());
}

void BM_PeerPost(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<size_t>(n + kOtherNames));
    PeerBus bus;
    for (int i = 0; i < kOtherNames; ++i) {
        Sink* s = &sinks[static_cast<size_t>(n + i)];
        bus["OTHER_" + std::to_string(i)].push_back([s](const std::any& a) { s->onEvent(a); });
    }
    for (int i = 0; i < n; ++i) {
        Sink* s = &sinks[static_cast<size_t>(i)];
        bus[kPosted].push_back([s](const std::any& a) { s->onEvent(a); });
    }
    const std::any arg(7);
    for (auto _ : state) {
        peerPost(bus, kPosted, arg);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.data());
}

}  // namespace

int main(int argc, char** argv) {
    return runSideBySide(argc, argv,
                         {{"bus/peer listeners", "BM_BusPost", BM_BusPost, "BM_PeerPost", BM_PeerPost, {0, 1, 4, 16}},
                          {"checked peer/peer listeners", "BM_CheckedPeerPost", BM_CheckedPeerPost, "BM_PeerPost",
                           BM_PeerPost, {16}}});
}
