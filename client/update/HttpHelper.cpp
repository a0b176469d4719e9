#include "update/HttpHelper.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/LogManager.h"
#include "update/AppSettings.h"
#include "update/AutoUpdateVo.h"
#include "update/UrlManager.h"
#include "update/WebReqState.h"

namespace fs = std::filesystem;

namespace {
HttpHelper::Pace realPace() {
    return {[](int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
            [] {
                using namespace std::chrono;
                return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
            }};
}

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

/// The lower-case hex MD5 of a file; empty when it cannot be read.
std::string fileMd5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return std::string();
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        EVP_DigestUpdate(ctx.get(), buf, static_cast<size_t>(in.gcount()));
        if (in.eof()) break;
    }
    if (in.bad()) return std::string();
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), d, &len);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) out += HEX[d[i] >> 4], out += HEX[d[i] & 15];
    return out;
}

bool sameMd5(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

struct HttpHelper::Transfer {
    HttpHelper* owner = nullptr;
    CURL* curl = nullptr;
    std::unique_ptr<WebReqState> state;
    size_t filled = 0;
    long status = 0;
    bool checkedStatus = false;
    bool badStatus = false;
    bool writeFailed = false;
    std::string writeError;
    int64_t total = -1;
    int64_t rangeStart = 0;
    double lastBlockStart = -1;  // when the previous block's write began
};

bool HttpHelper::contentMatches(const std::string& path, const std::optional<std::string>& listed) {
    if (!listed || listed->empty() || *listed == "T0") return true;
    return sameMd5(fileMd5(path), *listed);
}

HttpHelper::Pace& HttpHelper::pace() {
    static Pace p = realPace();
    return p;
}
void HttpHelper::resetPace() { pace() = realPace(); }

HttpHelper::Timeouts HttpHelper::timeouts() {
    Timeouts t;
    t.connectSeconds = setting(AppSettings::DOWNLOAD_CONNECT_TIMEOUT, t.connectSeconds);
    t.lowSpeedBytes = setting(AppSettings::DOWNLOAD_LOW_SPEED_BYTES, t.lowSpeedBytes);
    t.lowSpeedSeconds = setting(AppSettings::DOWNLOAD_LOW_SPEED_SECONDS, t.lowSpeedSeconds);
    return t;
}

HttpHelper::HttpHelper(std::shared_ptr<AutoUpdateVo> param, int32_t limitSpeed, HttpCompleteDelegate complete,
                       HttpErrorDelegate error, HttpProgressDelegate progress)
    : paramObj(std::move(param)),
      onComplete(std::move(complete)),
      onError(std::move(error)),
      onProgress(std::move(progress)) {
    if (limitSpeed >= 1) limitRateTime = 1000.0f / (static_cast<float>(limitSpeed) * 1024.0f / BufferSize);
}

HttpHelper::~HttpHelper() = default;

void HttpHelper::closeStream() { abort_ = true; }

void HttpHelper::deleteFile() {
    std::error_code ec;
    fs::remove(WebReqState::partialPath(target()), ec);
    fs::remove(WebReqState::markerPath(target()), ec);
}

void HttpHelper::fail(const std::string& message) {
    LogManager::LogError(" =====httpHelper======error : file:" + target() + "  ,  error  " + message, false);
    deleteFile();
    auto handler = std::move(onError);
    onError = nullptr;
    onComplete = nullptr;
    if (handler) handler(paramObj, message);
}

bool HttpHelper::writeBlock(Transfer& t, size_t n) {
    if (n == 0) return true;
    received += static_cast<int64_t>(n);
    if (onProgress) onProgress(paramObj, static_cast<int64_t>(n), received.load(), t.total);
    auto& p = pace();
    if (limitRateTime > 0) {
        const double took = t.lastBlockStart < 0 ? 0 : p.nowMs() - t.lastBlockStart;
        if (took < limitRateTime) p.sleep(static_cast<int64_t>(limitRateTime - took));
    }
    t.lastBlockStart = p.nowMs();
    t.state->fs.write(reinterpret_cast<const char*>(t.state->Buffer.data()), static_cast<std::streamsize>(n));
    t.state->fs.flush();
    if (!t.state->fs) {
        t.writeFailed = true;
        t.writeError = "cannot write " + WebReqState::partialPath(target());
        return false;
    }
    return true;
}

size_t HttpHelper::onBody(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    HttpHelper* h = t->owner;
    const size_t len = size * n;
    if (h->abort_) return 0;
    if (!t->checkedStatus) {
        t->checkedStatus = true;
        curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &t->status);
        if (t->status != 200 && t->status != 206) {
            t->badStatus = true;
            return 0;
        }
        if (t->status == 200 && t->rangeStart > 0) t->state->restart();
        curl_off_t cl = -1;
        curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl);
        t->total = static_cast<int64_t>(cl);
    }
    size_t at = 0;
    auto& buf = t->state->Buffer;
    while (at < len) {
        const size_t take = std::min(len - at, buf.size() - t->filled);
        std::memcpy(buf.data() + t->filled, data + at, take);
        t->filled += take;
        at += take;
        if (t->filled == buf.size()) {
            if (!h->writeBlock(*t, t->filled)) return 0;
            t->filled = 0;
        }
        if (h->abort_) return 0;
    }
    return len;
}

void HttpHelper::AsyDownLoad(const std::string& file, const std::string& serverUrl, const std::string& dir,
                             const std::string& md5Text) {
    fileName = file, localDir = dir, md5 = md5Text;
    Transfer t;
    t.owner = this;
    try {
        fs::create_directories(fs::path(target()).parent_path());
        t.state = std::make_unique<WebReqState>(target(), md5, BufferSize);
    } catch (const std::exception&) {
        fail("==== reqState.fs is null , " + target());
        return;
    }
    std::string url = serverUrl;
    const int32_t mode = UrlManager::httpVersionType();
    if (mode == 1 && !md5.empty()) url += "?a=" + md5;
    else if (mode == 2) url += UrlManager::versionTimestamp();

    t.curl = curl_easy_init();
    if (!t.curl) {
        fail("==== ResponseCallback: req is null , " + target());
        return;
    }
    t.rangeStart = t.state->length();
    const Timeouts to = timeouts();
    char errbuf[CURL_ERROR_SIZE] = {};
    const std::string range = std::to_string(t.rangeStart) + "-";
    curl_easy_setopt(t.curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, &HttpHelper::onBody);
    curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.curl, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(t.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, to.connectSeconds);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_LIMIT, to.lowSpeedBytes);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_TIME, to.lowSpeedSeconds);
    curl_easy_setopt(t.curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(t.curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode rc = curl_easy_perform(t.curl);
    if (!t.checkedStatus) curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
    curl_easy_cleanup(t.curl);
    t.curl = nullptr;

    if (t.badStatus || (rc == CURLE_OK && t.status != 200 && t.status != 206)) {
        t.state.reset();
        fail("HttpStatusCode Error " + std::to_string(t.status));
        return;
    }
    if (t.writeFailed) {
        t.state.reset();
        fail(t.writeError);
        return;
    }
    if (rc == CURLE_OK && t.filled > 0 && !writeBlock(t, t.filled)) {
        t.state.reset();
        fail(t.writeError);
        return;
    }
    t.state.reset();  // closes the partial file
    if (rc == CURLE_PARTIAL_FILE || (rc == CURLE_OK && t.total >= 0 && t.total != received.load()) ||
        (rc == CURLE_WRITE_ERROR && abort_)) {
        fail("interrupt load");
        return;
    }
    if (rc != CURLE_OK) {
        fail(errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc)));
        return;
    }
    // The listed size and md5 are checked before the file takes its place.
    const std::string partial = WebReqState::partialPath(target());
    std::error_code ec;
    const int64_t listed = paramObj ? paramObj->size() : 0;
    const int64_t got = static_cast<int64_t>(fs::file_size(partial, ec));
    if (listed > 0 && got != listed) {
        fail("size check failed: " + std::to_string(got) + " of " + std::to_string(listed) + " bytes");
        return;
    }
    if (!contentMatches(partial, md5)) {
        fail("md5 check failed");
        return;
    }
    fs::remove(target(), ec);
    fs::rename(partial, target(), ec);
    if (ec) {
        fail("cannot move " + partial + " to " + target() + ": " + ec.message());
        return;
    }
    fs::remove(WebReqState::markerPath(target()), ec);
    auto handler = std::move(onComplete);
    onComplete = nullptr;
    onError = nullptr;
    if (handler) handler(paramObj);
}
