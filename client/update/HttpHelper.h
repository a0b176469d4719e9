#pragma once
// The resumable file download of the background downloader: one blocking transfer on the
// calling (worker) thread, into the partial file of WebReqState, in blocks of BufferSize
// bytes, each block taking at least limitRateTime milliseconds. A finished body is checked
// against the listed size and md5, then renamed into place and its marker deleted; every
// failure deletes both partial files and reports one error. A range request answered with
// 200 starts the file again from byte 0. A partial file that already holds the listed size
// is checked and put in place without a request (or, when it is not the listed file,
// emptied and fetched again from byte 0).
//
// Two ways to stop: closeStream() makes the transfer fail as any failure does (files
// deleted, the error reported); cutOff(), for the end of the process, ends it as if the
// process had ended: the partial file keeps every block and its marker, nothing is reported,
// and the next attempt continues from there. Either ends the transfer's wait for the
// connection, the throttle's wait and the md5 check of a finished body at once (a whole
// partial file cut off there is checked again and used by the next attempt).
//
// The helper is made on the main thread and takes there everything the transfer reads besides
// its arguments (the entry's listed size, the time-outs, the url's cache-busting mode and
// stamp, the pace, the flush), so the transfer itself touches no shared state. A finished
// file is flushed to the disk on the worker before its rename. The pace (sleep and
// clock) is injectable so tests can check the throttle without waiting.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "update/FileFlush.h"
#include "update/RangeDownload.h"

class AutoUpdateVo;
class WebReqState;

class HttpHelper {
public:
    static constexpr int32_t BufferSize = 2048;
    using HttpCompleteDelegate = std::function<void(const std::shared_ptr<AutoUpdateVo>&)>;
    using HttpErrorDelegate = std::function<void(const std::shared_ptr<AutoUpdateVo>&, const std::string&)>;
    using HttpProgressDelegate =
        std::function<void(const std::shared_ptr<AutoUpdateVo>&, int64_t block, int64_t received, int64_t total)>;

    /// How the throttle waits and measures (milliseconds); the real clock by default, where
    /// the wait (no `sleep`) ends early when the transfer is stopped.
    struct Pace {
        std::function<void(int64_t)> sleep;
        std::function<double()> nowMs;
    };
    /// The pace helpers made from now on use; set on the main thread.
    static Pace& pace();
    static void resetPace();

    /// Whether the file's bytes have the listed md5 (true without one, or for the loader's "T0").
    static bool contentMatches(const std::string& path, const std::optional<std::string>& md5);

    /// limitSpeed in KB/s; below 1 no limit. Main thread.
    HttpHelper(std::shared_ptr<AutoUpdateVo> paramObj, int32_t limitSpeed, HttpCompleteDelegate onComplete,
               HttpErrorDelegate onError, HttpProgressDelegate onProgress);
    ~HttpHelper();

    /// Runs the whole transfer of `serverUrl` into `localDir` + `fileName`; reports the
    /// outcome once through the delegates (on this thread, which may be any).
    void AsyDownLoad(const std::string& fileName, const std::string& serverUrl, const std::string& localDir,
                     const std::string& md5);
    /// Makes a running transfer stop (it then fails); safe from any thread.
    void closeStream();
    /// Makes a running transfer stop as cut off by the end of the process: the partial file
    /// and its marker stay, no outcome is reported. Safe from any thread.
    void cutOff();
    /// Deletes the two partial files.
    void deleteFile();
    /// Writes the error lines the transfer collected (on the main thread, after the outcome
    /// was handed back: the worker never writes to the log itself).
    void flushLog();

    std::string md5;
    std::string localDir;
    std::string fileName;
    std::shared_ptr<AutoUpdateVo> paramObj;
    /// Milliseconds per block; 0 = no limit.
    float limitRateTime = 0;
    /// Bytes received by this transfer so far, and the response's length (-1 until known).
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> total{-1};

private:
    void fail(const std::string& message);
    void stop(bool cutOff);
    /// Waits `ms` milliseconds for the throttle, or less when the transfer is stopped.
    void waitPace(int64_t ms);
    enum class Check { Matches, Differs, Stopped };
    /// The file against the md5 (a match without one); a stop ends the reading.
    Check checkContent(const std::string& path);
    enum class Whole { No, Used, Stopped };
    /// A partial file of the listed size is used as it is (Used); No when it is not the
    /// listed file (it is then emptied) or not of that size.
    Whole wholePartial(WebReqState& state);
    /// Ends a transfer whose content check a stop cut short.
    void stoppedInCheck();
    /// Checks the partial file against the list, then takes its place.
    void finish();
    /// Moves the checked partial file into place and reports the outcome.
    void takePlace();
    std::string target() const { return localDir + fileName; }

    HttpCompleteDelegate onComplete;
    HttpErrorDelegate onError;
    HttpProgressDelegate onProgress;
    int64_t listedSize_ = 0;
    Pace pace_;
    FileFlush::Calls flush_;
    RangeDownload::Timeouts timeouts_;
    int32_t httpVersionType_ = 0;
    std::string versionTimestamp_;
    RangeDownload::Stop stop_;
    std::atomic<bool> cutOff_{false};
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    std::vector<std::string> pendingLog_;
};
