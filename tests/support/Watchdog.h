#pragma once
// A guard for tests of calls that must return: a hang is a failure, not a stuck run.
//
// The guard watches the thread that makes it. A call that computes for longer than the
// processor-time limit (a loop that does not end) or waits for longer than the wall-time
// limit (a wait that does not end) ends the program with a note naming the call. One guard
// may watch a whole series of calls, each named by begin() and closed by end(), or the
// scope it lives in as one named call. The name is kept in a fixed buffer and the note is
// written without allocating, so a crash handler may write the same note.
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

class Watchdog {
public:
    using Seconds = std::chrono::duration<double>;

    /// Watches the calls named by begin(): each may compute for `cpu` and last `wall`.
    Watchdog(Seconds cpu, Seconds wall) : cpuLimitNs_(toNs(cpu)), wallLimitNs_(toNs(wall)) {
        if (pthread_getcpuclockid(pthread_self(), &watched_) != 0) {
            watched_ = CLOCK_THREAD_CPUTIME_ID;  // the watchdog's own clock: only the wall limit holds
            cpuLimitNs_ = wallLimitNs_;
        }
        thread_ = std::thread([this] { watch(); });
    }
    /// Watches the scope it lives in as one call named `what`, for `limit` of wall time.
    explicit Watchdog(std::string_view what, Seconds limit = std::chrono::seconds(10)) : Watchdog(limit, limit) {
        begin(what);
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// A call named `what` (and, when given, " after " `after`) starts; names are cut at 1 KiB.
    void begin(std::string_view what, std::string_view after = {}) {
        size_t n = copy(name_, 0, what);
        if (!after.empty()) n = copy(name_, copy(name_, n, " after "), after);
        name_[n] = '\0';
        startNs_.store(nowNs(), std::memory_order_relaxed);
        startCpuNs_.store(clockNs(watched_), std::memory_order_relaxed);
        seq_.fetch_add(1, std::memory_order_release);
        inCall_.store(true, std::memory_order_release);
    }
    /// The call started last has returned.
    void end() { inCall_.store(false, std::memory_order_release); }

    /// The name of the call running, or of the last one.
    const char* current() const { return name_; }
    bool inCall() const { return inCall_.load(std::memory_order_acquire); }

    /// Writes `prefix`, the call running (or the last one, marked so) and a newline to
    /// standard error. Safe in a signal handler.
    void writeNote(const char* prefix) const {
        const bool running = inCall();
        put(prefix);
        if (!running) put("(no call running; the last was ");
        put(name_);
        if (!running) put(")");
        put("\n");
    }

private:
    static constexpr size_t kNameSize = 1024;

    static int64_t toNs(Seconds s) { return static_cast<int64_t>(s.count() * 1e9); }
    static int64_t nowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static int64_t clockNs(clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
    }
    static size_t copy(char* to, size_t at, std::string_view what) {
        const size_t n = std::min(what.size(), kNameSize - 1 - at);
        std::memcpy(to + at, what.data(), n);
        return at + n;
    }
    static void put(const char* text) {
        ssize_t r = write(STDERR_FILENO, text, strlen(text));
        (void)r;
    }

    void watch() {
        std::unique_lock<std::mutex> lock(m_);
        while (!cv_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; })) {
            if (!inCall()) continue;
            const uint64_t seq = seq_.load(std::memory_order_acquire);
            const int64_t start = startNs_.load(std::memory_order_relaxed);
            const int64_t startCpu = startCpuNs_.load(std::memory_order_relaxed);
            if (nowNs() - start < wallLimitNs_ && clockNs(watched_) - startCpu < cpuLimitNs_) continue;
            // The same call is still running (not a new one that began after the reads).
            if (seq != seq_.load(std::memory_order_acquire) || !inCall()) continue;
            writeNote("no return within the time limit from ");
            std::_Exit(3);
        }
    }

    int64_t cpuLimitNs_, wallLimitNs_;
    clockid_t watched_{};
    char name_[kNameSize] = "(nothing)";
    std::atomic<uint64_t> seq_{0};
    std::atomic<int64_t> startNs_{0};
    std::atomic<int64_t> startCpuNs_{0};
    std::atomic<bool> inCall_{false};
    std::mutex m_;
    std::condition_variable cv_;
    bool stop_ = false;
    std::thread thread_;
};
