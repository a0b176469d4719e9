#include "update/RangeDownload.h"

#include <curl/curl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/WebRequest.h"
#include "update/AppSettings.h"
#include "update/WebReqState.h"

namespace {
long setting(const char* key, long fallback) {
    auto v = AppSettings::getString(key);
    if (!v) return fallback;
    try {
        long n = std::stol(*v);
        return n > 0 ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

struct Transfer {
    WebReqState* state = nullptr;
    const std::atomic<bool>* stop = nullptr;
    const RangeDownload::Hooks* hooks = nullptr;
    CURL* curl = nullptr;
    size_t filled = 0;
    long status = 0;
    bool checkedStatus = false;
    bool badStatus = false;
    /// The content codings of the answer other than identity ("gzip", "br, gzip"), read at its
    /// first byte (or at its end when it has none).
    std::string coding;
    bool encoded = false;
    /// A 206 that is not the range asked for: what its Content-Range said.
    std::string wrongRange;
    bool badRange = false;
    bool writeFailed = false;
    std::string writeError;
    int64_t total = -1;
    int64_t received = 0;
    int64_t rangeStart = 0;
};

bool writeBlock(Transfer& t, size_t n) {
    if (n == 0) return true;
    t.received += static_cast<int64_t>(n);
    if (t.hooks->onBlock) t.hooks->onBlock(n);
    errno = 0;
    t.state->fs.write(reinterpret_cast<const char*>(t.state->Buffer.data()), static_cast<std::streamsize>(n));
    t.state->fs.flush();
    if (!t.state->fs) {
        const int err = errno;
        t.writeFailed = true;
        t.writeError = err ? std::generic_category().message(err) : std::string("the write failed");
        return false;
    }
    return true;
}

/// The content codings other than identity of the answer the redirects have reached so far
/// (interim 1xx answers aside).
std::string answerCodings(CURL* curl) {
    std::string out;
    curl_header* h = nullptr;
    if (curl_easy_header(curl, "Content-Encoding", 0, CURLH_HEADER, -1, &h) != CURLHE_OK) return out;
    const size_t amount = h->amount;
    for (size_t i = 0; i < amount; ++i) {
        if (i > 0 && curl_easy_header(curl, "Content-Encoding", i, CURLH_HEADER, -1, &h) != CURLHE_OK) break;
        const std::string codings = engine::WebRequest::codingsBesideIdentity(h->value);
        if (!codings.empty()) out += (out.empty() ? "" : ", ") + codings;
    }
    return out;
}

/// Whether a 206's Content-Range ("bytes START-END/TOTAL") starts at `offset`; `seen` is
/// what the answer said ("none" without the header).
bool rangeStartsAt(CURL* curl, int64_t offset, std::string& seen) {
    curl_header* h = nullptr;
    if (curl_easy_header(curl, "Content-Range", 0, CURLH_HEADER, -1, &h) != CURLHE_OK || !h->value) {
        seen = "none";
        return false;
    }
    seen = h->value;
    const std::string unit = "bytes ";
    if (seen.compare(0, unit.size(), unit) != 0) return false;
    const size_t dash = seen.find('-', unit.size());
    const std::string start = seen.substr(unit.size(), dash == std::string::npos ? 0 : dash - unit.size());
    if (start.empty() || start.size() > 18 || start.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoll(start) == offset;
}

/// The status rule and the range rule for the answer the redirects ended on; false (with the
/// transfer marked) when its body must not be written.
bool acceptable(Transfer& t) {
    if (t.status != 200 && t.status != 206) {
        t.badStatus = true;
        return false;
    }
    if (t.status == 206 && !rangeStartsAt(t.curl, t.rangeStart, t.wrongRange)) {
        t.badRange = true;
        return false;
    }
    return true;
}

size_t onBody(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t len = size * n;
    if (*t->stop) return 0;
    if (!t->checkedStatus) {
        t->checkedStatus = true;
        curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &t->status);
        // Bytes of another range would land at the wrong place in the partial file.
        if (!acceptable(*t)) return 0;
        // The client decodes nothing: coded bytes are never written as the file's.
        t->coding = answerCodings(t->curl);
        if (!t->coding.empty()) {
            t->encoded = true;
            return 0;
        }
        const bool restarted = t->status == 200 && t->rangeStart > 0;
        if (restarted) t->state->restart();
        curl_off_t cl = -1;
        curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl);
        t->total = static_cast<int64_t>(cl);
        if (t->hooks->onStart) t->hooks->onStart(t->total, restarted);
    }
    size_t at = 0;
    auto& buf = t->state->Buffer;
    while (at < len) {
        const size_t take = std::min(len - at, buf.size() - t->filled);
        std::memcpy(buf.data() + t->filled, data + at, take);
        t->filled += take;
        at += take;
        if (t->filled == buf.size()) {
            if (!writeBlock(*t, t->filled)) return 0;
            t->filled = 0;
        }
        if (*t->stop) return 0;
    }
    return len;
}
/// The longest the transfer waits for its connection without a look at the stop. The stop
/// wakes the wait itself, and the client shortens it for its own timers (the time-outs), so
/// this bound is only a backstop.
constexpr int kPollMs = 1000;
}  // namespace

/// What a running transfer holds: its client can be woken by the stop from its making to its
/// end, and never after.
class RangeDownload::Stop::Wakeable {
public:
    Wakeable(Stop& stop, CURLM* multi) : stop_(stop) {
        std::lock_guard<std::mutex> lock(stop_.mutex_);
        stop_.multi_ = multi;
    }
    ~Wakeable() {
        std::lock_guard<std::mutex> lock(stop_.mutex_);
        stop_.multi_ = nullptr;
    }
    Wakeable(const Wakeable&) = delete;
    Wakeable& operator=(const Wakeable&) = delete;

private:
    Stop& stop_;
};

bool RangeDownload::Stop::request() {
    flag_ = true;
    // A transfer that registers after this sees the flag before it waits; one registered
    // already is woken (a wake before its wait ends that wait at once).
    std::lock_guard<std::mutex> lock(mutex_);
    return multi_ && curl_multi_wakeup(static_cast<CURLM*>(multi_)) == CURLM_OK;
}

namespace {
/// Runs the transfer until it ends or the stop is set; the stop wakes the wait for the
/// connection, so it is seen at once, while the connection is quiet too.
CURLcode perform(CURL* curl, RangeDownload::Stop& stop) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    CURLcode rc = CURLE_OK;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_OUT_OF_MEMORY;
    }
    {
        RangeDownload::Stop::Wakeable wakeable(stop, multi);
        int running = 1;
        while (true) {
            const CURLMcode mc = curl_multi_perform(multi, &running);
            if (mc != CURLM_OK) {
                rc = CURLE_RECV_ERROR;
                break;
            }
            if (running == 0) {
                int left = 0;
                while (CURLMsg* m = curl_multi_info_read(multi, &left))
                    if (m->msg == CURLMSG_DONE && m->easy_handle == curl) rc = m->data.result;
                break;
            }
            if (stop.requested()) {
                rc = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr) != CURLM_OK) {
                rc = CURLE_RECV_ERROR;
                break;
            }
        }
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return rc;
}
}  // namespace

void RangeDownload::lowestThreadPriority() {
    sched_param p{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &p) != 0) setpriority(PRIO_PROCESS, 0, 19);
}

RangeDownload::Timeouts RangeDownload::timeouts() {
    Timeouts t;
    t.connectSeconds = setting(AppSettings::DOWNLOAD_CONNECT_TIMEOUT, t.connectSeconds);
    t.lowSpeedBytes = setting(AppSettings::DOWNLOAD_LOW_SPEED_BYTES, t.lowSpeedBytes);
    t.lowSpeedSeconds = setting(AppSettings::DOWNLOAD_LOW_SPEED_SECONDS, t.lowSpeedSeconds);
    return t;
}

RangeDownload::Result RangeDownload::run(WebReqState& state, const std::string& url, Stop& stop, const Hooks& hooks,
                                         const Timeouts& to) {
    Result out;
    if (stop.requested()) {  // stopped before it began: no request
        out.end = End::Interrupted;
        return out;
    }
    Transfer t;
    t.state = &state, t.stop = &stop.flag(), t.hooks = &hooks;
    t.curl = curl_easy_init();
    if (!t.curl) {
        out.end = End::NoClient;
        return out;
    }
    t.rangeStart = state.length();
    char errbuf[CURL_ERROR_SIZE] = {};
    const std::string range = std::to_string(t.rangeStart) + "-";
    curl_easy_setopt(t.curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.curl, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(t.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, to.connectSeconds);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_LIMIT, to.lowSpeedBytes);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_TIME, to.lowSpeedSeconds);
    curl_easy_setopt(t.curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(t.curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects as the engine's requests take them; the range goes along to the new place.
    curl_easy_setopt(t.curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(t.curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Only the identity coding is asked for (the client's own decoding stays off).
    curl_slist* headers = curl_slist_append(nullptr, "Accept-Encoding: identity");
    if (!headers) {
        curl_easy_cleanup(t.curl);
        out.end = End::NoClient;
        return out;
    }
    curl_easy_setopt(t.curl, CURLOPT_HTTPHEADER, headers);
    const CURLcode rc = perform(t.curl, stop);
    // The status of the answer the redirects ended on; an empty body comes in its coding and
    // its range too.
    if (!t.checkedStatus) {
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
        if (rc == CURLE_OK && acceptable(t)) t.coding = answerCodings(t.curl);
    }
    curl_easy_cleanup(t.curl);
    curl_slist_free_all(headers);
    t.curl = nullptr;

    out.status = t.status;
    out.total = t.total;
    const bool badStatus = t.badStatus || (rc == CURLE_OK && t.status != 200 && t.status != 206);
    const bool encoded = !badStatus && !t.badRange && (t.encoded || (rc == CURLE_OK && !t.coding.empty()));
    // The last, short block is written (and counted) however the body ended.
    if (!badStatus && !t.badRange && !encoded && !t.writeFailed && t.filled > 0) writeBlock(t, t.filled);
    if (badStatus) {
        out.end = End::BadStatus;
    } else if (t.badRange) {
        out.end = End::BadRange;
        out.message = "Content-Range " + t.wrongRange + " for a range from " + std::to_string(t.rangeStart);
    } else if (encoded) {
        out.end = End::Encoded;
        out.message = "Content-Encoding " + t.coding;
    } else if (t.writeFailed) {
        out.end = End::WriteFailed;
        out.message = t.writeError;
    } else if (rc == CURLE_PARTIAL_FILE || (rc == CURLE_OK && t.total >= 0 && t.total != t.received) ||
               ((rc == CURLE_WRITE_ERROR || rc == CURLE_ABORTED_BY_CALLBACK) && stop.requested())) {
        out.end = End::Interrupted;
    } else if (rc != CURLE_OK) {
        out.end = End::NetError;
        out.message = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    }
    out.received = t.received;
    return out;
}
