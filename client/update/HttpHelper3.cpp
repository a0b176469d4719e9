/*
 * Runs one download from its start to a single outcome. AsyDownLoad() opens the partial file and
 * lets RangeDownload::run() fill it, while two hooks feed the atomic counters behind the progress
 * figures. The byte count is then checked and the file moved into place. Failures go through
 * fail(), which queues a log line, deletes the partial files and calls the error callback. Queued
 * lines reach the log when flushLog() is called.
 */
#include "update/HttpHelper3.h"

#include <filesystem>
#include <memory>

#include "core/LogManager.h"
#include "update/RangeDownload.h"
#include "update/WebReqState.h"

namespace fs = std::filesystem;

HttpHelper3::HttpHelper3() : timeouts_(RangeDownload::timeouts()), flush_(FileFlush::calls()) {}

double HttpHelper3::getProgress() const {
    const int64_t whole = total();
    // With 300 bytes on disk and 200 received of a 700 byte response this is 500 / 1000 = 0.5.
    return whole < 1 ? 0.0 : static_cast<double>(length()) / static_cast<double>(whole);
}

void HttpHelper3::deleteFile() {
    // The error_code overloads do not throw, so a file that is already gone is no failure.
    std::error_code ec;
    fs::remove(WebReqState::partialPath(localUrl), ec);
    fs::remove(WebReqState::markerPath(localUrl), ec);
}

void HttpHelper3::flushLog() {
    for (const auto& line : pendingLog_) LogManager::LogError(line, false);
    pendingLog_.clear();
}

void HttpHelper3::fail(const std::string& message) {
    const int64_t whole = total();
    // Whole-number division cuts off the fraction: 999 of 1000 bytes gives 99.
    const int64_t percent = whole < 1 ? 0 : length() * 100 / whole;
    const std::string full = " ===httpHelper3========error file:" + serverUrl + " , download progress " +
                             std::to_string(percent) + "%  , error  " + message;
    pendingLog_.push_back(full);
    deleteFile();
    // Both callbacks are cleared before the call, so a handler that starts another download here
    // does not get its new callbacks wiped afterwards.
    auto handler = std::move(onError);
    onError = nullptr;
    onComplete = nullptr;
    if (handler) handler(full);
}

void HttpHelper3::AsyDownLoad(const std::string& server, const std::string& local, const std::string& md5,
                              CompleteDelegate complete, ErrorDelegate error) {
    serverUrl = server, localUrl = local;
    onComplete = std::move(complete), onError = std::move(error);
    std::unique_ptr<WebReqState> state;
    try {
        fs::create_directories(fs::path(localUrl).parent_path());
        state = std::make_unique<WebReqState>(localUrl, md5, AppBufferSize);
    } catch (const std::exception& e) {
        pendingLog_.push_back(" ===========http helper error , " + WebReqState::partialPath(localUrl) + "    ,  " +
                              e.what());
        fail("==== reqState.fs is null , " + localUrl);
        return;
    }
    _oldDownTotal = state->length();
    RangeDownload::Hooks hooks;
    hooks.onStart = [this](int64_t length, bool restarted) {
        // The server sends the whole body again, so the old bytes must not count: 300 on disk and
        // a restarted length of 1000 give a total of 1000, not 1300.
        if (restarted) _oldDownTotal = 0;
        _length = 0;
        _total = length;
        _isTotalInit = true;
    };
    hooks.onBlock = [this](size_t n) { _length += static_cast<int64_t>(n); };
    const RangeDownload::Result r = RangeDownload::run(*state, serverUrl, stop_, hooks, timeouts_);
    // Has to come before fail() deletes the file or moveIntoPlace() moves it, as Windows can
    // refuse both for an open file.
    state.reset();  // closes the partial file
    switch (r.end) {
        case RangeDownload::End::Done: break;
        case RangeDownload::End::NoClient: fail("==== ResponseCallback: req is null , " + localUrl); return;
        case RangeDownload::End::BadStatus: fail("HttpStatusCode Error " + std::to_string(r.status)); return;
        case RangeDownload::End::WriteFailed:
            fail("cannot write " + WebReqState::partialPath(localUrl) + ": " + r.message);
            return;
        case RangeDownload::End::Interrupted:
            fail(stop_.requested() ? " game quit , interrupt load " : "interrupt load");
            return;
        case RangeDownload::End::NetError:
        case RangeDownload::End::Encoded:
        case RangeDownload::End::BadRange: fail(r.message); return;
    }
    // A body of no announced length is whole when the transfer ended cleanly.
    if (_isTotalInit && _total.load() < 0) _total = _length.load();
    // Both figures cover this response alone, without the bytes from before: 900 received of 1000
    // announced fails even after a clean end.
    if (!_isTotalInit || _length.load() != _total.load()) {
        fail("interrupt load");
        return;
    }
    if (const std::string failure = WebReqState::moveIntoPlace(localUrl, flush_); !failure.empty()) {
        fail(failure);
        return;
    }
    auto handler = std::move(onComplete);
    onComplete = nullptr;
    onError = nullptr;
    if (handler) handler();
}
