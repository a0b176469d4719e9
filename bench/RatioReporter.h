#pragma once
// A console reporter that remembers each benchmark's CPU time per iteration, so a program can
// print "ratio" lines comparing our code with its peer after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
                ns_[r.benchmark_name()] = r.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            }
    }
    /// Prints "ratio <label>: ours/peer" when both benchmarks ran.
    void printRatio(const std::string& label, const std::string& ours, const std::string& peer) const {
        auto a = times_.find(ours);
        auto b = times_.find(peer);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("ratio %s: %.3f (%s / %s)\n", label.c_str(), a->second / b->second, ours.c_str(), peer.c_str());
    }

    /// Prints "frame share <name>: P% of 16.7 ms" when the benchmark ran.
    void printShare(const std::string& name, int decimals = 1) const {
        auto it = ns_.find(name);
        if (it == ns_.end()) return;
        std::printf("frame share %s: %.*f%% of 16.7 ms (%.0f ns)\n", name.c_str(), decimals,
                    100.0 * it->second / kFrameNs, it->second);
    }

    static constexpr double kFrameNs = 16.7e6;

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> ns_;  // CPU time per iteration in nanoseconds
};

/// One comparison: our benchmark and its peer, both run with each argument.
struct SideBySide {
    std::string label;  // the ratio line's label, "<label>=<argument>"
    std::string ours;
    void (*oursFn)(benchmark::State&);
    std::string peer;
    void (*peerFn)(benchmark::State&);
    std::vector<int64_t> args;
};

/// Registers every pair side by side per argument (so clock drift touches both alike), runs
/// them and prints one ratio line per pair and argument; the return value of main.
inline int runSideBySide(int argc, char** argv, const std::vector<SideBySide>& pairs,
                         benchmark::TimeUnit unit = benchmark::kNanosecond) {
    for (const auto& p : pairs) {
        for (int64_t a : p.args) {
            benchmark::RegisterBenchmark(p.ours.c_str(), p.oursFn)->Arg(a)->Unit(unit);
            benchmark::RegisterBenchmark(p.peer.c_str(), p.peerFn)->Arg(a)->Unit(unit);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& p : pairs) {
        for (int64_t a : p.args) {
            const std::string arg = std::string("/").append(std::to_string(a));
            reporter.printRatio(p.label + "=" + std::to_string(a), p.ours + arg, p.peer + arg);
        }
    }
    benchmark::Shutdown();
    return 0;
}
