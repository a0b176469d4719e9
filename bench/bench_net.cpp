// The connection's hot paths beside minimal peers: receive reassembly and dispatch of 1 to
// 30 packets per 4096-byte poll against a cut-and-call loop over the same bytes, and the
// frame CRC-32 against zlib's crc32.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/StringCache.h"
#include "engine/Singletons.h"
#include "net/ByteCode.h"
#include "net/CRC32.h"
#include "net/Connection.h"

namespace {

constexpr int kCounts[] = {1, 4, 16, 30};
constexpr int kCrcSizes[] = {64, 512, 4096};
constexpr int32_t kMsgId = 10105001;

// One poll's worth of bytes: `count` packets of equal size filling at most 4096 bytes.
std::vector<uint8_t> pollChunk(int count) {
    // Integer division rounds down, so 30 packets of 136 bytes fill 4080 bytes, not 4096. The size
    // must stay at 16 or more, because the header is subtracted from it below.
    const size_t each = 4096 / static_cast<size_t>(count);
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) {
        // The length leaves out its own 4 bytes: a 136-byte packet carries 132, which is 12 more
        // header bytes and a 120-byte body.
        const int32_t len = static_cast<int32_t>(each - 4);
        const int32_t zero = 0;
        uint8_t h[16];
        std::memcpy(h, &len, 4);
        std::memcpy(h + 4, &zero, 4);
        std::memcpy(h + 8, &kMsgId, 4);
        std::memcpy(h + 12, &zero, 4);
        out.insert(out.end(), h, h + 16);
        // Grows the buffer by the body alone, as the header is already in; each packet's body
        // repeats its own index.
        out.resize(out.size() + each - 16, static_cast<uint8_t>(i));
    }
    return out;
}

// Stands in for a message handler. The any_cast throws unless the event carries exactly a
// ByteCode*, and summing body sizes gives the benchmark a result to keep.
struct Sink : engine::LifetimeOwner {
    size_t bytes = 0;
    void onMsg(const std::any& a) { bytes += std::any_cast<ByteCode*>(a)->getBody().size(); }
};

void BM_ConnectionReceive(benchmark::State& state) {
    // Google Benchmark may call this function several times while it settles the iteration count,
    // so the setup has to start over on each call, before the listener is added.
    engine::Singletons::destroyAll();
    LogManager::setOpenDebugLog(false);
    const auto chunk = pollChunk(static_cast<int>(state.range(0)));
    Sink sink;
    // The event name is the message id as text, so it must come from the same kMsgId that
    // pollChunk writes, or the sink is not reached.
    MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(kMsgId), funcDelegate::bind<&Sink::onMsg>(&sink));
    Connection c(Connection::MAIN_SOCKET);
    for (auto _ : state) {
        c.pushReceived(chunk);
        c.dispatchQueued();
    }
    benchmark::DoNotOptimize(sink.bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Singletons::destroyAll();
}

// The least a receive loop does that hands packets on: append, cut each packet into its
// own array, look its handler up by id and call it.
void BM_PeerCutAndCall(benchmark::State& state) {
    const auto chunk = pollChunk(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    std::unordered_map<int32_t, std::function<void(const std::vector<uint8_t>&)>> handlers;
    // Takes off the 12 header bytes left after the length is cut, so that only the body is
    // counted, as in Sink.
    handlers[kMsgId] = [&bytes](const std::vector<uint8_t>& p) { bytes += p.size() - 12; };
    std::vector<uint8_t> buf;
    for (auto _ : state) {
        buf.insert(buf.end(), chunk.begin(), chunk.end());
        size_t pos = 0;
        // pos never passes buf.size(), so the unsigned subtraction cannot wrap.
        while (buf.size() - pos >= 4) {
            int32_t len;
            std::memcpy(&len, buf.data() + pos, 4);
            // An incomplete packet would stay in buf for the next round. A negative length turns
            // into a huge size_t and stops here too.
            if (buf.size() - pos - 4 < static_cast<size_t>(len)) break;
            std::vector<uint8_t> packet(buf.begin() + static_cast<ptrdiff_t>(pos + 4),
                                        buf.begin() + static_cast<ptrdiff_t>(pos + 4 + static_cast<size_t>(len)));
            int32_t id;
            // The id is at offset 8 on the wire, but at 4 here because the packet was cut without
            // its length.
            std::memcpy(&id, packet.data() + 4, 4);
            if (auto it = handlers.find(id); it != handlers.end()) it->second(packet);
            pos += 4 + static_cast<size_t>(len);
        }
        // One erase after the loop moves any remainder once instead of once per packet. These
        // chunks hold whole packets, so buf ends empty.
        buf.erase(buf.begin(), buf.begin() + static_cast<ptrdiff_t>(pos));
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::vector<uint8_t> crcData(int n) {
    std::vector<uint8_t> v(static_cast<size_t>(n));
    // A fixed pattern, wrapped to a byte: 3, 34, 65, and at index 9, 282 becomes 26. Both CRC
    // benchmarks read the same data.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 31 + 3);
    return v;
}

void BM_FrameCrc32(benchmark::State& state) {
    const auto d = crcData(static_cast<int>(state.range(0)));
    uint32_t acc = 0;
    for (auto _ : state) {
        // Folding each result into acc keeps the call from being optimized away; the final value
        // means nothing.
        acc ^= CRC32::GetCRC32(d);
        benchmark::DoNotOptimize(acc);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ZlibCrc32(benchmark::State& state) {
    const auto d = crcData(static_cast<int>(state.range(0)));
    uLong acc = 0;
    for (auto _ : state) {
        acc ^= crc32(0L, d.data(), static_cast<uInt>(d.size()));
        benchmark::DoNotOptimize(acc);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    for (int n : kCounts) {
        benchmark::RegisterBenchmark("BM_ConnectionReceive", BM_ConnectionReceive)->Arg(n);
        benchmark::RegisterBenchmark("BM_PeerCutAndCall", BM_PeerCutAndCall)->Arg(n);
    }
    for (int n : kCrcSizes) {
        benchmark::RegisterBenchmark("BM_FrameCrc32", BM_FrameCrc32)->Arg(n);
        benchmark::RegisterBenchmark("BM_ZlibCrc32", BM_ZlibCrc32)->Arg(n);
    }
    RatioReporter reporter;
    // A nonzero result ends the program before any ratio is printed.
    if (const int rc = reporter.run(argc, argv)) return rc;
    for (int n : kCounts) {
        // Google Benchmark appends the argument to the registered name, as in
        // "BM_PeerCutAndCall/16", so the lookup names need the same suffix.
        const std::string arg = std::string("/").append(std::to_string(n));
        reporter.printRatio("receive/peer packets=" + std::to_string(n), "BM_ConnectionReceive" + arg,
                            "BM_PeerCutAndCall" + arg);
    }
    for (int n : kCrcSizes) {
        const std::string arg = "/" + std::to_string(n);
        reporter.printRatio("crc32/zlib bytes=" + std::to_string(n), "BM_FrameCrc32" + arg, "BM_ZlibCrc32" + arg);
    }
    benchmark::Shutdown();
    return 0;
}
