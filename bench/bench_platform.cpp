// The player settings' writes against a direct prepared SQLite upsert on the same kind of
// file, the 23-entry failed-download report built, signed and queued against one 16.7 ms
// frame, and the protected storage's AES-256-GCM of a 4 KB account list against direct EVP
// calls. Ratios are time ours / peer (for the report: the share of one frame it takes).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "android/ProtectedStorage.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "platform/GameReported.h"
#include "platform/PlayerPrefsUtil.h"
#include "platform/SDKInfo.h"
#include "update/AutoUpdateVo.h"
#include "update/UploadManager.h"

namespace {

namespace fs = std::filesystem;

// Makes the scratch folder on the first call and returns the same path afterwards. The process id
// in its name keeps two runs at the same time out of each other's files. main removes the folder,
// so every file the benchmarks put here is disposable.
const fs::path& dataDir() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("bench-platform-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Callers run this before they ask for a singleton, so the data path is already set when one is
// made.
void useData() {
    engine::Application::setPersistentDataPath(dataDir().string());
    engine::Debug::silence();
}

// ---- 1,000 SetInt ------------------------------------------------------------------------------

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    useData();
    auto* prefs = PlayerPrefsUtil::instance();
    // The keys repeat after 50, so 1,000 calls write k0 to k49 twenty times each. The peer uses
    // the same cycle, which keeps the mix of new and overwritten keys alike.
    for (auto _ : state)
        for (int64_t i = 0; i < state.range(0); ++i) prefs->SetInt("k" + std::to_string(i % 50), static_cast<int32_t>(i));
    // Runs after the timed loop, so the teardown is not in the figure, and the next benchmark
    // starts with fresh singletons.
    engine::Singletons::destroyAll();
}

void BM_SqliteUpsert(benchmark::State& state) {
    const auto path = (dataDir() / "peer.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The library may call this function several times while it settles the iteration count, and
    // the file stays between calls, hence IF NOT EXISTS. WITHOUT ROWID keeps the rows in the
    // primary key's own tree, so an upsert does one search, not an index search and then a table
    // search.
    sqlite3_exec(db,
                 "PRAGMA synchronous = FULL;"
                 "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    // Prepared once outside the timed loop, so parsing the SQL is not counted. No transaction is
    // opened around the steps, so each upsert commits on its own.
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &s, nullptr);
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            const std::string key = "k" + std::to_string(i % 50);
            // SQLITE_TRANSIENT makes SQLite copy the key: a binding outlasts sqlite3_reset, while
            // the string dies at the end of this pass.
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 2, i);
            sqlite3_step(s);
            // A stepped statement must be reset before it takes new bindings; without this the
            // next bind calls are refused.
            sqlite3_reset(s);
        }
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// ---- The failed-download report ------------------------------------------------------------------

void BM_FailedDownloadReport(benchmark::State& state) {
    useData();
    SDKInfo::setGame_tag("bench");
    // A loopback address, so no report leaves the machine.
    SDKInfo::setChannelPhpPostUrl("http://127.0.0.1:9/ev");
    SDKInfo::setChannelPhpMd5Key("bench-key");
    std::vector<std::shared_ptr<AutoUpdateVo>> failed;
    // The entries are built once and shared by all iterations; 23 of them get the paths file0.ab
    // to file22.ab.
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setPath("/res/file" + std::to_string(i) + ".ab");
        vo->errMsg = "md5 mismatch";
        failed.push_back(vo);
    }
    for (auto _ : state) {
        GameReported::uploadChannelResDownloadFailedPost(failed, 1);
        // Disposing of the upload manager happens off the clock, so the figure covers the report
        // call alone and one pass does not leave its upload to the next.
        state.PauseTiming();
        UploadManager::getInstance()->dispose();
        state.ResumeTiming();
    }
    engine::Singletons::destroyAll();
}

// Spins for 16,700 microseconds instead of sleeping, so CPU time and wall time both come to about
// one frame. A report taking 167 microseconds then gives a ratio of 0.01.
void BM_OneFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(16700);
        while (std::chrono::steady_clock::now() < end) {
        }
    }
}

// ---- AES-256-GCM of a 4 KB account list ----------------------------------------------------------

std::string accountList(int64_t bytes) {
    std::string s = "{";
    // Adds whole entries until the size is reached, then cuts to exactly the bytes asked for. For
    // 4,096 that is 75 entries making 4,106 characters, of which the last 10 are dropped. The
    // result need not be valid JSON, as it is only encrypted as bytes.
    for (int i = 0; static_cast<int64_t>(s.size()) < bytes; ++i)
        s += "\"account" + std::to_string(i) + "\":{\"password\":\"pw" + std::to_string(i) + "\",\"timestamp\":1700000000},";
    s.resize(static_cast<size_t>(bytes));
    return s;
}

void BM_ProtectedSealOpen(benchmark::State& state) {
    useData();
    android::ProtectedStorage::setKeyFile("bench.key");
    const std::string list = accountList(state.range(0));
    android::ProtectedStorage::seal("warm-up", "");  // reads (or makes) the key file once
    for (auto _ : state) {
        auto sealed = android::ProtectedStorage::seal("PLAYER_ACCOUNT_INFO", list);
        auto back = android::ProtectedStorage::open("PLAYER_ACCOUNT_INFO", *sealed);
        benchmark::DoNotOptimize(back);
    }
    // Counts the list once per iteration although it is both sealed and opened, so the rate is
    // that of round trips. BM_EvpGcm counts the same way.
    state.SetBytesProcessed(state.iterations() * state.range(0));
    engine::Singletons::destroyAll();
}

void BM_EvpGcm(benchmark::State& state) {
    const std::string list = accountList(state.range(0));
    const std::string aad = "PLAYER_ACCOUNT_INFO";
    std::array<uint8_t, 32> key{};
    RAND_bytes(key.data(), static_cast<int>(key.size()));
    for (auto _ : state) {
        // Laid out as a 12-byte nonce, the ciphertext and a 16-byte tag: 4,124 bytes for a
        // 4,096-byte list. GCM ciphertext is as long as its plaintext.
        std::vector<uint8_t> out(12 + list.size() + 16);
        // A fresh nonce on every pass, because GCM must not use one twice under the same key.
        RAND_bytes(out.data(), 12);
        EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
        int len = 0, fin = 0;
        EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, key.data(), out.data());
        // A null output marks the input as additional data, which is authenticated but not
        // encrypted. The len it sets is overwritten by the next call.
        EVP_EncryptUpdate(c, nullptr, &len, reinterpret_cast<const uint8_t*>(aad.data()), static_cast<int>(aad.size()));
        EVP_EncryptUpdate(c, out.data() + 12, &len, reinterpret_cast<const uint8_t*>(list.data()),
                          static_cast<int>(list.size()));
        EVP_EncryptFinal_ex(c, out.data() + 12 + len, &fin);
        // The tag exists only after the final call, so it is fetched last.
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, out.data() + 12 + list.size());
        EVP_CIPHER_CTX_free(c);
        std::string back(list.size(), '\0');
        c = EVP_CIPHER_CTX_new();
        EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, key.data(), out.data());
        // The additional data must be the same as at encryption and come before the ciphertext, or
        // the tag will not match.
        EVP_DecryptUpdate(c, nullptr, &len, reinterpret_cast<const uint8_t*>(aad.data()), static_cast<int>(aad.size()));
        EVP_DecryptUpdate(c, reinterpret_cast<uint8_t*>(back.data()), &len, out.data() + 12,
                          static_cast<int>(list.size()));
        std::vector<uint8_t> tag(out.end() - 16, out.end());
        // The expected tag has to be set before the final call, which is where it is compared.
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, 16, tag.data());
        benchmark::DoNotOptimize(EVP_DecryptFinal_ex(c, reinterpret_cast<uint8_t*>(back.data()) + len, &fin));
        EVP_CIPHER_CTX_free(c);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    int rc = runSideBySide(argc, argv,
                           {
                               {"settings SetInt x1000 vs prepared upsert", "PlayerPrefsSetInt", BM_PlayerPrefsSetInt,
                                "SqliteUpsert", BM_SqliteUpsert, {1000}},
                               {"failed-download report vs 16.7 ms frame", "FailedDownloadReport",
                                BM_FailedDownloadReport, "OneFrame", BM_OneFrame, {23}},
                               {"protected AES-256-GCM vs EVP", "ProtectedSealOpen", BM_ProtectedSealOpen, "EvpGcm",
                                BM_EvpGcm, {4096}},
                           },
                           benchmark::kMicrosecond);
    // With an error code the removal does not throw, so a failed cleanup leaves the benchmarks'
    // exit code as it is.
    std::error_code ec;
    fs::remove_all(dataDir(), ec);
    return rc;
}
