#pragma once
// Shared by the codec benchmarks: a counting operator new, cases of one body decoded and
// encoded by our classes and by libprotobuf's, their benchmarks, and the one table that each
// program prints at the end. Include it in one source of the program only (it replaces the
// global operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "RatioReporter.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtoMessage.h"
#include "protocol/runtime/ProtobufNet.h"

// The counting operator new below forwards to malloc, which GCC takes for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace codecbench {
inline std::atomic<size_t> g_allocs{0};
}  // namespace codecbench

void* operator new(size_t n) {
    codecbench::g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace codecbench {

template <class F>
size_t allocationsOf(F&& f) {
    const size_t before = g_allocs.load();
    f();
    return g_allocs.load() - before;
}

/// One body, held decoded by our class and by libprotobuf's.
struct Case {
    std::string name;
    std::string cls;
    ProtoBytes body;
    std::shared_ptr<ProtoMessage> ours;
    std::unique_ptr<google::protobuf::Message> theirs;
};

inline std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

inline void decodeOurs(Case& c) {
    ProtoReaderStream r;
    r.set_buffer(c.body.data(), c.body.size(), 0, static_cast<int64_t>(c.body.size()));
    c.ours->Deserialize(r);
}

/// Adds a case of the body of `m`; both sides start decoded from it, so encoding writes it.
inline void addCase(const std::string& name, ProtoMessage& m, google::protobuf::Message* theirs) {
    Case c;
    c.name = name;
    c.cls = m.className();
    c.body = ProtobufNet::Serialize(m);
    c.ours = ProtoFactory::Instance()->create_instance(c.cls);
    decodeOurs(c);
    c.theirs.reset(theirs);
    if (!c.theirs->ParseFromArray(c.body.data(), static_cast<int>(c.body.size()))) std::abort();
    if (ProtobufNet::Serialize(*c.ours) != c.body) std::abort();
    cases().push_back(std::move(c));
}

inline void BM_DecodeOurs(benchmark::State& st, size_t i) {
    Case& c = cases()[i];
    for (auto _ : st) {
        decodeOurs(c);
        benchmark::DoNotOptimize(c.ours.get());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * c.body.size()));
}

inline void BM_DecodeTheirs(benchmark::State& st, size_t i) {
    Case& c = cases()[i];
    for (auto _ : st) {
        c.theirs->ParseFromArray(c.body.data(), static_cast<int>(c.body.size()));
        benchmark::DoNotOptimize(c.theirs.get());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * c.body.size()));
}

// Both encoders write into a buffer the caller keeps from one message to the next.
inline void BM_EncodeOurs(benchmark::State& st, size_t i) {
    Case& c = cases()[i];
    ProtoMemoryStream stream;
    for (auto _ : st) {
        ProtoFactory::Instance()->Serialize(stream, *c.ours);
        benchmark::DoNotOptimize(stream.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * c.body.size()));
}

inline void BM_EncodeTheirs(benchmark::State& st, size_t i) {
    Case& c = cases()[i];
    std::string out;
    for (auto _ : st) {
        c.theirs->SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * c.body.size()));
}

/// One row of the closing table; a negative number or a missing ratio prints as "-".
struct Row {
    std::string name;
    long long bytes = -1;
    std::optional<RatioReporter::Ratio> decodeRatio;  // ours / libprotobuf CPU time
    std::optional<RatioReporter::Ratio> encodeRatio;
    long long decodeAllocsOurs = -1, decodeAllocsTheirs = -1;
    long long encodeAllocsOurs = -1, encodeAllocsTheirs = -1;
    double decodeBytesPerSecond = -1, encodeBytesPerSecond = -1;
};

inline std::string cell(double v, const char* fmt) {
    if (v < 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

/// "1.23", or "1.23 (1.20-1.26)" with the lowest and highest repetition, or "-".
inline std::string ratioCell(const std::optional<RatioReporter::Ratio>& r, const char* fmt = "%.2f") {
    if (!r) return "-";
    std::string s = cell(r->value, fmt);
    if (r->repeated() && r->paired > 0) s += " (" + cell(r->low, fmt) + "-" + cell(r->high, fmt) + ")";
    return s;
}

inline std::string pair(long long a, long long b) {
    if (a < 0) return "-";
    return std::to_string(a) + " vs " + std::to_string(b);
}

/// The row of a decode and encode case, from its four benchmarks and one counted run each.
inline Row caseRow(const RatioReporter& rep, Case& c) {
    Row row;
    row.name = c.name;
    row.bytes = static_cast<long long>(c.body.size());
    row.decodeRatio = rep.ratio("decode/ours/" + c.name, "decode/libprotobuf/" + c.name);
    row.encodeRatio = rep.ratio("encode/ours/" + c.name, "encode/libprotobuf/" + c.name);
    row.decodeBytesPerSecond = rep.medianCounter("decode/ours/" + c.name, "bytes_per_second").value_or(-1);
    row.encodeBytesPerSecond = rep.medianCounter("encode/ours/" + c.name, "bytes_per_second").value_or(-1);
    decodeOurs(c);  // warm: the counted runs are those of a reused message and buffer
    row.decodeAllocsOurs = static_cast<long long>(allocationsOf([&] { decodeOurs(c); }));
    row.decodeAllocsTheirs = static_cast<long long>(
        allocationsOf([&] { c.theirs->ParseFromArray(c.body.data(), static_cast<int>(c.body.size())); }));
    ProtoMemoryStream stream;
    std::string out;
    ProtoFactory::Instance()->Serialize(stream, *c.ours);
    c.theirs->SerializeToString(&out);
    row.encodeAllocsOurs = static_cast<long long>(allocationsOf([&] { ProtoFactory::Instance()->Serialize(stream, *c.ours); }));
    row.encodeAllocsTheirs = static_cast<long long>(allocationsOf([&] { c.theirs->SerializeToString(&out); }));
    return row;
}

inline void registerCaseBenchmarks() {
    for (size_t i = 0; i < cases().size(); ++i) {
        const std::string& n = cases()[i].name;
        benchmark::RegisterBenchmark(("decode/ours/" + n).c_str(), BM_DecodeOurs, i);
        benchmark::RegisterBenchmark(("decode/libprotobuf/" + n).c_str(), BM_DecodeTheirs, i);
        benchmark::RegisterBenchmark(("encode/ours/" + n).c_str(), BM_EncodeOurs, i);
        benchmark::RegisterBenchmark(("encode/libprotobuf/" + n).c_str(), BM_EncodeTheirs, i);
    }
}

/// `--profile=<benchmark name> [--profile_runs=N]`: runs that case's step N times (default
/// 100) and nothing else, for an instruction profiler (valgrind --tool=callgrind
/// --toggle-collect='*profileRuns*'); answers false when not asked.
inline bool profileRuns(int argc, char** argv, const std::map<std::string, std::function<void()>>& extra = {}) {
    std::string name;
    long runs = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--profile=", 0) == 0) name = a.substr(10);
        else if (a.rfind("--profile_runs=", 0) == 0) runs = std::strtol(a.c_str() + 15, nullptr, 10);
    }
    if (name.empty()) return false;
    std::function<void()> step;
    for (Case& c : cases()) {
        if (name == "decode/ours/" + c.name) step = [&c] { decodeOurs(c); };
        if (name == "decode/libprotobuf/" + c.name)
            step = [&c] { c.theirs->ParseFromArray(c.body.data(), static_cast<int>(c.body.size())); };
        if (name == "encode/ours/" + c.name) {
            auto stream = std::make_shared<ProtoMemoryStream>();
            step = [&c, stream] { ProtoFactory::Instance()->Serialize(*stream, *c.ours); };
        }
        if (name == "encode/libprotobuf/" + c.name) {
            auto out = std::make_shared<std::string>();
            step = [&c, out] { c.theirs->SerializeToString(out.get()); };
        }
    }
    if (auto it = extra.find(name); it != extra.end()) step = it->second;
    if (!step) {
        std::fprintf(stderr, "no case %s\n", name.c_str());
        std::exit(1);
    }
    step();  // warm: reused messages and buffers
    for (long k = 0; k < runs; ++k) step();
    std::printf("%s: %ld runs\n", name.c_str(), runs);
    return true;
}

/// The closing table; with repetitions each ratio is the median, the lowest and highest
/// repetition beside it.
inline void printTable(const std::vector<Row>& rows, const char* note) {
    int wd = 8, we = 8;
    bool repeated = false;
    for (const Row& r : rows) {
        wd = std::max(wd, static_cast<int>(ratioCell(r.decodeRatio).size()));
        we = std::max(we, static_cast<int>(ratioCell(r.encodeRatio).size()));
        repeated = repeated || (r.decodeRatio && r.decodeRatio->repeated()) || (r.encodeRatio && r.encodeRatio->repeated());
    }
    std::printf("\n%-26s %9s %*s %*s %18s %14s %12s %12s\n", "case", "bytes", wd, "decode", we, "encode",
                "allocs decode", "allocs encode", "ours dec/s", "ours enc/s");
    for (const Row& r : rows) {
        auto rate = [](double bps) { return bps < 0 ? std::string("-") : cell(bps / 1e6, "%.0f MB"); };
        std::printf("%-26s %9s %*s %*s %18s %14s %12s %12s\n", r.name.c_str(), r.bytes < 0 ? "-" : std::to_string(r.bytes).c_str(),
                    wd, ratioCell(r.decodeRatio).c_str(), we, ratioCell(r.encodeRatio).c_str(),
                    pair(r.decodeAllocsOurs, r.decodeAllocsTheirs).c_str(), pair(r.encodeAllocsOurs, r.encodeAllocsTheirs).c_str(),
                    rate(r.decodeBytesPerSecond).c_str(), rate(r.encodeBytesPerSecond).c_str());
    }
    std::printf("(decode, encode: ours / libprotobuf CPU time%s; allocations per message: ours vs libprotobuf; %s)\n",
                repeated ? ", median of the repetitions (lowest-highest repetition)" : "", note);
}

}  // namespace codecbench
