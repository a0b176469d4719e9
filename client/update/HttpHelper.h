#pragma once
// The resumable file download of the background downloader: one blocking transfer on the
// calling (worker) thread, into the partial file of WebReqState, in blocks of BufferSize
// bytes, each block taking at least limitRateTime milliseconds. A finished body is checked
// against the listed size and md5, then renamed into place and its marker deleted; every
// failure deletes both partial files and reports one error. A range request answered with
// 200 starts the file again from byte 0.
//
// The pace (sleep and clock) is injectable so tests can check the throttle without waiting.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AutoUpdateVo;
class WebReqState;

class HttpHelper {
public:
    static constexpr int32_t BufferSize = 2048;
    using HttpCompleteDelegate = std::function<void(const std::shared_ptr<AutoUpdateVo>&)>;
    using HttpErrorDelegate = std::function<void(const std::shared_ptr<AutoUpdateVo>&, const std::string&)>;
    using HttpProgressDelegate =
        std::function<void(const std::shared_ptr<AutoUpdateVo>&, int64_t block, int64_t received, int64_t total)>;

    /// How the throttle waits and measures (milliseconds); the real clock by default.
    struct Pace {
        std::function<void(int64_t)> sleep;
        std::function<double()> nowMs;
    };
    static Pace& pace();
    static void resetPace();
    /// Transfer time-outs from the settings (connect seconds; low speed bytes/s over seconds).
    struct Timeouts {
        long connectSeconds = 15;
        long lowSpeedBytes = 1024;
        long lowSpeedSeconds = 30;
    };
    static Timeouts timeouts();

    /// Whether the file's bytes have the listed md5 (true without one, or for the loader's "T0").
    static bool contentMatches(const std::string& path, const std::optional<std::string>& md5);

    /// limitSpeed in KB/s; below 1 no limit.
    HttpHelper(std::shared_ptr<AutoUpdateVo> paramObj, int32_t limitSpeed, HttpCompleteDelegate onComplete,
               HttpErrorDelegate onError, HttpProgressDelegate onProgress);
    ~HttpHelper();

    /// Runs the whole transfer of `serverUrl` into `localDir` + `fileName`; reports the
    /// outcome once through the delegates (on this thread).
    void AsyDownLoad(const std::string& fileName, const std::string& serverUrl, const std::string& localDir,
                     const std::string& md5);
    /// Makes a running transfer stop (it then fails); safe from any thread.
    void closeStream();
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
    std::string target() const { return localDir + fileName; }

    HttpCompleteDelegate onComplete;
    HttpErrorDelegate onError;
    HttpProgressDelegate onProgress;
    std::atomic<bool> abort_{false};
    std::vector<std::string> pendingLog_;
};
