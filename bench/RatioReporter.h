#pragma once
// A console reporter that keeps every benchmark's time per iteration of each repetition, so a
// program can print "ratio" lines comparing our code with its peer after the run, and the
// driver that runs the registered benchmarks for it (RatioReporter::run).
//
// Why the driver: with --benchmark_repetitions=N the library runs every repetition of one
// benchmark before the next, so a change of the machine's load between the two blocks moves one
// side of a ratio only, and its random interleaving scatters the repetitions without pairing
// them. run() therefore makes N passes over the registered benchmarks, one repetition of each
// per pass: ours and its peer, registered next to each other, run back to back in every pass.
// A ratio is then the median of ours over the median of the peer, with the lowest and highest
// ratio of one pass beside it, and each benchmark's "_median" row is printed after the last
// pass. Giving --benchmark_enable_random_interleaving (either value) or --benchmark_out leaves
// the repetitions to the library (the file output would keep only the last pass); the ratios
// are still medians. Without repetitions there is one pass and one ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace benchratio {

/// The value of `--<name>=<value>` in argv, "" for a bare `--<name>`, nullopt when absent.
inline std::optional<std::string> flagValue(int argc, char** argv, std::string_view name) {
    std::optional<std::string> found;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.size() < name.size() + 2 || a.substr(0, 2) != "--" || a.substr(2, name.size()) != name) continue;
        const std::string_view rest = a.substr(2 + name.size());
        if (rest.empty()) found = std::string();
        else if (rest.front() == '=') found = std::string(rest.substr(1));
    }
    return found;
}

/// How the library reads a boolean flag: bare or any value but a false one means true.
inline bool flagTrue(int argc, char** argv, std::string_view name) {
    const auto v = flagValue(argc, argv, name);
    if (!v) return false;
    std::string s = *v;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s != "0" && s != "false" && s != "f" && s != "no" && s != "n" && s != "off";
}

/// --benchmark_repetitions=N as a number; 1 when absent or not a whole number the library takes.
inline int repetitionsAsked(int argc, char** argv) {
    const auto v = flagValue(argc, argv, "benchmark_repetitions");
    if (!v) return 1;
    int32_t n = 0;
    const char* end = v->data() + v->size();
    const auto [p, ec] = std::from_chars(v->data(), end, n);
    return ec == std::errc() && p == end && n > 1 ? n : 1;
}

/// The middle value, or the mean of the two middle values of an even count (as the library's
/// "_median" rows); 0 for none.
inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1) return upper;
    return (*std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid)) + upper) / 2;
}

}  // namespace benchratio

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Cpu, Wall };

    /// Our benchmark's time over its peer's.
    struct Ratio {
        double value = 0;          // median of ours over median of the peer; the one ratio without repetitions
        double low = 0, high = 0;  // lowest and highest ratio of one repetition of ours over the same of the peer
        size_t paired = 0;         // repetitions present on both sides
        size_t oursCount = 0, peerCount = 0;

        /// The peer over ours (a throughput ratio), its range turned round with it.
        Ratio inverse() const { return {1 / value, 1 / high, 1 / low, paired, oursCount, peerCount}; }
        bool repeated() const { return oursCount > 1 || peerCount > 1; }
        /// "median of 5, per repetition 1.290-1.370" when repeated, else "".
        std::string spread(int decimals = 3) const {
            if (!repeated()) return {};
            std::string s = oursCount == peerCount
                                ? "median of " + std::to_string(oursCount)
                                : "medians of " + std::to_string(oursCount) + " and " + std::to_string(peerCount);
            if (paired > 0) {
                char buf[64];
                std::snprintf(buf, sizeof buf, ", per repetition %.*f-%.*f", decimals, low, decimals, high);
                s += buf;
            }
            return s;
        }
    };

    bool ReportContext(const Context& context) override {
        // One context block and one header for all passes of a run.
        if (contextShown_) return true;
        contextShown_ = true;
        const bool go = ConsoleReporter::ReportContext(context);
        // The library leaves room for the aggregates' suffixes only when it repeats itself.
        if (passes_ > 1) name_field_width_ += std::string_view("_median").size();
        return go;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        if (!hideRepetitions_) ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Aggregate) {
                const std::string base = r.run_name.str();
                libraryAggregates_.insert(base);
                // Repetitions reported as their aggregates only: the library's median stands for them.
                if (r.aggregate_name == "median" && !r.error_occurred && r.iterations > 0) {
                    auto [it, added] = series_.try_emplace(base);
                    if (added) {
                        order_.push_back(base);
                        it->second.first = r;
                    }
                    if (it->second.seen == 0 && it->second.samples.empty()) {
                        const auto n = static_cast<double>(r.iterations);
                        it->second.samples.push_back(
                            {0, r.cpu_accumulated_time / n, r.real_accumulated_time / n, r.counters});
                    }
                }
                continue;
            }
            const std::string name = r.benchmark_name();
            auto [it, added] = series_.try_emplace(name);
            Series& s = it->second;
            if (added) {
                order_.push_back(name);
                s.first = r;
            }
            const size_t index = s.seen++;  // an errored repetition keeps its place in the pairing
            if (r.error_occurred || r.iterations <= 0) continue;
            const auto n = static_cast<double>(r.iterations);
            s.samples.push_back({index, r.cpu_accumulated_time / n, r.real_accumulated_time / n, r.counters});
        }
    }

    /// The median time per iteration of a benchmark that ran, in seconds.
    std::optional<double> median(const std::string& name, Clock clock = Clock::Cpu) const {
        const Series* s = find(name);
        if (!s) return std::nullopt;
        std::vector<double> v;
        for (const auto& x : s->samples) v.push_back(clock == Clock::Cpu ? x.cpu : x.real);
        return benchratio::median(std::move(v));
    }

    /// The median of a counter over the repetitions that reported it.
    std::optional<double> medianCounter(const std::string& name, const std::string& counter) const {
        const Series* s = find(name);
        if (!s) return std::nullopt;
        std::vector<double> v;
        for (const auto& x : s->samples)
            if (auto c = x.counters.find(counter); c != x.counters.end()) v.push_back(c->second.value);
        if (v.empty()) return std::nullopt;
        return benchratio::median(std::move(v));
    }

    /// Ours over the peer when both ran with a time above zero.
    std::optional<Ratio> ratio(const std::string& ours, const std::string& peer, Clock clock = Clock::Cpu) const {
        const Series* a = find(ours);
        const Series* b = find(peer);
        if (!a || !b) return std::nullopt;
        const auto ma = median(ours, clock);
        const auto mb = median(peer, clock);
        if (!ma || !mb || *ma <= 0 || *mb <= 0) return std::nullopt;
        Ratio r;
        r.value = *ma / *mb;
        r.oursCount = a->samples.size();
        r.peerCount = b->samples.size();
        auto pick = [clock](const Sample& x) { return clock == Clock::Cpu ? x.cpu : x.real; };
        for (const auto& x : a->samples) {
            auto y = std::find_if(b->samples.begin(), b->samples.end(), [&](const Sample& s) { return s.index == x.index; });
            if (y == b->samples.end() || pick(*y) <= 0 || pick(x) <= 0) continue;
            const double q = pick(x) / pick(*y);
            r.low = r.paired == 0 ? q : std::min(r.low, q);
            r.high = r.paired == 0 ? q : std::max(r.high, q);
            ++r.paired;
        }
        return r;
    }

    /// Prints "ratio <label>: R (ours / peer[, note][; median of N, per repetition L-H])" when
    /// both benchmarks ran, with `decimals` decimals.
    void printRatio(const std::string& label, const std::string& ours, const std::string& peer,
                    Clock clock = Clock::Cpu, const std::string& note = "", int decimals = 3) const {
        const auto r = ratio(ours, peer, clock);
        if (!r) return;
        std::string tail = ours + " / " + peer;
        if (!note.empty()) tail += ", " + note;
        if (r->repeated()) tail += "; " + r->spread(decimals);
        std::printf("ratio %s: %.*f (%s)\n", label.c_str(), decimals, r->value, tail.c_str());
    }

    /// Prints "frame share <name>: P% of 16.7 ms" when the benchmark ran (its median CPU time).
    void printShare(const std::string& name, int decimals = 1) const {
        const auto t = median(name);
        if (!t) return;
        const double ns = *t * 1e9;
        std::printf("frame share %s: %.*f%% of 16.7 ms (%.0f ns)\n", name.c_str(), decimals, 100.0 * ns / kFrameNs, ns);
    }

    static constexpr double kFrameNs = 16.7e6;

    /// Initializes the library from the command line and runs the registered benchmarks
    /// through this reporter: with repetitions asked for, one pass per repetition (see the
    /// top of this file). Returns main's value: 1 for an argument the library does not know.
    int run(int argc, char** argv) {
        const int repetitions = benchratio::repetitionsAsked(argc, argv);
        const bool libraryOrder = benchratio::flagValue(argc, argv, "benchmark_enable_random_interleaving") ||
                                  benchratio::flagValue(argc, argv, "benchmark_out");
        if (repetitions > 1 && !libraryOrder && !benchratio::flagTrue(argc, argv, "benchmark_list_tests")) {
            passes_ = repetitions;
            hideRepetitions_ = benchratio::flagTrue(argc, argv, "benchmark_report_aggregates_only") ||
                               benchratio::flagTrue(argc, argv, "benchmark_display_aggregates_only");
            // The library then runs one repetition per pass.
            for (int i = 1; i < argc; ++i)
                if (std::string_view(argv[i]).rfind("--benchmark_repetitions=", 0) == 0) argv[i] = oneRepetition_;
        }
        // The console options the library gives its own console reporter: colour as
        // --benchmark_color says (on a terminal by default), counters in columns only with
        // --benchmark_counters_tabular (else every change of counters would repeat the header).
        const auto color = benchratio::flagValue(argc, argv, "benchmark_color");
        const bool colored = !color || *color == "auto" ? isatty(fileno(stdout)) != 0
                                                        : benchratio::flagTrue(argc, argv, "benchmark_color");
        output_options_ = static_cast<OutputOptions>(
            (colored ? OO_Color : OO_None) |
            (benchratio::flagTrue(argc, argv, "benchmark_counters_tabular") ? OO_Tabular : OO_None));
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        for (int p = 0; p < passes_; ++p)
            if (benchmark::RunSpecifiedBenchmarks(this) == 0) break;
        reportMedians();
        return 0;
    }

private:
    struct Sample {
        size_t index;  // the repetition (pass) it was
        double cpu;    // seconds per iteration
        double real;
        std::map<std::string, benchmark::Counter> counters;
    };
    struct Series {
        Run first;  // the first report, the pattern of the "_median" row
        size_t seen = 0;
        std::vector<Sample> samples;
    };

    const Series* find(const std::string& name) const {
        auto it = series_.find(name);
        return it == series_.end() || it->second.samples.empty() ? nullptr : &it->second;
    }

    /// A "_median" row, as the library prints one, for each benchmark repeated without the
    /// library's own aggregates.
    void reportMedians() {
        std::vector<Run> rows;
        for (const auto& name : order_) {
            const Series& s = series_.at(name);
            if (s.samples.size() < 2 || libraryAggregates_.count(s.first.run_name.str())) continue;
            Run m = s.first;
            const auto n = static_cast<double>(s.samples.size());
            m.run_type = Run::RT_Aggregate;
            m.aggregate_name = "median";
            m.aggregate_unit = benchmark::StatisticUnit::kTime;
            m.repetitions = static_cast<int64_t>(s.samples.size());
            m.repetition_index = Run::no_repetition_index;
            m.iterations = static_cast<benchmark::IterationCount>(s.samples.size());
            m.cpu_accumulated_time = *median(name, Clock::Cpu) * n;
            m.real_accumulated_time = *median(name, Clock::Wall) * n;
            for (auto& [key, counter] : m.counters) counter.value = medianCounter(name, key).value_or(0);
            rows.push_back(std::move(m));
        }
        if (rows.empty()) return;
        for (const auto& m : rows) name_field_width_ = std::max(name_field_width_, m.benchmark_name().size());
        ConsoleReporter::ReportRuns(rows);
    }

    char oneRepetition_[28] = "--benchmark_repetitions=1";
    int passes_ = 1;
    bool contextShown_ = false;
    bool hideRepetitions_ = false;
    std::map<std::string, Series> series_;
    std::vector<std::string> order_;  // first report order, for the "_median" rows
    std::set<std::string> libraryAggregates_;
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

/// Registers every pair side by side per argument (a peer shared by two pairs once), runs them
/// and prints one ratio line per pair and argument; the return value of main.
inline int runSideBySide(int argc, char** argv, const std::vector<SideBySide>& pairs,
                         benchmark::TimeUnit unit = benchmark::kNanosecond) {
    std::set<std::string> registered;
    auto add = [&](const std::string& name, void (*fn)(benchmark::State&), int64_t a) {
        if (registered.insert(name + "/" + std::to_string(a)).second)
            benchmark::RegisterBenchmark(name.c_str(), fn)->Arg(a)->Unit(unit);
    };
    for (const auto& p : pairs) {
        for (int64_t a : p.args) {
            add(p.ours, p.oursFn, a);
            add(p.peer, p.peerFn, a);
        }
    }
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    for (const auto& p : pairs) {
        for (int64_t a : p.args) {
            const std::string arg = std::string("/").append(std::to_string(a));
            reporter.printRatio(p.label + "=" + std::to_string(a), p.ours + arg, p.peer + arg);
        }
    }
    benchmark::Shutdown();
    return 0;
}
