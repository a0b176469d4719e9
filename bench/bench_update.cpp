// The update controller's hot paths over 100,000-entry lists: the main decision (what to
// fetch, judged against the package and local lists; budget 300 ms) beside a plain walk
// doing the same three lookups per entry (peer), and the whole-list save the pre-download
// repeats every 20 files beside one write of the same bytes (peer).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

#include "RatioReporter.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "update/AutoUpdateManager.h"
#include "update/FileListLoadParam.h"
#include "update/UpdateResManager.h"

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
    static const std::string dir = (std::filesystem::temp_directory_path() / "bench_update").string();
    std::filesystem::create_directories(dir);
    engine::Application::setPersistentDataPath(dir);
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

}  // namespace

int main(int argc, char** argv) {
    return runSideBySide(
        argc, argv,
        {{"main decision, 100000 entries (budget 300 ms)", "BM_MainDecision", BM_MainDecision, "BM_PlainLookups",
          BM_PlainLookups, {kEntries}},
         {"whole local list save, 100000 entries", "BM_WholeListSave", BM_WholeListSave, "BM_OneWrite", BM_OneWrite,
          {kEntries}}},
        benchmark::kMillisecond);
}
