/*
 * Carries one download from request to finished file. AsyDownLoad() opens the partial file, then
 * either uses it as it is when it is already whole or lets RangeDownload fill it, with the
 * throttle running in the block hook. finish() checks the result and takePlace() renames it. A
 * transfer ends in takePlace(), in fail(), or silently after cutOff(). The stop flag links the
 * calling threads with the transfer, and error lines wait in pendingLog_ until flushLog().
 */
#include "update/HttpHelper.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/LogManager.h"
#include "update/AutoUpdateVo.h"
#include "update/ContentMd5.h"
#include "update/RangeDownload.h"
#include "update/UrlManager.h"
#include "update/WebReqState.h"

namespace fs = std::filesystem;

namespace {
// The null sleep makes waitPace() use its interruptible wait. The steady clock keeps block times
// right when the system time is changed.
HttpHelper::Pace realPace() {
    return {nullptr, [] {
                using namespace std::chrono;
                return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
            }};
}
}  // namespace

bool HttpHelper::contentMatches(const std::string& path, const std::optional<std::string>& listed) {
    if (!listed || !ContentMd5::isChecked(*listed)) return true;
    return ContentMd5::same(ContentMd5::ofFile(path), *listed);
}

HttpHelper::Check HttpHelper::checkContent(const std::string& path) {
    // Without an md5 to check, the answer is a match even if a stop was requested.
    if (!ContentMd5::isChecked(md5)) return Check::Matches;
    const std::string got = ContentMd5::ofFile(path, &stop_.flag());
    // Asked before comparing: a hash cut short by the stop would look like a wrong file, and the
    // partial file would be lost.
    if (stop_.requested()) return Check::Stopped;
    return ContentMd5::same(got, md5) ? Check::Matches : Check::Differs;
}

HttpHelper::Pace& HttpHelper::pace() {
    static Pace p = realPace();
    return p;
}
void HttpHelper::resetPace() { pace() = realPace(); }

HttpHelper::HttpHelper(std::shared_ptr<AutoUpdateVo> param, int32_t limitSpeed, HttpCompleteDelegate complete,
                       HttpErrorDelegate error, HttpProgressDelegate progress)
    : paramObj(std::move(param)),
      onComplete(std::move(complete)),
      onError(std::move(error)),
      onProgress(std::move(progress)),
      listedSize_(paramObj ? paramObj->size() : 0),
      pace_(pace()),
      flush_(FileFlush::calls()),
      timeouts_(RangeDownload::timeouts()),
      httpVersionType_(UrlManager::httpVersionType()),
      versionTimestamp_(UrlManager::versionTimestamp()) {
    // Converts KB/s to milliseconds per block: 100 KB/s is 100 * 1024 / 2048 = 50 blocks a second,
    // so 20 ms each.
    if (limitSpeed >= 1) limitRateTime = 1000.0f / (static_cast<float>(limitSpeed) * 1024.0f / BufferSize);
}

HttpHelper::~HttpHelper() = default;

void HttpHelper::closeStream() { stop(false); }
void HttpHelper::cutOff() { stop(true); }

void HttpHelper::stop(bool cut) {
    {
        // The flag is set under the mutex that waitPace() holds while testing it, so a stop cannot
        // fall between that test and the sleep and go unnoticed.
        std::lock_guard<std::mutex> lock(stopMutex_);
        // Set before the stop request, so a transfer that sees the stop also sees that it was a
        // cut-off. A later closeStream() does not clear it.
        if (cut) cutOff_ = true;
        stop_.request();
    }
    stopped_.notify_all();
}

void HttpHelper::waitPace(int64_t ms) {
    // An injected sleep runs its full course; only the wait below ends early on a stop.
    if (pace_.sleep) {
        pace_.sleep(ms);
        return;
    }
    std::unique_lock<std::mutex> lock(stopMutex_);
    stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.requested(); });
}

void HttpHelper::deleteFile() {
    // The error code overload keeps a missing or locked file from throwing here.
    std::error_code ec;
    fs::remove(WebReqState::partialPath(target()), ec);
    fs::remove(WebReqState::markerPath(target()), ec);
}

void HttpHelper::flushLog() {
    for (const auto& line : pendingLog_) LogManager::LogError(line, false);
    pendingLog_.clear();
}

// Deletes the files before reporting, so the handler finds none of them left. Both delegates are
// cleared before the call, so no second outcome can be reported.
void HttpHelper::fail(const std::string& message) {
    pendingLog_.push_back(" =====httpHelper======error : file:" + target() + "  ,  error  " + message);
    deleteFile();
    auto handler = std::move(onError);
    onError = nullptr;
    onComplete = nullptr;
    if (handler) handler(paramObj, message);
}

void HttpHelper::AsyDownLoad(const std::string& file, const std::string& serverUrl, const std::string& dir,
                             const std::string& md5Text) {
    fileName = file, localDir = dir, md5 = md5Text;
    std::unique_ptr<WebReqState> state;
    // Creating the folders and opening the partial file can both throw; either becomes an ordinary
    // failure report.
    try {
        fs::create_directories(fs::path(target()).parent_path());
        state = std::make_unique<WebReqState>(target(), md5, BufferSize);
    } catch (const std::exception& e) {
        pendingLog_.push_back(" ===========http helper error , " + WebReqState::partialPath(target()) + "    ,  " +
                              e.what());
        fail("==== reqState.fs is null , " + target());
        return;
    }
    std::string url = serverUrl;
    if (httpVersionType_ == 1 && !md5.empty()) url += "?a=" + md5;
    else if (httpVersionType_ == 2) url += versionTimestamp_;

    // Each block waits out the rest of its share of the speed limit before it is written.
    // Waits are whole milliseconds: what a wait leaves out is owed by the next block, so the
    // limit holds however small a block's share is.
    double lastBlockStart = -1;
    double owed = 0;
    RangeDownload::Hooks hooks;
    hooks.onStart = [this](int64_t length, bool) { total = length; };
    hooks.onBlock = [this, &lastBlockStart, &owed](size_t n) {
        received += static_cast<int64_t>(n);
        if (onProgress) onProgress(paramObj, static_cast<int64_t>(n), received.load(), total.load());
        auto& p = pace_;
        if (limitRateTime > 0) {
            // The first block has no earlier start to measure from, so it counts as having taken
            // no time and waits its full share.
            const double took = lastBlockStart < 0 ? 0 : p.nowMs() - lastBlockStart;
            // At 5000 KB/s a block's share is 0.4 ms: with instant blocks the debt runs 0.4, 0.8,
            // 1.2, then 1 ms is waited and 0.2 carried on. The floor of zero means a slow block
            // earns no credit, so no burst follows a stall.
            owed = std::max(0.0, owed + static_cast<double>(limitRateTime) - took);
            const double wait = std::floor(owed);
            if (wait >= 1) {
                waitPace(static_cast<int64_t>(wait));
                owed -= wait;
            }
        }
        // Taken after the wait, so the waiting is not counted as time the next block has already
        // used.
        lastBlockStart = p.nowMs();
    };
    if (const Whole whole = wholePartial(*state); whole != Whole::No) {
        // Closes the partial file before it is renamed or deleted.
        state.reset();
        if (whole == Whole::Used) takePlace();
        else stoppedInCheck();
        return;
    }
    const RangeDownload::Result r = RangeDownload::run(*state, url, stop_, hooks, timeouts_);
    state.reset();  // closes the partial file
    // Cut off by the end of the process: what arrived stays for the next start.
    if (r.end == RangeDownload::End::Interrupted && cutOff_) return;
    // Only Done leaves the switch and goes on to the checks; the other ends report one failure and
    // return.
    switch (r.end) {
        case RangeDownload::End::Done: break;
        case RangeDownload::End::NoClient: fail("==== ResponseCallback: req is null , " + target()); return;
        case RangeDownload::End::BadStatus: fail("HttpStatusCode Error " + std::to_string(r.status)); return;
        case RangeDownload::End::WriteFailed:
            fail("cannot write " + WebReqState::partialPath(target()) + ": " + r.message);
            return;
        case RangeDownload::End::Interrupted: fail("interrupt load"); return;
        case RangeDownload::End::NetError:
        case RangeDownload::End::Encoded:
        case RangeDownload::End::BadRange: fail(r.message); return;
    }
    finish();
}

HttpHelper::Whole HttpHelper::wholePartial(WebReqState& state) {
    // Without a listed size there is no telling whether the file is whole, so the transfer simply
    // continues it.
    if (listedSize_ <= 0 || state.length() < listedSize_) return Whole::No;
    // Every listed byte is here already (the transfer ended before its rename): asking for
    // the range past the end would only be refused.
    if (state.length() == listedSize_) {
        const Check c = checkContent(WebReqState::partialPath(target()));
        if (c == Check::Matches) return Whole::Used;
        if (c == Check::Stopped) return Whole::Stopped;
    }
    // Reached by a file that is too long or has the wrong md5. With 5000 bytes listed, 3000 are
    // continued, 5000 are checked, and 6000 are emptied here.
    state.restart();
    return Whole::No;
}

void HttpHelper::stoppedInCheck() {
    // The end of the process leaves the whole partial file and its marker for the next
    // start, which checks it again; any other stop fails the transfer as a stop does.
    if (cutOff_) return;
    fail("interrupt load");
}

void HttpHelper::finish() {
    // The listed size and md5 are checked before the file takes its place.
    const std::string partial = WebReqState::partialPath(target());
    std::error_code ec;
    const int64_t listed = listedSize_;
    // If the size cannot be read, file_size gives its largest value, which becomes -1 here and
    // fails the comparison with a listed size.
    const int64_t got = static_cast<int64_t>(fs::file_size(partial, ec));
    // Compared before the md5, which has to read the whole file. An entry without a listed size
    // relies on the md5 alone.
    if (listed > 0 && got != listed) {
        fail("size check failed: " + std::to_string(got) + " of " + std::to_string(listed) + " bytes");
        return;
    }
    switch (checkContent(partial)) {
        case Check::Matches: takePlace(); return;
        case Check::Differs: fail("md5 check failed"); return;
        case Check::Stopped: stoppedInCheck(); return;
    }
}

void HttpHelper::takePlace() {
    // A refused flush or rename is a failed transfer too: fail() then deletes the partial file
    // although its content was right.
    if (const std::string failure = WebReqState::moveIntoPlace(target(), flush_); !failure.empty()) {
        fail(failure);
        return;
    }
    // Moved out and cleared before the call, as in fail(), so this success is the only outcome
    // reported.
    auto handler = std::move(onComplete);
    onComplete = nullptr;
    onError = nullptr;
    if (handler) handler(paramObj);
}
