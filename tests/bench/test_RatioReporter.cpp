// The benchmark programs' ratio reporter: medians over the repetitions, repetitions paired
// by pass, and the driver that runs ours and its peer alternately when repetitions are asked
// for.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "RatioReporter.h"

namespace {

using Run = benchmark::BenchmarkReporter::Run;

/// One repetition of `name` at `cpuNs` nanoseconds of CPU time per iteration and `wallFactor`
/// times that on the wall clock.
Run iteration(const std::string& name, double cpuNs, double wallFactor, bool error = false) {
    // The run gets just the fields set here: time accumulated over 1000 iterations, in seconds. At
    // cpuNs = 10 the total is 1e-5 s, which is 10 ns per iteration again once divided by the
    // iteration count.
    Run r;
    r.run_name.function_name = name;
    r.family_index = 0;
    r.per_family_instance_index = 0;
    r.repetition_index = 0;
    r.repetitions = 1;
    r.statistics = nullptr;
    r.time_unit = benchmark::kNanosecond;
    r.iterations = 1000;
    r.cpu_accumulated_time = cpuNs * 1e-9 * 1000;
    r.real_accumulated_time = r.cpu_accumulated_time * wallFactor;
    r.error_occurred = error;
    return r;
}

// Builds the kind of row the library reports for its own median. The iteration count of such a row
// is the number of repetitions, so the time is scaled by the same number: 30 ns over 5 repetitions
// is stored as 150 ns and divides back to 30 ns.
Run medianRow(const std::string& name, double cpuNs, int repetitions) {
    Run r = iteration(name, cpuNs, 1);
    r.run_type = Run::RT_Aggregate;
    r.aggregate_name = "median";
    r.iterations = repetitions;
    r.cpu_accumulated_time = cpuNs * 1e-9 * repetitions;
    r.real_accumulated_time = r.cpu_accumulated_time;
    return r;
}

// A reporter whose console and error output land in strings, so that tests can search the printed
// rows. The streams are handed over in the constructor body, after the members have been built.
class QuietReporter : public RatioReporter {
public:
    QuietReporter() {
        SetOutputStream(&out);
        SetErrorStream(&err);
    }
    std::ostringstream out, err;
};

// The value is the ratio of the two medians, while low and high come from dividing repetition k of
// ours by repetition k of the peer. In the odd case the medians are 20 and 10, giving 2.0, and the
// pairs give 10/10, 30/10 and 20/40, hence 0.5 to 3.0. In the even case the median of ours is the
// mean of the middle two, (20 + 30) / 2 = 25, over 10. A single repetition has no spread text.
TEST(RatioReporter, MediansOverMediansWithTheRangeOfThePairedRepetitions) {
    struct Case {
        const char* what;
        std::vector<double> ours, peer;
        double value, low, high;
        const char* spread;
    };
    const Case cases[] = {
        {"one run", {10}, {5}, 2.0, 2.0, 2.0, ""},
        // The last repetitions alone give 0.5.
        {"odd count", {10, 30, 20}, {10, 10, 40}, 2.0, 0.5, 3.0, "median of 3, per repetition 0.500-3.000"},
        {"even count", {10, 20, 40, 30}, {10, 10, 10, 10}, 2.5, 1.0, 4.0, "median of 4, per repetition 1.000-4.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuietReporter rep;
        for (size_t k = 0; k < c.ours.size(); ++k) {  // one pass each, as the driver runs them
            rep.ReportRuns({iteration("ours", c.ours[k], 3)});
            rep.ReportRuns({iteration("peer", c.peer[k], 1)});
        }
        const auto cpu = rep.ratio("ours", "peer");
        ASSERT_TRUE(cpu);
        EXPECT_DOUBLE_EQ(cpu->value, c.value);
        EXPECT_DOUBLE_EQ(cpu->low, c.low);
        EXPECT_DOUBLE_EQ(cpu->high, c.high);
        EXPECT_EQ(cpu->spread(), c.spread);
        // Ours spends three times its CPU time on the wall clock, the peer none more.
        const auto wall = rep.ratio("ours", "peer", RatioReporter::Clock::Wall);
        ASSERT_TRUE(wall);
        EXPECT_DOUBLE_EQ(wall->value, 3 * c.value);
        EXPECT_DOUBLE_EQ(wall->high, 3 * c.high);
        // Inverting swaps the ends of the range: 0.5 to 3.0 becomes 1/3 to 2, so the new low is
        // the reciprocal of the old high.
        const auto inverse = cpu->inverse();
        EXPECT_DOUBLE_EQ(inverse.value, 1 / c.value);
        EXPECT_DOUBLE_EQ(inverse.low, 1 / c.high);
    }
}

// A failed repetition gives no time but still takes up its pass. The median of ours is over {10,
// 30}, that of the peer over {10, 20, 10}, and the range uses just the passes where both sides
// succeeded. Pairing by position among the successes would set 30 against 20 and give a high of
// 1.5.
TEST(RatioReporter, AnErroredRepetitionKeepsThePairingOfTheOthers) {
    QuietReporter rep;
    const double ours[] = {10, 0, 30};
    const double peer[] = {10, 20, 10};
    for (int k = 0; k < 3; ++k) {
        rep.ReportRuns({iteration("ours", ours[k], 1, k == 1)});
        rep.ReportRuns({iteration("peer", peer[k], 1)});
    }
    const auto r = rep.ratio("ours", "peer");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value, 20.0 / 10.0);
    EXPECT_EQ(r->paired, 2u);
    EXPECT_DOUBLE_EQ(r->low, 1.0);   // the first passes
    EXPECT_DOUBLE_EQ(r->high, 3.0);  // the third passes, not the third of ours over the second of the peer
    EXPECT_EQ(r->spread(), "medians of 2 and 3, per repetition 1.000-3.000");
}

// The ratio is empty rather than infinite or zero when a side was not reported, has a time of
// zero, whether above or below the line, or has no repetition that succeeded.
TEST(RatioReporter, NoRatioWithoutBothSidesOrWithAZeroTime) {
    QuietReporter rep;
    rep.ReportRuns({iteration("ours", 10, 1)});
    rep.ReportRuns({iteration("zero", 0, 1)});
    rep.ReportRuns({iteration("failed", 10, 1, true)});
    EXPECT_FALSE(rep.ratio("ours", "missing"));
    EXPECT_FALSE(rep.ratio("ours", "zero"));
    EXPECT_FALSE(rep.ratio("zero", "ours"));
    EXPECT_FALSE(rep.ratio("ours", "failed"));
}

TEST(RatioReporter, TheLibraryMedianStandsForRepetitionsReportedAsAggregatesOnly) {
    QuietReporter rep;
    rep.ReportRuns({medianRow("ours", 30, 5)});
    rep.ReportRuns({medianRow("peer", 20, 5)});
    const auto r = rep.ratio("ours", "peer");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value, 1.5);
    // Medians are in seconds per iteration, whatever time unit the run is displayed in.
    EXPECT_DOUBLE_EQ(*rep.median("ours"), 30e-9);
}

// Two benchmarks that log each call of theirs, consecutive calls of one counted once.
std::vector<std::string>& callLog() {
    static std::vector<std::string> log;
    return log;
}
void logged(benchmark::State& state, const char* name) {
    // The library may call a benchmark function several times while it settles the iteration
    // count. Dropping consecutive duplicates leaves the order in which the two benchmarks took
    // turns, not the number of calls.
    if (callLog().empty() || callLog().back() != name) callLog().push_back(name);
    int x = 0;
    for (auto _ : state) benchmark::DoNotOptimize(++x);
}
void BM_DrivenOurs(benchmark::State& state) { logged(state, "ours"); }
void BM_DrivenPeer(benchmark::State& state) { logged(state, "peer"); }
// Registration order decides who goes first, so ours must stay above the peer for the expected
// orders below.
BENCHMARK(BM_DrivenOurs);
BENCHMARK(BM_DrivenPeer);

struct Driven {
    std::vector<std::string> order;
    std::string console;
    size_t oursCount = 0, peerCount = 0;
};

// Runs the two logging benchmarks through the reporter's own driver with the given extra flags.
// The defaults go in front of the caller's flags, so a later --benchmark_repetitions=3 overrides
// the 1 stated first.
Driven drive(std::vector<std::string> args) {
    callLog().clear();
    // The library keeps its flags from one Initialize to the next: each run states them.
    args.insert(args.begin(), {"test_bench", "--benchmark_filter=^BM_Driven", "--benchmark_min_time=0.000001",
                               "--benchmark_color=false",
                               "--benchmark_repetitions=1", "--benchmark_display_aggregates_only=false"});
    // The pointers lead into the strings of args, which must not be resized or reassigned from
    // here on. The closing null mirrors the argv of main and is not part of the count passed to
    // run.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    QuietReporter rep;
    EXPECT_EQ(rep.run(static_cast<int>(args.size()), argv.data()), 0);
    const auto r = rep.ratio("BM_DrivenOurs", "BM_DrivenPeer");
    EXPECT_TRUE(r);
    return {callLog(), rep.out.str(), r ? r->oursCount : 0, r ? r->peerCount : 0};
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(RatioReporterRun, RepetitionsRunOursAndThePeerAlternatelyAndPrintTheMedians) {
    const Driven d = drive({"--benchmark_repetitions=3"});
    EXPECT_EQ(d.order, (std::vector<std::string>{"ours", "peer", "ours", "peer", "ours", "peer"}));
    EXPECT_EQ(d.oursCount, 3u);
    EXPECT_EQ(d.peerCount, 3u);
    EXPECT_EQ(count(d.console, "BM_DrivenOurs_median"), 1u);
    EXPECT_EQ(count(d.console, "BM_DrivenPeer_median"), 1u);
    // The trailing space restricts the match to the plain repetition rows, since aggregate rows
    // continue the name with an underscore.
    EXPECT_EQ(count(d.console, "BM_DrivenOurs "), 3u);

    const Driven hidden = drive({"--benchmark_repetitions=3", "--benchmark_display_aggregates_only=true"});
    EXPECT_EQ(count(hidden.console, "BM_DrivenOurs "), 0u);
    EXPECT_EQ(count(hidden.console, "BM_DrivenOurs_median"), 1u);
}

TEST(RatioReporterRun, AnExplicitInterleavingLeavesTheRepetitionsToTheLibrary) {
    const Driven d = drive({"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=false"});
    // The library runs all three repetitions of one benchmark before the next, and the log folds
    // them into one entry each. The counts below show that three repetitions per side still
    // reached the reporter.
    EXPECT_EQ(d.order, (std::vector<std::string>{"ours", "peer"}));
    EXPECT_EQ(d.oursCount, 3u);
    EXPECT_EQ(d.peerCount, 3u);
    EXPECT_EQ(count(d.console, "BM_DrivenOurs_median"), 1u);  // the library's own row
    EXPECT_EQ(count(d.console, "BM_DrivenOurs_mean"), 1u);
}

TEST(RatioReporterRun, WithoutRepetitionsOnePassAndOneRatio) {
    const Driven d = drive({});
    EXPECT_EQ(d.order, (std::vector<std::string>{"ours", "peer"}));
    EXPECT_EQ(d.oursCount, 1u);
    EXPECT_EQ(count(d.console, "_median"), 0u);
}

}  // namespace
