// Cipher layer against direct OpenSSL EVP calls on the same 10 MB, and the parse of a
// 100,000-line CDN file list with the package/local comparisons over it.
//
// Each cipher side makes a new output array per pass, as the cipher layer does. The
// ratios printed at the end are throughput ours / OpenSSL (1.0 = no overhead).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "update/AESClass.h"
#include "update/AutoUpdateManager.h"
#include "update/FileListLoadParam.h"
#include "update/RC4Crypto.h"
#include "update/UrlManager.h"

namespace {

constexpr size_t kCipherBytes = 10 * 1024 * 1024;
constexpr int kListLines = 100000;
// Sixteen characters, the key size of AES-128, so evpRun can leave the key length alone for the
// AES ciphers.
const std::string kAesKey = "0123456789abcdef";
const std::string kRc4Key = "resource-rc4-key";
// The cipher pairs' minimum time, and how the library names a benchmark that has one.
constexpr double kPairMinTime = 0.1;
// Must be changed together with kPairMinTime: 0.1 is spelled 0.100 in the name. If the two drift
// apart, the lookup in printThroughputRatio asks for a name that no benchmark ran under.
const std::string kMinTime = "/min_time:0.100";

// Built once, on the first call, and shared by every cipher benchmark, so all sides read identical
// bytes. The generator relies on unsigned wrap-around, and the shift by 16 skips its low bits,
// which repeat after short periods.
const std::vector<uint8_t>& payload() {
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> d(kCipherBytes);
        uint32_t x = 12345;
        for (auto& b : d) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
        return d;
    }();
    return data;
}

// Encrypts the whole input in one call and returns a new array. The context is initialised in two
// steps because the key length and the IV length can only be set or asked once the cipher is
// chosen, and the length must be settled before the key goes in.
std::vector<uint8_t> evpRun(const EVP_CIPHER* cipher, const std::string& key, const std::vector<uint8_t>& in,
                            bool setKeyLength, bool padding = true) {
    static const unsigned char kZeroIv[16] = {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex2(ctx, cipher, nullptr, nullptr, nullptr);
    // Needed for RC4, whose key length is variable; the AES callers pass false because theirs is
    // fixed.
    if (setKeyLength) EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(key.size()));
    // ECB and RC4 have an IV length of 0 and get a null pointer; the chained and feedback modes
    // get the fixed block.
    const bool chained = EVP_CIPHER_CTX_get_iv_length(ctx) > 0;
    EVP_EncryptInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char*>(key.data()), chained ? kZeroIv : nullptr,
                        nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0);
    // One spare block for padding. The 10,485,760 input bytes are a multiple of 16, so PKCS#7 adds
    // a full block and the result is 10,485,776 bytes; without padding the resize below brings it
    // back to the input size.
    std::vector<uint8_t> out(in.size() + 16);
    int n1 = 0, n2 = 0;
    EVP_EncryptUpdate(ctx, out.data(), &n1, in.data(), static_cast<int>(in.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2);
    out.resize(static_cast<size_t>(n1 + n2));
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

// Every AES mode of the cipher layer against OpenSSL's own cipher of that mode: ECB and
// CBC with PKCS#7 padding (OpenSSL pads itself), the stream modes and CTS unpadded.
struct AesCase {
    const char* label;
    CipherMode mode;
    // Also steers the peer: aesOpenSsl turns OpenSSL's padding on for anything but None, so both
    // sides write the same amount.
    PaddingMode pad;
    // The algorithm name handed to EVP_CIPHER_fetch.
    const char* peerName;
};
const AesCase kAesCases[] = {
    {"ECB", CipherMode::ECB, PaddingMode::PKCS7, "AES-128-ECB"},
    {"CBC", CipherMode::CBC, PaddingMode::PKCS7, "AES-128-CBC"},
    {"OFB", CipherMode::OFB, PaddingMode::None, "AES-128-OFB"},
    {"CFB", CipherMode::CFB, PaddingMode::None, "AES-128-CFB"},
    {"CTS", CipherMode::CTS, PaddingMode::None, "AES-128-CBC-CTS"},
};

void aesOurs(benchmark::State& state, const AesCase& c) {
    const auto& in = payload();
    for (auto _ : state) {
        auto out = AESClass::AesEncrypt(std::span<const uint8_t>(in), kAesKey, c.mode, c.pad);
        benchmark::DoNotOptimize(out->data());
    }
    // Feeds the library's bytes-per-second column only; the printed ratios come from the wall
    // times.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void aesOpenSsl(benchmark::State& state, const AesCase& c) {
    // Fetched once outside the loop, so the lookup by name isn't timed. A null result marks the
    // benchmark as skipped with an error.
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, c.peerName, nullptr);
    if (!cipher) {
        state.SkipWithError("cipher not available");
        return;
    }
    const auto& in = payload();
    for (auto _ : state) {
        auto out = evpRun(cipher, kAesKey, in, false, c.pad != PaddingMode::None);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_Rc4Ours(benchmark::State& state) {
    const auto& in = payload();
    for (auto _ : state) {
        auto out = RC4Crypto::RC4().EncryptEx(in, kRc4Key);
        benchmark::DoNotOptimize(out->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_Rc4OpenSsl(benchmark::State& state) {
    // OpenSSL 3 keeps RC4 in its legacy provider. Loading it into a separate library context
    // leaves the default context, which the AES benchmarks use, unchanged. The static makes this
    // happen once per process, however often the library calls the function, and the cipher is
    // kept for later calls.
    static EVP_CIPHER* rc4 = [] {
        OSSL_LIB_CTX* lib = OSSL_LIB_CTX_new();
        OSSL_PROVIDER_load(lib, "legacy");
        OSSL_PROVIDER_load(lib, "default");
        return EVP_CIPHER_fetch(lib, "RC4", nullptr);
    }();
    if (!rc4) {
        state.SkipWithError("OpenSSL legacy provider unavailable");
        return;
    }
    const auto& in = payload();
    for (auto _ : state) {
        auto out = evpRun(rc4, kRc4Key, in, true);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

// One list line, fully determined by i. For i = 10 with tag m and five fields it is
// /res/group10/file_10.ab,m774553834,1010,2,1; the product wraps at 32 bits before the remainder
// is taken. The same i always gives the same digits, so two lists agree on a file exactly when
// their tags agree.
std::string listLine(int i, const char* md5Tag, bool fiveFields) {
    std::string s = "/res/group" + std::to_string(i % 97) + "/file_" + std::to_string(i) + ".ab," + md5Tag +
                    std::to_string(i * 2654435761u % 1000000007u);
    if (fiveFields) s.append(",").append(std::to_string(1000 + i % 50000)).append(i % 10 == 0 ? ",2,1" : ",0,1");
    return s + "\n";
}

const std::string& cdnListText() {
    static const std::string text = [] {
        std::string t;
        // The longest possible line is under 64 characters, so the text grows without
        // reallocating.
        t.reserve(static_cast<size_t>(kListLines) * 64);
        for (int i = 0; i < kListLines; ++i) t += listLine(i, i % 3 == 0 ? "n" : "m", true);
        return t;
    }();
    return text;
}

void BM_ParseAllAndroidData(benchmark::State& state) {
    const std::string& text = cdnListText();
    for (auto _ : state) {
        // A new object and a new copy of the text per pass, so each pass parses from scratch; the
        // copy is part of the measured time.
        FileListLoadParam list(FileList::SERVER);
        list.setFileListStr(std::string(text));
        benchmark::DoNotOptimize(list.list().size());
    }
    state.counters["lines"] = kListLines;
}

void BM_InlayLocalComparisons(benchmark::State& state) {
    // Clears what an earlier benchmark or an earlier call of this one left behind; the manager
    // pointer must be taken after this.
    engine::Singletons::destroyAll();
    std::string inlay, local;
    // Even files are in the package list, tagged m, and every fifth file is in the local list. The
    // CDN list tags multiples of 3 with n and the rest with m. So file 4 matches the package, file
    // 6 differs from it, file 15 matches the local list and file 5 differs there.
    for (int i = 0; i < kListLines; i += 2) inlay += listLine(i, "m", true);
    for (int i = 0; i < kListLines; i += 5) local += listLine(i, i % 3 == 0 ? "n" : "o", false);
    auto* m = AutoUpdateManager::getInstance();
    AutoUpdateManager::init();
    m->setInlayFileListInfo(inlay);
    m->setLocalFileListInfo(local);
    m->webFileParam = std::make_shared<FileListLoadParam>(FileList::SERVER);
    m->webFileParam->setFileListStr(std::string(cdnListText()));
    // The package is older than the local files and both are older than the server, so neither
    // version equals the server's.
    m->inlayResVersion = 10, m->localResVersion = 12, m->webResVersion = 15;
    m->fileVersionLoaded = m->bInitInlayAndLocalFileList = true;
    // The comma calls list() before getPathList(), and the two lines below do the same for the
    // other lists, so work done on first use stays out of the timed loop. The reference points
    // into the manager's data and is valid only until destroyAll.
    const auto& paths = (m->webFileParam->list(), m->webFileParam->getPathList());
    m->inlayFileParam->list();
    m->localFileParam->list();
    for (auto _ : state) {
        int64_t fetch = 0;
        for (const auto& p : paths)
            if (UrlManager::isNewestFileInInlay(p) >= 3) ++fetch;
        benchmark::DoNotOptimize(fetch);
        state.counters["to_fetch"] = static_cast<double>(fetch);
    }
    engine::Singletons::destroyAll();
}

/// Prints "ratio <label> (throughput ours/OpenSSL, goal >= 0.95): R" from the wall times.
void printThroughputRatio(const RatioReporter& reporter, const std::string& label, const std::string& ours,
                          const std::string& peer) {
    // The names carry the pairs' own minimum time.
    const auto r = reporter.ratio(ours + kMinTime, peer + kMinTime, RatioReporter::Clock::Wall);
    if (!r) return;
    // The reporter's ratio is time ours over peer, and throughput is its inverse: 105 ms against
    // 100 ms is 1.05 in time and 0.952 in throughput, just above the goal.
    const RatioReporter::Ratio t = r->inverse();
    const std::string spread = t.repeated() ? " (" + t.spread() + ")" : "";
    std::printf("ratio %s (throughput ours/OpenSSL, goal >= 0.95): %.3f%s\n", label.c_str(), t.value, spread.c_str());
}

}  // namespace

// The cipher pairs run a little longer than the command line asks, so their ratio is not
// the noise of a single pass.
BENCHMARK(BM_Rc4Ours)->Unit(benchmark::kMillisecond)->MinTime(kPairMinTime);
BENCHMARK(BM_Rc4OpenSsl)->Unit(benchmark::kMillisecond)->MinTime(kPairMinTime);
BENCHMARK(BM_ParseAllAndroidData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlayLocalComparisons)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    engine::Debug::silence();
    // Warm the payload and the allocator's large blocks so the first benchmark pays no start-up.
    // Both sides once, so neither pays the first large allocation or the transform's set-up.
    for (int i = 0; i < 2; ++i) {
        benchmark::DoNotOptimize(evpRun(EVP_aes_128_ecb(), kAesKey, payload(), false).data());
        benchmark::DoNotOptimize(AESClass::AesEncrypt(std::span<const uint8_t>(payload()), kAesKey, CipherMode::ECB,
                                                      PaddingMode::PKCS7)
                                     ->data());
    }
    // Registration has to come before reporter.run, which runs what is registered. The names built
    // here are built again for the ratio lookups below, so both places must change together.
    for (const auto& c : kAesCases) {
        benchmark::RegisterBenchmark((std::string("BM_AesOurs_") + c.label).c_str(), aesOurs, c)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kPairMinTime);
        benchmark::RegisterBenchmark((std::string("BM_AesOpenSsl_") + c.label).c_str(), aesOpenSsl, c)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(kPairMinTime);
    }
    RatioReporter reporter;
    // A nonzero code ends the program here, before any ratio is looked up.
    if (const int rc = reporter.run(argc, argv)) return rc;
    for (const auto& c : kAesCases)
        printThroughputRatio(reporter, std::string("AES-128-") + c.label + " 10 MB", std::string("BM_AesOurs_") + c.label,
                             std::string("BM_AesOpenSsl_") + c.label);
    printThroughputRatio(reporter, "RC4 10 MB", "BM_Rc4Ours", "BM_Rc4OpenSsl");
    benchmark::Shutdown();
    return 0;
}
