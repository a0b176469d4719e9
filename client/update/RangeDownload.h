#pragma once
// One blocking resumable GET into a partial file (WebReqState), shared by the background
// file download and the app package download: the range starts at the partial file's
// length, a range answered with 200 empties the partial file first, and the body is cut
// into blocks of the state's buffer size, each handed to `onBlock` before it is written and
// flushed. Redirects are followed as the engine's requests follow them (at most 10, http and
// https only), the range going along; the status rule and the range's handling apply to the
// answer the redirects end on. The request asks for the identity coding, and an answer in
// any other content coding fails before a byte of it is written, as does a 206 whose
// Content-Range does not start at the partial file's length (or that has none). The outcome says how the
// transfer ended; the callers turn it into their own messages and decide what a finished
// body needs before it takes its place.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class WebReqState;

class RangeDownload {
public:
    enum class End {
        Done,         // the whole announced body arrived
        NoClient,     // no HTTP client could be made
        BadStatus,    // neither 200 nor 206
        WriteFailed,  // the partial file could not be written
        Interrupted,  // the body ended short, or the transfer was stopped
        NetError,     // the HTTP client's own failure (time-outs and too many redirects included)
        Encoded,      // the answer came in a content coding other than identity
        BadRange,     // a 206 whose Content-Range does not start where the range asked (or none)
    };
    /// The stop of one transfer: set from any thread, it ends the transfer's wait for the
    /// connection at once. The transfer registers its client here while it runs, so a stop
    /// that comes before the transfer starts or after it ended touches no client.
    class Stop {
    public:
        /// Sets the stop and wakes the running transfer's client; true when there was one to
        /// wake (from its making to its end). Any thread.
        bool request();
        bool requested() const { return flag_.load(); }
        /// The flag alone, for the waits outside the transfer.
        const std::atomic<bool>& flag() const { return flag_; }
        /// A running transfer's registration (RangeDownload.cpp).
        class Wakeable;

    private:
        std::atomic<bool> flag_{false};
        std::mutex mutex_;
        void* multi_ = nullptr;
    };
    struct Hooks {
        /// The status was 200 or 206: the body's length (-1 when not announced) and whether
        /// the partial file was emptied because the range was ignored.
        std::function<void(int64_t total, bool restarted)> onStart;
        /// A block of n bytes is about to be written.
        std::function<void(size_t n)> onBlock;
    };
    /// The HTTP client's time-outs (connect seconds; a transfer slower than lowSpeedBytes
    /// per second for lowSpeedSeconds is given up).
    struct Timeouts {
        long connectSeconds = 15;
        long lowSpeedBytes = 1024;
        long lowSpeedSeconds = 30;
    };
    /// The time-outs from the settings; read on the main thread when a transfer is prepared.
    static Timeouts timeouts();

    struct Result {
        End end = End::Done;
        long status = 0;
        std::string message;
        int64_t total = -1;
        int64_t received = 0;
    };

    /// Puts the calling (worker) thread at the lowest priority the system grants:
    /// SCHED_IDLE, else nice 19.
    static void lowestThreadPriority();
    /// Transfers `url` into `state` on the calling thread; `stop` ends it early (Interrupted).
    /// Touches nothing but its arguments, so it may run on any thread. The Encoded end's
    /// message names the coding ("Content-Encoding gzip"), the BadRange end's the range the
    /// answer gave and the one asked ("Content-Range bytes 0-99/100 for a range from 40").
    static Result run(WebReqState& state, const std::string& url, Stop& stop, const Hooks& hooks,
                      const Timeouts& timeouts);
};
