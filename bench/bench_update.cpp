// The update's hot paths, each beside a peer in the same program:
// - the main decision over 100,000-entry lists (what to fetch, judged against the package
//   and local lists; budget 300 ms) beside a plain walk doing the same three lookups per
//   entry, and the whole-list save the pre-download repeats every 20 files beside one
//   write of the same bytes (CPU time);
// - the pre-download's transfers: 2,000 files of 1-64 KB from a loopback CDN, 50 at a time,
//   through our streamed web requests beside libcurl's multi interface on the same urls
//   (goal: at most 1.3x its time), each side starting each file's write-back as it ends and
//   saving a small list every 20 files over a flush of each file since the last (the
//   pre-download's flush);
// - one 50 MB file through the background downloader beside a plain libcurl download, each
//   flushing the file before its rename (goal: at least 0.9 of its throughput, so at most
//   1.11x its time);
// - the main thread's list save (a frame's, or the quit's) right after the background
//   downloader put a 50 MB file over an old one, beside the same save after a plain download
//   renamed over it unflushed: the wait for the file's write-back our worker's flush takes off
//   the main thread.
// - the main thread's version save right after the game wrote a small file of its own (a
//   frame's save during play), three ways: nothing else dirty, another program's 192 MiB of
//   new files dirty, and during a 50 MB background file; beside the same save flushing both
//   files by hand (goal: each under one frame, 16 ms, printed with the longest save).
// - the check of a file the loader fetched against its listed md5, for bodies of 4 KB, 1 MB,
//   8 MB and 50 MB, each way beside the write it guards (the whole file through a temporary
//   file renamed into place, marked for the flush at the next list save): the check the
//   client makes as the body ends, a compare with the digest taken as the body arrived; that
//   digest, taken in 16 KB pieces as the transfer hands them (printed with one piece's cost);
//   and a whole-body md5 at the end, what the check would cost on the frame without the
//   streamed digest (goal: for 8 MB the check on the frame under one frame, 16 ms). Each
//   printed with the medians in ms.
// Beside the pairs, the flush's own cost: each of ours with the flush over the same without
// it, and for the pre-download the designs not taken: each file flushed as it ends, and the
// flushes at the list save without the write-back started first.
// The transfers, and the fetched file's write and checks, are timed on the wall clock.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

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
#include "update/ContentMd5.h"
#include "update/FileFlush.h"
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

/// The list the pre-download saves every 20 files (its size does not matter here).
const std::string& smallList() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 200; ++i) t += "/small/f" + std::to_string(i) + ".ab," + md5Of(i, 3) + "\n";
        return t;
    }();
    return text;
}

/// How ours flushes what it wrote: marked written and flushed at the list save (with or
/// without the write-back started when marked), each file as it ends, or not at all.
enum class Flush { AtSave, AtSaveNoWriteback, EachFile, None };

/// The flush calls doing nothing, for the figures without the flush.
void noFlush() { FileFlush::calls() = {[](int) { return 0; }, [](int) { return 0; }}; }

/// Starts the write-back of the open file `fd`, as the update does when a file is marked.
void startWriteback(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

/// Opens `path` and waits for its bytes; false when refused.
bool flushFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

/// Ours: the pre-download's streamed requests, 50 in flight, a finished one replaced by
/// the next file, driven by the web request poll as the frame loop drives it; every 20 files
/// the list is saved through the update's writer, which first flushes each file marked
/// written since (or, for the figures beside it, as `flush` says).
void streamed(benchmark::State& state, Flush flush) {
    quiet();
    if (flush == Flush::None) noFlush();
    if (flush == Flush::AtSaveNoWriteback) FileFlush::calls().writeback = [](int) { return 0; };
    Cdn& c = cdn();
    const std::string listPath = c.dir + "/update.data";
    for (auto _ : state) {
        std::vector<std::unique_ptr<WebRequestStream>> running;
        std::vector<int> index;
        int next = 0, done = 0;
        while (done < kFiles) {
            while (next < kFiles && static_cast<int>(running.size()) < kWorkers) {
                auto s = std::make_unique<WebRequestStream>();
                s->Start(c.urls[static_cast<size_t>(next)], c.target(next), 0, false, 0);
                running.push_back(std::move(s));
                index.push_back(next);
                ++next;
            }
            engine::WebRequests::waitForActivity(5);
            engine::WebRequests::poll();
            for (size_t i = running.size(); i-- > 0;) {
                if (!running[i]->isDone()) continue;
                if (running[i]->CheckError()) state.SkipWithError("a streamed request failed");
                running[i]->Clear();  // closes the file
                if (flush == Flush::EachFile) {
                    if (!FileFlush::path(c.target(index[i]), FileFlush::calls()).empty())
                        state.SkipWithError("a flush failed");
                } else {
                    FileFlush::written(c.target(index[i]));
                }
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
                if (++done % 20 == 0 && !AutoUpdateManager::saveToFile(listPath, smallList(), false, true))
                    state.SkipWithError("a list save failed");
            }
        }
    }
    FileFlush::resetCalls();
}
void BM_StreamedRequests(benchmark::State& state) { streamed(state, Flush::AtSave); }
void BM_StreamedRequestsNoWriteback(benchmark::State& state) { streamed(state, Flush::AtSaveNoWriteback); }
void BM_StreamedRequestsUnflushed(benchmark::State& state) { streamed(state, Flush::None); }
void BM_StreamedRequestsEachFlushed(benchmark::State& state) { streamed(state, Flush::EachFile); }

/// The peers' durable save: `text` through a temporary file, flushed before the rename.
bool plainSave(const std::string& path, const std::string& text) {
    const std::string temp = path + ".writing";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(temp.c_str(), path.c_str()) == 0;
}

size_t toFile(char* data, size_t size, size_t n, void* file) {
    return std::fwrite(data, size, n, static_cast<FILE*>(file)) * size;
}

/// Peer: libcurl's multi interface on the same urls, 50 in flight, each body into its file
/// with its write-back started as it ends, the list saved every 20 files as ours saves it:
/// each file since the last save flushed, then the list's own file.
void BM_CurlMulti(benchmark::State& state) {
    Cdn& c = cdn();
    const std::string listText = "\xEF\xBB\xBF" + smallList() + "\n";
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        std::unordered_map<CURL*, std::pair<FILE*, int>> files;
        std::vector<int> unflushed;
        int next = 0, done = 0;
        auto add = [&] {
            CURL* e = curl_easy_init();
            FILE* f = std::fopen(c.target(next).c_str(), "wb");
            curl_easy_setopt(e, CURLOPT_URL, c.urls[static_cast<size_t>(next)].c_str());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &toFile);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            files[e] = {f, next};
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
                auto [f, i] = files[e];
                std::fflush(f);
                startWriteback(fileno(f));
                std::fclose(f);
                unflushed.push_back(i);
                files.erase(e);
                curl_easy_cleanup(e);
                if (++done % 20 == 0) {
                    bool ok = true;
                    for (int u : unflushed) ok = flushFile(c.target(u)) && ok;
                    unflushed.clear();
                    if (!ok || !plainSave(c.dir + "/peer-update.data", listText))
                        state.SkipWithError("a list save failed");
                }
                if (next < kFiles) add(), added = true;
            }
            // New handles start at once; otherwise wait for socket activity.
            if (done < kFiles && !added) curl_multi_poll(multi, nullptr, 0, 5, nullptr);
        }
        curl_multi_cleanup(multi);
    }
}

/// One transfer of /big.bin by the background downloader to `file` in the CDN's folder; true
/// when it took its place.
bool backgroundTransfer(const std::string& file) {
    Cdn& c = cdn();
    auto vo = std::make_shared<AutoUpdateVo>();
    vo->setSize(static_cast<int64_t>(kBigFile));
    bool ok = false;
    HttpHelper h(
        vo, 0, [&](const std::shared_ptr<AutoUpdateVo>&) { ok = true; },
        [&](const std::shared_ptr<AutoUpdateVo>&, const std::string&) {}, nullptr);
    h.AsyDownLoad(file, c.bigUrl, c.dir, "");
    return ok;
}

/// Ours: the background downloader's transfer of one 50 MB file, no speed limit, with the
/// size check and the flush before it takes its place (or, for the figure beside it, no
/// flush).
void background(benchmark::State& state, bool flushed) {
    quiet();
    if (!flushed) noFlush();
    for (auto _ : state)
        if (!backgroundTransfer("/big.bin")) state.SkipWithError("the background transfer failed");
    FileFlush::resetCalls();
}
void BM_BackgroundFile(benchmark::State& state) { background(state, true); }
void BM_BackgroundFileUnflushed(benchmark::State& state) { background(state, false); }

/// A plain libcurl download of the big file into `path`; `flush` flushes it before the
/// rename over `target`.
bool plainDownload(const std::string& path, const std::string& target, bool flush) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, cdn().bigUrl.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &toFile);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    bool ok = curl_easy_perform(e) == CURLE_OK;
    curl_easy_cleanup(e);
    ok = std::fflush(f) == 0 && ok;
    if (flush) ok = ::fdatasync(fileno(f)) == 0 && ok;
    std::fclose(f);
    return ok && ::rename(path.c_str(), target.c_str()) == 0;
}

/// Peer: a plain libcurl download of the same url into a file, flushed before its rename.
void BM_CurlEasyFile(benchmark::State& state) {
    Cdn& c = cdn();
    for (auto _ : state)
        if (!plainDownload(c.dir + "/big-peer.bin_", c.dir + "/big-peer.bin", true))
            state.SkipWithError("the plain download failed");
}

/// An old whole file at `path`, on the disk.
void oldFileAt(const std::string& path) {
    const std::string bytes(kBigFile, 'o');
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    if (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) ::fdatasync(fd);
    ::close(fd);
}

/// The main thread's save of the lists (what a frame, or the quit, does once a file took its
/// place), timed alone after `replace` put a new 50 MB file over an old one.
void listSaveAfterReplace(benchmark::State& state, const std::function<bool(const std::string&)>& replace) {
    quiet();
    Cdn& c = cdn();
    auto* m = AutoUpdateManager::getInstance();
    m->localFileParam = list(FileList::LOCAL, smallList());
    const std::string file = "/replaced.bin";
    for (auto _ : state) {
        oldFileAt(c.dir + file);
        if (!replace(file)) state.SkipWithError("the transfer failed");
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setPath(file);
        vo->setMd5(md5Of(static_cast<int>(state.iterations()), 4));
        m->localFileParam->setAutoUpdateVo(vo);
        const auto start = std::chrono::steady_clock::now();
        if (!m->saveFileToLocalAfterBgLoaded()) state.SkipWithError("the list save failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
void BM_ListSaveAfterReplace(benchmark::State& state) { listSaveAfterReplace(state, backgroundTransfer); }
void BM_ListSaveAfterPlainReplace(benchmark::State& state) {
    listSaveAfterReplace(state, [](const std::string& file) {
        const std::string target = cdn().dir + file;
        return plainDownload(target + "_", target, false);
    });
}

// ---- The main thread's version save after a small file of the game's own ---------------

/// What else writes while the game saves.
enum class Beside { Nothing, DirtyFiles, BackgroundFile };

/// Each save's time in ms, by benchmark, for the longest beside the median.
std::map<std::string, std::vector<double>>& saveTimes() {
    static std::map<std::string, std::vector<double>> times;
    return times;
}

/// Another program's bytes: 192 MiB of new files written and left dirty. New ones each time: a
/// file cut short and written again starts its own write-back.
void dirtyOtherFiles(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const std::string chunk(4u << 20, 'x');
    for (int i = 0; i < 48; ++i) {
        const int fd = ::open((dir + "/o" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return;
        if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) i = 48;
        ::close(fd);
    }
}

/// Runs `save` (the timed part) after a small file of the game's own was written, with
/// `beside` going on; `write` writes the small file. Each time is kept under `name`.
void versionSave(benchmark::State& state, const std::string& name, Beside beside, const std::function<bool()>& write,
                 const std::function<bool()>& save) {
    quiet();
    Cdn& c = cdn();
    const std::string others = c.dir + "/other-program";
    const std::string partial = c.dir + "/during.bin_";
    auto& times = saveTimes()[name];
    for (auto _ : state) {
        if (beside == Beside::DirtyFiles) dirtyOtherFiles(others);
        std::thread transfer;
        bool transferred = false;
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setSize(static_cast<int64_t>(kBigFile));
        HttpHelper h(
            vo, 0, [&](const std::shared_ptr<AutoUpdateVo>&) { transferred = true; },
            [](const std::shared_ptr<AutoUpdateVo>&, const std::string&) {}, nullptr);
        if (beside == Beside::BackgroundFile) {
            // The save comes once a third of the file is written.
            transfer = std::thread([&] { h.AsyDownLoad("/during.bin", c.bigUrl, c.dir, ""); });
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            std::error_code ec;
            while (std::filesystem::file_size(partial, ec) < kBigFile / 3 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!write()) state.SkipWithError("the game's file was not written");
        const auto start = std::chrono::steady_clock::now();
        if (!save()) state.SkipWithError("the version save failed");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e3);
        if (transfer.joinable()) {
            transfer.join();
            if (!transferred) state.SkipWithError("the background transfer failed");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(others, ec);
}

const std::vector<uint8_t>& ownBytes() {
    static const std::vector<uint8_t> bytes(4096, 'g');
    return bytes;
}

/// Ours: the game's file through the update's writer (marked written), then the version save,
/// which flushes it first.
void oursVersionSave(benchmark::State& state, const char* name, Beside beside) {
    versionSave(
        state, name, beside,
        [] {
            return AutoUpdateManager::saveFileToLocale(engine::Application::persistentDataPath() + "/own/f.ab",
                                                       &ownBytes());
        },
        [] {
            // The manager is made anew by versionSave's start, so it is looked up at each save.
            auto* m = AutoUpdateManager::getInstance();
            return ++m->localResVersion, m->saveLocalResVersion();
        });
}

/// Peer: the same two files by hand, the small one renamed into place unflushed, then both
/// flushed at the save.
void plainVersionSave(benchmark::State& state, const char* name, Beside beside) {
    const std::string own = cdn().dir + "/own-peer.ab";
    versionSave(
        state, name, beside,
        [own] {
            const int fd = ::open((own + "_").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0) return false;
            const bool ok = ::write(fd, ownBytes().data(), ownBytes().size()) ==
                            static_cast<ssize_t>(ownBytes().size());
            return ::close(fd) == 0 && ok && ::rename((own + "_").c_str(), own.c_str()) == 0;
        },
        [own] { return flushFile(own) && plainSave(cdn().dir + "/peer-resVersion.txt", "2\n"); });
}
void BM_VersionSaveQuiet(benchmark::State& state) {
    oursVersionSave(state, "BM_VersionSaveQuiet", Beside::Nothing);
}
void BM_PlainVersionSaveQuiet(benchmark::State& state) {
    plainVersionSave(state, "BM_PlainVersionSaveQuiet", Beside::Nothing);
}
void BM_VersionSaveBesideDirtyFiles(benchmark::State& state) {
    oursVersionSave(state, "BM_VersionSaveBesideDirtyFiles", Beside::DirtyFiles);
}
void BM_PlainVersionSaveBesideDirtyFiles(benchmark::State& state) {
    plainVersionSave(state, "BM_PlainVersionSaveBesideDirtyFiles", Beside::DirtyFiles);
}
void BM_VersionSaveDuringBackgroundFile(benchmark::State& state) {
    oursVersionSave(state, "BM_VersionSaveDuringBackgroundFile", Beside::BackgroundFile);
}
void BM_PlainVersionSaveDuringBackgroundFile(benchmark::State& state) {
    plainVersionSave(state, "BM_PlainVersionSaveDuringBackgroundFile", Beside::BackgroundFile);
}

/// "times, <label>: ours median M ms, longest L ms; by hand median M ms, longest L ms (<note>)".
void printSaveTimes(const std::string& label, const std::string& ours, const std::string& peer,
                    const std::string& note) {
    auto figures = [](const std::string& name) {
        auto it = saveTimes().find(name);
        if (it == saveTimes().end() || it->second.empty()) return std::string("not run");
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        char buf[96];
        std::snprintf(buf, sizeof buf, "median %.2f ms, longest %.2f ms of %zu", t[t.size() / 2], t.back(), t.size());
        return std::string(buf);
    };
    std::printf("times, %s: ours %s; by hand %s (%s)\n", label.c_str(), figures(ours).c_str(), figures(peer).c_str(),
                note.c_str());
}

// ---- The check of a file the loader fetched ----------------------------------------------

/// The body sizes, in KB: 4 KB, 1 MB, 8 MB and 50 MB.
constexpr int64_t kFetchedKb[] = {4, 1024, 8192, 51200};
/// The piece the transfer hands the download handler at a time.
constexpr size_t kPiece = 16u * 1024u;

/// A fetched body and its md5, made once per size.
struct FetchedBody {
    std::vector<uint8_t> bytes;
    std::string md5;
};

const FetchedBody& fetchedBody(int64_t kb) {
    static std::map<int64_t, FetchedBody> bodies;
    auto [it, added] = bodies.try_emplace(kb);
    if (added) {
        auto& b = it->second.bytes;
        b.resize(static_cast<size_t>(kb) * 1024u);
        // A 64 KB pattern, then copies of it: cheap for 50 MB, also under the sanitizers.
        const size_t block = std::min<size_t>(b.size(), 64u * 1024u);
        uint32_t x = 0x9e3779b9u;
        for (size_t i = 0; i < block; ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b[i] = static_cast<uint8_t>(x);
        }
        for (size_t at = block; at < b.size(); at += block)
            std::memcpy(&b[at], b.data(), std::min(block, b.size() - at));
        it->second.md5 = ContentMd5::of(b);
    }
    return it->second;
}

size_t piecesOf(size_t size) { return (size + kPiece - 1) / kPiece; }

/// The write the check guards: the body as the local copy, through the update's writer, into
/// a folder of this benchmark's own (removed as it ends).
void BM_FetchedWrite(benchmark::State& state) {
    quiet();
    const FetchedBody& body = fetchedBody(state.range(0));
    const testsupport::TempDir dir("bench_update_fetched");
    const std::string path = (dir / "res" / "fetched.ab").string();
    for (auto _ : state)
        if (!AutoUpdateManager::saveFileToLocale(path, &body.bytes)) state.SkipWithError("the write failed");
}

/// The check as the client makes it when the body ends: the listed md5 against the digest the
/// download handler took as the body arrived.
void BM_FetchedCheckAtEnd(benchmark::State& state) {
    quiet();
    const FetchedBody& body = fetchedBody(state.range(0));
    AutoUpdateVo listed;
    listed.setPath("/res/fetched.ab");
    listed.setMd5(body.md5);
    for (auto _ : state) {
        bool ok = UpdateResManager::fetchedBytesAreListed(listed, body.bytes, body.md5);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("the body was not the listed file");
    }
}

/// The digest the download handler takes as the body arrives: 16 KB pieces, then its end.
/// "piece" is the time of one piece.
void BM_FetchedStreamedMd5(benchmark::State& state) {
    const FetchedBody& body = fetchedBody(state.range(0));
    const uint8_t* data = body.bytes.data();
    const size_t size = body.bytes.size();
    std::string got;
    for (auto _ : state) {
        ContentMd5::Stream md5;
        for (size_t at = 0; at < size; at += kPiece) md5.add(data + at, std::min(kPiece, size - at));
        got = md5.finish();
        benchmark::DoNotOptimize(got.data());
    }
    if (got != body.md5) state.SkipWithError("the streamed digest is not the body's md5");
    state.counters["piece"] = benchmark::Counter(static_cast<double>(piecesOf(size)),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

/// The whole body's md5 at its end: the check's cost on the frame without the streamed digest.
void BM_FetchedWholeMd5(benchmark::State& state) {
    const FetchedBody& body = fetchedBody(state.range(0));
    std::string got;
    for (auto _ : state) {
        got = ContentMd5::of(body.bytes);
        benchmark::DoNotOptimize(got.data());
    }
    if (got != body.md5) state.SkipWithError("the digest is not the body's md5");
}

/// Decimals for three significant digits, at least `least`.
int decimalsFor(double v, int least) {
    if (!(v > 0) || v >= std::pow(10.0, 2 - least)) return least;
    return std::min(12, 2 + static_cast<int>(std::ceil(-std::log10(v))));
}

std::string sizeName(int64_t kb) { return kb < 1024 ? std::to_string(kb) + " KB" : std::to_string(kb / 1024) + " MB"; }

std::string msText(double seconds) {
    const double ms = seconds * 1e3;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f ms", decimalsFor(ms, 2), ms);
    return buf;
}

/// The ratio lines of one body size, as printRatio's (wall time), with as many decimals as a
/// ratio near zero needs, and the medians in ms.
void printFetchedCheck(const RatioReporter& reporter, int64_t kb) {
    const std::string arg = "/" + std::to_string(kb) + "/real_time";
    const std::string write = "BM_FetchedWrite" + arg, atEnd = "BM_FetchedCheckAtEnd" + arg,
                      streamed = "BM_FetchedStreamedMd5" + arg, whole = "BM_FetchedWholeMd5" + arg;
    const std::string label = "the check of a file the loader fetched, " + sizeName(kb);
    const std::string goal = kb == 8192 ? "goal: the check on the frame under 16 ms" : "the goal is for 8 MB";
    auto ratio = [&](const std::string& what, const std::string& ours, const std::string& note) {
        const auto r = reporter.ratio(ours, write, RatioReporter::Clock::Wall);
        if (!r) return;
        reporter.printRatio(label + ": " + what + ", over the write it guards", ours, write, RatioReporter::Clock::Wall,
                            "wall time; " + note,
                            decimalsFor(r->paired > 0 ? std::min(r->value, r->low) : r->value, 3));
    };
    ratio("the check as the body ends", atEnd, "a compare with the digest taken as it arrived; " + goal);
    ratio("the digest taken in 16 KB pieces as the body arrives", streamed, "spread over the frames it arrives in");
    ratio("a whole-body md5 at the end", whole, "the check on the frame without the streamed digest");
    const auto tWrite = reporter.median(write, RatioReporter::Clock::Wall);
    const auto tEnd = reporter.median(atEnd, RatioReporter::Clock::Wall);
    const auto tStreamed = reporter.median(streamed, RatioReporter::Clock::Wall);
    const auto tWhole = reporter.median(whole, RatioReporter::Clock::Wall);
    if (!tWrite || !tEnd || !tStreamed || !tWhole) return;
    const size_t pieces = piecesOf(static_cast<size_t>(kb) * 1024u);
    const double perPiece = *tStreamed / static_cast<double>(pieces);
    const std::string piece = kb * 1024 < static_cast<int64_t>(kPiece) ? "one piece of " + sizeName(kb)
                                                                       : std::to_string(pieces) + " pieces of 16 KB";
    std::printf("times, %s: the write %s; the check as the body ends %s; the streamed digest %s (%s, %s each); "
                "a whole-body md5 %s (medians; %s)\n",
                label.c_str(), msText(*tWrite).c_str(), msText(*tEnd).c_str(), msText(*tStreamed).c_str(),
                piece.c_str(), msText(perPiece).c_str(), msText(*tWhole).c_str(), goal.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    enum class Timing { Cpu, Wall, Manual };
    struct Pair {
        const char* label;
        const char* ours;
        void (*oursFn)(benchmark::State&);
        const char* peer;
        void (*peerFn)(benchmark::State&);
        int64_t arg;
        Timing timing;
        const char* goal;
        int64_t iterations;  // 0: as the library decides
    };
    const Pair pairs[] = {
        {"main decision, 100000 entries", "BM_MainDecision", BM_MainDecision, "BM_PlainLookups", BM_PlainLookups,
         kEntries, Timing::Cpu, "goal: ours under 300 ms", 0},
        {"whole local list save, 100000 entries", "BM_WholeListSave", BM_WholeListSave, "BM_OneWrite", BM_OneWrite,
         kEntries, Timing::Cpu, "no goal; repeated every 20 files", 0},
        {"2000 files of 1-64 KB, 50 at a time, flushed", "BM_StreamedRequests", BM_StreamedRequests, "BM_CurlMulti",
         BM_CurlMulti, kFiles, Timing::Wall, "goal: at most 1.3", 0},
        {"the flush's own cost, 2000 files", "BM_StreamedRequests", nullptr, "BM_StreamedRequestsUnflushed",
         BM_StreamedRequestsUnflushed, kFiles, Timing::Wall, "each file flushed at the next list save", 0},
        {"a flush of each of 2000 files as it ends over the flushes at the list save",
         "BM_StreamedRequestsEachFlushed", BM_StreamedRequestsEachFlushed, "BM_StreamedRequests", nullptr, kFiles,
         Timing::Wall, "a design not taken", 0},
        {"the flushes at the list save without the write-back started first, 2000 files",
         "BM_StreamedRequestsNoWriteback", BM_StreamedRequestsNoWriteback, "BM_StreamedRequests", nullptr, kFiles,
         Timing::Wall, "a design not taken", 0},
        {"one 50 MB background file, flushed", "BM_BackgroundFile", BM_BackgroundFile, "BM_CurlEasyFile",
         BM_CurlEasyFile, static_cast<int64_t>(kBigFile >> 20), Timing::Wall,
         "goal: at most 1.11, i.e. 0.9 of the throughput", 0},
        {"the flush's own cost, one 50 MB background file", "BM_BackgroundFile", nullptr,
         "BM_BackgroundFileUnflushed", BM_BackgroundFileUnflushed, static_cast<int64_t>(kBigFile >> 20), Timing::Wall,
         "on the worker", 0},
        {"the main thread's list save after a 50 MB file replaced an old one", "BM_ListSaveAfterReplace",
         BM_ListSaveAfterReplace, "BM_ListSaveAfterPlainReplace", BM_ListSaveAfterPlainReplace,
         static_cast<int64_t>(kBigFile >> 20), Timing::Manual, "ours flushed the file on its worker", 3},
        {"the version save after a 4 KB file of the game's own, nothing else dirty", "BM_VersionSaveQuiet",
         BM_VersionSaveQuiet, "BM_PlainVersionSaveQuiet", BM_PlainVersionSaveQuiet, 4, Timing::Manual,
         "by hand: both files flushed at the save", 5},
        {"the version save after a 4 KB file of the game's own, 192 MiB of another program's dirty",
         "BM_VersionSaveBesideDirtyFiles", BM_VersionSaveBesideDirtyFiles, "BM_PlainVersionSaveBesideDirtyFiles",
         BM_PlainVersionSaveBesideDirtyFiles, 4, Timing::Manual, "by hand: both files flushed at the save", 3},
        {"the version save after a 4 KB file of the game's own, during a 50 MB background file",
         "BM_VersionSaveDuringBackgroundFile", BM_VersionSaveDuringBackgroundFile,
         "BM_PlainVersionSaveDuringBackgroundFile", BM_PlainVersionSaveDuringBackgroundFile, 4, Timing::Manual,
         "by hand: both files flushed at the save", 3},
    };
    // Loopback transfers share the machine: without repetitions asked for, each of them runs
    // three times, alternating with its peer, and the medians are compared. A benchmark two
    // pairs share is registered once (a pair without its function names one registered before).
    const int copies = benchratio::repetitionsAsked(argc, argv) > 1 ? 1 : 3;
    for (const auto& p : pairs) {
        for (int k = 0; k < (p.timing == Timing::Cpu ? 1 : copies); ++k) {
            for (auto [name, fn] : {std::pair{p.ours, p.oursFn}, std::pair{p.peer, p.peerFn}}) {
                if (!fn) continue;
                auto* b = benchmark::RegisterBenchmark(name, fn)->Arg(p.arg)->Unit(benchmark::kMillisecond);
                if (p.timing == Timing::Wall) b->UseRealTime();
                if (p.timing == Timing::Manual) b->UseManualTime();
                if (p.iterations > 0) b->Iterations(p.iterations);
            }
        }
    }
    // The check of a fetched file, per body size: the write it guards and the three ways of
    // checking next to each other, as many times as a transfer.
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> fetched[] = {{"BM_FetchedWrite", BM_FetchedWrite},
                                                  {"BM_FetchedCheckAtEnd", BM_FetchedCheckAtEnd},
                                                  {"BM_FetchedStreamedMd5", BM_FetchedStreamedMd5},
                                                  {"BM_FetchedWholeMd5", BM_FetchedWholeMd5}};
    for (int64_t kb : kFetchedKb)
        for (int k = 0; k < copies; ++k)
            for (const auto& [name, fn] : fetched)
                benchmark::RegisterBenchmark(name, fn)->Arg(kb)->Unit(benchmark::kMicrosecond)->UseRealTime();
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    for (const auto& p : pairs) {
        const std::string arg = "/" + std::to_string(p.arg);
        const std::string iterations = p.iterations > 0 ? "/iterations:" + std::to_string(p.iterations) : "";
        const std::string suffix =
            iterations + (p.timing == Timing::Wall ? "/real_time" : p.timing == Timing::Manual ? "/manual_time" : "");
        reporter.printRatio(std::string(p.label), p.ours + arg + suffix, p.peer + arg + suffix,
                            p.timing == Timing::Cpu ? RatioReporter::Clock::Cpu : RatioReporter::Clock::Wall,
                            std::string(p.timing == Timing::Cpu ? "CPU" : "wall") + " time; " + p.goal);
        if (std::string_view(p.ours).rfind("BM_VersionSave", 0) == 0)
            printSaveTimes(p.label, p.ours, p.peer, "goal: under 16 ms");
    }
    for (int64_t kb : kFetchedKb) printFetchedCheck(reporter, kb);
    benchmark::Shutdown();
    return 0;
}
