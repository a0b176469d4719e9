#pragma once
// The resumable download of the app package: one blocking transfer on the calling (worker)
// thread of `serverUrl` into the full file path `localUrl`, through the partial file of
// WebReqState in blocks of AppBufferSize bytes, without speed limit. The progress figures
// (`length`, `total`, `getProgress`) are atomic, written by the transfer and read by the
// main thread. The outcome is reported once, on the transfer's thread; the user hands it to
// the main thread before acting on it. The helper is made on the main thread and takes the
// time-outs there, so the transfer touches no shared state. A finished body is checked by
// its byte count only: the check value names the package's version, it is no md5.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "update/FileFlush.h"
#include "update/RangeDownload.h"

class HttpHelper3 {
public:
    static constexpr int32_t AppBufferSize = 4096;
    using CompleteDelegate = std::function<void()>;
    using ErrorDelegate = std::function<void(const std::string&)>;

    /// Main thread: takes the settings the transfer needs.
    HttpHelper3();

    /// Runs the whole transfer; reports the outcome once through the callbacks.
    void AsyDownLoad(const std::string& serverUrl, const std::string& localUrl, const std::string& md5,
                     CompleteDelegate onComplete, ErrorDelegate onError);
    /// (bytes on disk before + bytes of this response) / (bytes before + the response's
    /// length); 0 while that is below 1.
    double getProgress() const;
    int64_t length() const { return _oldDownTotal.load() + _length.load(); }
    int64_t total() const { return _oldDownTotal.load() + _total.load(); }
    bool isTotalInit() const { return _isTotalInit.load(); }
    /// Makes a running transfer stop at once (it then fails as interrupted by the quit); any
    /// thread.
    void closeStream() { stop_.request(); }
    /// Deletes the two partial files of `localUrl`.
    void deleteFile();
    /// Writes the error line of a failed transfer (on the main thread: the worker never
    /// writes to the log itself).
    void flushLog();

    std::string serverUrl;
    std::string localUrl;

private:
    void fail(const std::string& message);

    CompleteDelegate onComplete;
    ErrorDelegate onError;
    std::atomic<int64_t> _oldDownTotal{0};
    std::atomic<int64_t> _length{0};
    std::atomic<int64_t> _total{9999};
    std::atomic<bool> _isTotalInit{false};
    RangeDownload::Timeouts timeouts_;
    FileFlush::Calls flush_;
    RangeDownload::Stop stop_;
    std::vector<std::string> pendingLog_;
};
