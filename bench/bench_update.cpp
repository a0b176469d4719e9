// The update's hot paths, each beside a peer in the same program:
// - the main decision over 100,000-entry lists (what to fetch, judged against the package
//   and local lists; budget 300 ms) beside a plain walk doing the same three lookups per
//   entry, and the whole-list save the pre-download repeats every 20 files beside one
//   write of the same bytes (CPU time);
// - the pre-download's transfers: 2,000 files of 1-64 KB from a loopback CDN, 50 at a time,
//   through our streamed web requests beside libcurl's multi interface on the same urls
//   (goal: at most 1.3x its time);
// - one 50 MB file through the background downloader beside a plain libcurl download
//   (goal: at least 0.9 of its throughput, so at most 1.11x its time).
// The transfers are timed on the wall clock.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "RatioReporter.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "engine/WebRequest.h"
#include "engine/WebRequests.h"
#include "support/CdnServer.h"
#include "support/TempDir.h"
#include "update/AutoUpdateManager.h"
#include "update/AutoUpdateVo.h"
#include "update/FileListLoadParam.h"
#include "update/HttpHelper.h"
#include "update/UpdateResManager.h"
#include "update/WebRequestStream.h"

namespace {

constexpr int kEntries = 100000;

std::string md5Of(int i, int salt) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", i, salt, i * 7 + salt, 0x5a5a5a5a);
    return buf;
}

/// CDN, local and package list texts: a third changed locally, a third only in the
/// package, a third new.
struct Lists {
    std::string web, local, inlay;
};

const Lists& lists() {
    static Lists l = [] {
        Lists out;
        for (int i = 0; i < kEntries; ++i) {
            const std::string path = "/res/dir" + std::to_string(i % 100) + "/file" + std::to_string(i) + ".ab";
            out.web += path + "," + md5Of(i, 2) + ",1024,0,0\n";
            if (i % 3 == 0) out.local += path + "," + md5Of(i, 1) + "\n";
            if (i % 3 == 1) out.inlay += path + "," + md5Of(i, 2) + ",1024,0,0\n";
        }
        return out;
    }();
    return l;
}

std::shared_ptr<FileListLoadParam> list(int32_t type, const std::string& text) {
    auto p = std::make_shared<FileListLoadParam>(type);
    p->setFileListStr(text);
    p->list();
    return p;
}

void quiet() {
    engine::Singletons::destroyAll();
    engine::Debug::silence();
    LogManager::setOpenDebugLog(false);
    static const testsupport::TempDir dir("bench_update");  // removed as the program ends
    engine::Application::setPersistentDataPath(dir.path().string());
}

void BM_MainDecision(benchmark::State& state) {
    quiet();
    auto* m = AutoUpdateManager::getInstance();
    UpdateResManager::getInstance()->isUpdatingBgOver = false;  // no version file writes
    for (auto _ : state) {
        state.PauseTiming();
        m->webFileParam = list(FileList::SERVER, lists().web);
        m->localFileParam = list(FileList::LOCAL, lists().local);
        m->inlayFileParam = list(FileList::INLAY, lists().inlay);
        m->localSingleSerFileParam.reset();
        m->backGroundDownList.clear();
        m->isUpdateEnd = 0;
        m->inlayResVersion = 1, m->localResVersion = 1, m->webResVersion = 2, m->localSingleSerResVersion = 0;
        state.ResumeTiming();
        m->decide();
        benchmark::DoNotOptimize(m->backGroundDownList.size());
    }
}

void BM_PlainLookups(benchmark::State& state) {
    auto web = list(FileList::SERVER, lists().web);
    auto local = list(FileList::LOCAL, lists().local);
    auto inlay = list(FileList::INLAY, lists().inlay);
    for (auto _ : state) {
        size_t fetched = 0;
        for (const auto& p : web->getPathList()) {
            auto e = web->find(p);
            auto l = local->find(p);
            auto i = inlay->find(p);
            if (!l && !i) ++fetched;
            else if (l && l->md5() != e->md5()) ++fetched;
        }
        benchmark::DoNotOptimize(fetched);
    }
}

void BM_WholeListSave(benchmark::State& state) {
    quiet();
    auto* m = AutoUpdateManager::getInstance();
    m->localFileParam = list(FileList::LOCAL, lists().web);
    for (auto _ : state) m->saveAllFilesToLocale();
}

void BM_OneWrite(benchmark::State& state) {
    quiet();
    const std::string text = "\xEF\xBB\xBF" + list(FileList::LOCAL, lists().web)->genSaveString();
    const std::string path = engine::Application::persistentDataPath() + "/plain.data";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}


// ---- Transfers over loopback -------------------------------------------------------------

constexpr int kFiles = 2000;
constexpr int kWorkers = 50;
constexpr size_t kBigFile = 50u * 1024u * 1024u;

/// The loopback CDN with the 2,000 small files and the big one, started once.
struct Cdn {
    CdnServer server;
    std::vector<std::string> urls;
    std::string bigUrl;
    testsupport::TempDir targets{"bench_update_net"};
    std::string dir = targets.path().string();
    Cdn() {
        for (int i = 0; i < kFiles; ++i) {
            const size_t size = 1024 + (static_cast<size_t>(i) * 7919u) % (63u * 1024u);
            const std::string path = "/small/f" + std::to_string(i) + ".ab";
            server.setFile(path, std::string(size, static_cast<char>('a' + i % 26)));
        }
        std::string big(kBigFile, 0);
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131u >> 7);
        server.setFile("/big.bin", std::move(big));
        if (!server.start()) std::fprintf(stderr, "the loopback CDN did not start\n");
        for (int i = 0; i < kFiles; ++i) urls.push_back(server.url("/small/f" + std::to_string(i) + ".ab"));
        bigUrl = server.url("/big.bin");
    }
    std::string target(int i) const { return dir + "/f" + std::to_string(i) + ".ab"; }
};
Cdn& cdn() {
    static Cdn c;
    return c;
}

/// Ours: the pre-download's streamed requests, 50 in flight, a finished one replaced by
/// the next file, driven by the web request poll as the frame loop drives it.
void BM_StreamedRequests(benchmark::State& state) {
    quiet();
    Cdn& c = cdn();
    for (auto _ : state) {
        std::vector<std::unique_ptr<WebRequestStream>> running;
        int next = 0, done = 0;
        while (done < kFiles) {
            while (next < kFiles && static_cast<int>(running.size()) < kWorkers) {
                auto s = std::make_unique<WebRequestStream>();
                s->Start(c.urls[static_cast<size_t>(next)], c.target(next), 0, false, 0);
                running.push_back(std::move(s));
                ++next;
            }
            engine::WebRequests::waitForActivity(5);
            engine::WebRequests::poll();
            for (size_t i = running.size(); i-- > 0;) {
                if (!running[i]->isDone()) continue;
                if (running[i]->CheckError()) state.SkipWithError("a streamed request failed");
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                ++done;
            }
        }
    }
}

size_t toFile(char* data, size_t size, size_t n, void* file) {
    return std::fwrite(data, size, n, static_cast<FILE*>(file)) * size;
}

/// Peer: libcurl's multi interface on the same urls, 50 in flight, each body into its file.
void BM_CurlMulti(benchmark::State& state) {
    Cdn& c = cdn();
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        std::unordered_map<CURL*, FILE*> files;
        int next = 0, done = 0;
        auto add = [&] {
            CURL* e = curl_easy_init();
            FILE* f = std::fopen(c.target(next).c_str(), "wb");
            curl_easy_setopt(e, CURLOPT_URL, c.urls[static_cast<size_t>(next)].c_str());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &toFile);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            files[e] = f;
            curl_multi_add_handle(multi, e);
            ++next;
        };
        while (next < kFiles && next < kWorkers) add();
        while (done < kFiles) {
            int runningNow = 0;
            curl_multi_perform(multi, &runningNow);
            int left = 0;
            bool added = false;
            while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                CURL* e = m->easy_handle;
                if (m->data.result != CURLE_OK) state.SkipWithError("a multi transfer failed");
                curl_multi_remove_handle(multi, e);
                std::fclose(files[e]);
                files.erase(e);
                curl_easy_cleanup(e);
                ++done;
                if (next < kFiles) add(), added = true;
            }
            // New handles start at once; otherwise wait for socket activity.
            if (done < kFiles && !added) curl_multi_poll(multi, nullptr, 0, 5, nullptr);
        }
        curl_multi_cleanup(multi);
    }
}

/// Ours: the background downloader's transfer of one 50 MB file, no speed limit, with the
/// size check before it takes its place.
void BM_BackgroundFile(benchmark::State& state) {
    quiet();
    Cdn& c = cdn();
    for (auto _ : state) {
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setSize(static_cast<int64_t>(kBigFile));
        bool ok = false;
        HttpHelper h(
            vo, 0, [&](const std::shared_ptr<AutoUpdateVo>&) { ok = true; },
            [&](const std::shared_ptr<AutoUpdateVo>&, const std::string&) {}, nullptr);
        h.AsyDownLoad("/big.bin", c.bigUrl, c.dir, "");
        if (!ok) state.SkipWithError("the background transfer failed");
    }
}

/// Peer: a plain libcurl download of the same url into a file.
void BM_CurlEasyFile(benchmark::State& state) {
    Cdn& c = cdn();
    const std::string path = c.dir + "/big-peer.bin";
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, c.bigUrl.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &toFile);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        if (curl_easy_perform(e) != CURLE_OK) state.SkipWithError("the plain download failed");
        curl_easy_cleanup(e);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    struct Pair {
        const char* label;
        const char* ours;
        void (*oursFn)(benchmark::State&);
        const char* peer;
        void (*peerFn)(benchmark::State&);
        int64_t arg;
        bool wall;
        const char* goal;
    };
    const Pair pairs[] = {
        {"main decision, 100000 entries", "BM_MainDecision", BM_MainDecision, "BM_PlainLookups", BM_PlainLookups,
         kEntries, false, "goal: ours under 300 ms"},
        {"whole local list save, 100000 entries", "BM_WholeListSave", BM_WholeListSave, "BM_OneWrite", BM_OneWrite,
         kEntries, false, "no goal; repeated every 20 files"},
        {"2000 files of 1-64 KB, 50 at a time", "BM_StreamedRequests", BM_StreamedRequests, "BM_CurlMulti",
         BM_CurlMulti, kFiles, true, "goal: at most 1.3"},
        {"one 50 MB background file", "BM_BackgroundFile", BM_BackgroundFile, "BM_CurlEasyFile", BM_CurlEasyFile,
         static_cast<int64_t>(kBigFile >> 20), true, "goal: at most 1.11, i.e. 0.9 of the throughput"},
    };
    // Loopback transfers share the machine: without repetitions asked for, each of them runs
    // three times, alternating with its peer, and the medians are compared.
    const int copies = benchratio::repetitionsAsked(argc, argv) > 1 ? 1 : 3;
    for (const auto& p : pairs) {
        for (int k = 0; k < (p.wall ? copies : 1); ++k) {
            for (auto [name, fn] : {std::pair{p.ours, p.oursFn}, std::pair{p.peer, p.peerFn}}) {
                auto* b = benchmark::RegisterBenchmark(name, fn)->Arg(p.arg)->Unit(benchmark::kMillisecond);
                if (p.wall) b->UseRealTime();
            }
        }
    }
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    for (const auto& p : pairs) {
        const std::string arg = "/" + std::to_string(p.arg);
        const std::string suffix = p.wall ? "/real_time" : "";
        reporter.printRatio(std::string(p.label), p.ours + arg + suffix, p.peer + arg + suffix,
                            p.wall ? RatioReporter::Clock::Wall : RatioReporter::Clock::Cpu,
                            std::string(p.wall ? "wall" : "CPU") + " time; " + p.goal);
    }
    benchmark::Shutdown();
    return 0;
}
