#pragma once
// A console reporter that remembers each benchmark's CPU time per iteration, so a program can
// print "ratio" lines comparing our code with its peer after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    /// Prints "ratio <label>: ours/peer" when both benchmarks ran.
    void printRatio(const std::string& label, const std::string& ours, const std::string& peer) const {
        auto a = times_.find(ours);
        auto b = times_.find(peer);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("ratio %s: %.3f (%s / %s)\n", label.c_str(), a->second / b->second, ours.c_str(), peer.c_str());
    }

private:
    std::map<std::string, double> times_;
};
