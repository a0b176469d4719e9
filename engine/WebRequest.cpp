#include "WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "Application.h"
#include "Debug.h"
#include "DownloadHandlerAssetBundle.h"
#include "DownloadHandlerBuffer.h"
#include "DownloadHandlerTexture.h"
#include "WebRequests.h"

namespace engine {

// The curl side of one http(s) request.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {0};
    bool added = false;
    bool firstPiece = true;
    bool handlerStopped = false;
    std::string statusLine;
    /// The content coding of an answer that was refused for it ("gzip").
    std::string refusedCoding;
};

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

/// The error of a transfer its download handler stopped, with the handler's reason (a file
/// that cannot be written) when it gives one.
std::string stoppedByHandler(const DownloadHandler* handler) {
    std::string text = "download handler stopped the transfer";
    const std::string why = handler ? handler->stopReason() : std::string();
    if (!why.empty()) text += ": " + why;
    return text;
}

/// The url after "scheme://" names a host ("http:///a" does not: curl would take "a" for one).
bool hasHost(const std::string& url) {
    size_t at = url.find("://");
    return at != std::string::npos && at + 3 < url.size() && url[at + 3] != '/' && url[at + 3] != '?' &&
           url[at + 3] != '#';
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

/// The content codings other than identity that the answer's headers name; empty when the
/// body comes as it is.
std::string contentCodings(const std::vector<std::pair<std::string, std::string>>& headers) {
    std::string out;
    for (const auto& [name, value] : headers) {
        if (lower(name) != "content-encoding") continue;
        const std::string codings = WebRequest::codingsBesideIdentity(value);
        if (!codings.empty()) out += (out.empty() ? "" : ", ") + codings;
    }
    return out;
}

bool hasParentSegment(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

size_t WebRequest::curlWrite(char* ptr, size_t size, size_t n, void* self) {
    return static_cast<WebRequest*>(self)->onPiece(reinterpret_cast<const uint8_t*>(ptr), size * n);
}

size_t WebRequest::curlHeader(char* ptr, size_t size, size_t n, void* self) {
    static_cast<WebRequest*>(self)->onHeaderLine(std::string(ptr, size * n));
    return size * n;
}

std::shared_ptr<WebRequest> WebRequest::get(const std::string& url) {
    auto r = std::make_shared<WebRequest>(url, "GET");
    r->setDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::getTexture(const std::string& url, bool readable) {
    auto r = std::make_shared<WebRequest>(url, "GET");
    r->setDownloadHandler(std::make_shared<DownloadHandlerTexture>(readable));
    return r;
}

std::shared_ptr<WebRequest> WebRequest::getAssetBundle(const std::string& url) {
    auto r = std::make_shared<WebRequest>(url, "GET");
    r->setDownloadHandler(std::make_shared<DownloadHandlerAssetBundle>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::postForm(const std::string& url,
                                                 const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        body += escapeURL(k) + "=" + escapeURL(v);
    }
    auto r = std::make_shared<WebRequest>(url, "POST");
    r->setRequestBody(std::vector<uint8_t>(body.begin(), body.end()), "application/x-www-form-urlencoded");
    r->setDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::postJson(const std::string& url, const std::string& json) {
    auto r = std::make_shared<WebRequest>(url, "POST");
    r->setRequestBody(std::vector<uint8_t>(json.begin(), json.end()), "application/json");
    r->setDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::postMultipart(const std::string& url, std::vector<MultipartSection> sections) {
    auto r = std::make_shared<WebRequest>(url, "POST");
    r->setMultipartBody(std::move(sections));
    r->setDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::string WebRequest::codingsBesideIdentity(const std::string& contentEncoding) {
    std::string out;
    size_t start = 0;
    while (start <= contentEncoding.size()) {
        size_t comma = contentEncoding.find(',', start);
        if (comma == std::string::npos) comma = contentEncoding.size();
        const std::string coding = trim(contentEncoding.substr(start, comma - start));
        if (!coding.empty() && lower(coding) != "identity") out += (out.empty() ? "" : ", ") + coding;
        start = comma + 1;
    }
    return out;
}

std::string WebRequest::escapeURL(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() {
    releaseTransfer();
    WebRequests::remove(this);
}

void WebRequest::setRequestHeader(const std::string& name, const std::string& value) {
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
        return;
    headers_.emplace_back(name, value);
}

void WebRequest::setRequestBody(std::vector<uint8_t> body, const std::string& contentType) {
    body_ = std::move(body);
    contentType_ = contentType;
    isMultipart_ = false;
}

void WebRequest::setMultipartBody(std::vector<MultipartSection> sections) {
    multipart_ = std::move(sections);
    isMultipart_ = true;
}

std::string WebRequest::getResponseHeader(const std::string& name) const {
    std::string key = lower(name), found;
    for (auto& [k, v] : responseHeaders_)
        if (lower(k) == key) found = v;
    return found;
}

float WebRequest::downloadProgress() const {
    if (done_) return 1.0f;
    if (contentLength_ == 0) return 0.0f;
    double p = static_cast<double>(downloaded_) / static_cast<double>(contentLength_);
    return static_cast<float>(p > 1.0 ? 1.0 : p);
}

void WebRequest::send() {
    if (sent_ || done_) return;
    sent_ = true;
    sentAt_ = WebRequests::now();
    if (weak_from_this().expired()) {
        // Polling needs shared ownership; a request on the stack fails at once.
        done_ = true;
        result_ = WebRequestResult::ConnectionError;
        error_ = "web request is not owned by a shared pointer";
        Debug::logError("WebRequest " + url_ + ": " + error_);
        return;
    }
    if (startsWith(url_, "http://") || startsWith(url_, "https://")) {
        if (hasHost(url_)) {
            startCurl();
        } else {
            local_ = true;
            localError_ = "url has no host: " + url_;
        }
    } else {
        startLocal();
    }
    WebRequests::add(shared_from_this());
}

void WebRequest::startLocal() {
    local_ = true;
    if (startsWith(url_, "jar:file://")) {
        static const std::string marker = "!/assets/";
        size_t at = url_.find(marker);
        if (at == std::string::npos) {
            localError_ = "app package url has no \"!/assets/\": " + url_;
            return;
        }
        std::string rel = percentDecode(url_.substr(at + marker.size()));
        size_t q = rel.find('?');
        if (q != std::string::npos) rel.resize(q);
        if (hasParentSegment(rel) || rel.find('\\') != std::string::npos) {
            localError_ = "app package path leaves the package: " + rel;
            return;
        }
        localPath_ = Application::streamingAssetsPath() + "/" + rel;
    } else if (startsWith(url_, "file://")) {
        std::string path = percentDecode(url_.substr(7));
        size_t q = path.find('?');
        if (q != std::string::npos) path.resize(q);
        localPath_ = path;
    } else {
        localError_ = "unsupported protocol: " + url_;
    }
}

void WebRequest::finishLocal() {
    if (done_) return;
    if (!localError_.empty()) {
        finish(WebRequestResult::ConnectionError, localError_);
        return;
    }
    std::ifstream in(localPath_, std::ios::binary);
    if (!in) {
        finish(WebRequestResult::ConnectionError, "cannot open file " + localPath_);
        return;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure& e) {
        // A folder at the path opens, then refuses to be read.
        finish(WebRequestResult::ConnectionError, "cannot read file " + localPath_ + ": " + e.code().message());
        return;
    }
    if (in.bad()) {
        finish(WebRequestResult::ConnectionError, "cannot read file " + localPath_);
        return;
    }
    responseCode_ = 200;
    contentLength_ = bytes.size();
    if (handler_) {
        handler_->receiveContentLength(bytes.size());
        if (!bytes.empty() && !handler_->receiveData(bytes.data(), bytes.size())) {
            finish(WebRequestResult::ConnectionError, stoppedByHandler(handler_.get()));
            return;
        }
    }
    downloaded_ = bytes.size();
    finish(WebRequestResult::Success, "");
}

void WebRequest::startCurl() {
    auto* t = new Transfer();
    transfer_ = t;
    t->easy = curl_easy_init();
    if (!t->easy) {
        local_ = true;
        localError_ = "cannot create a transfer";
        releaseTransfer();
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, curlWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, curlHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    bool asksCoding = false;
    for (auto& [k, v] : headers_) {
        t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
        asksCoding = asksCoding || lower(k) == "accept-encoding";
    }
    // Bodies are taken as they are: only the identity coding is asked for, and curl's own
    // decoding stays off.
    if (!asksCoding) t->headers = curl_slist_append(t->headers, "Accept-Encoding: identity");
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (isMultipart_) {
        t->mime = curl_mime_init(e);
        for (auto& s : multipart_) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, s.name.c_str());
            curl_mime_data(part, reinterpret_cast<const char*>(s.data.data()), s.data.size());
            if (!s.fileName.empty()) {
                curl_mime_filename(part, s.fileName.c_str());
                curl_mime_type(part, s.contentType.empty() ? "application/octet-stream" : s.contentType.c_str());
            }
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
        if (method_ != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    } else if (method_ == "POST" || !body_.empty()) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body_.empty() ? "" : reinterpret_cast<const char*>(body_.data()));
        if (!contentType_.empty()) t->headers = curl_slist_append(t->headers, ("Content-Type: " + contentType_).c_str());
        if (method_ != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    } else if (method_ == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method_ != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
}

void* WebRequest::easyHandle() const { return transfer_ ? transfer_->easy : nullptr; }

bool WebRequest::transferAdded() const { return transfer_ && transfer_->added; }

void WebRequest::markTransferAdded(bool added) {
    if (transfer_) transfer_->added = added;
}

void WebRequest::onHeaderLine(const std::string& line) {
    if (!transfer_) return;
    std::string l = trim(line);
    if (startsWith(l, "HTTP/")) {
        // A new response (after a redirect or an interim 1xx): forget the earlier headers.
        transfer_->statusLine = l;
        responseHeaders_.clear();
        return;
    }
    size_t colon = l.find(':');
    if (colon == std::string::npos) return;
    responseHeaders_.emplace_back(trim(l.substr(0, colon)), trim(l.substr(colon + 1)));
}

size_t WebRequest::onPiece(const uint8_t* data, size_t length) {
    Transfer* t = transfer_;
    if (!t || done_) return 0;
    if (t->firstPiece) {
        t->firstPiece = false;
        long code = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        responseCode_ = code;
        curl_off_t len = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
        contentLength_ = len > 0 ? static_cast<uint64_t>(len) : 0;
        // A coded body is no content of the request's: none of it reaches the handler.
        if (responseCode_ < 400) t->refusedCoding = contentCodings(responseHeaders_);
        if (!t->refusedCoding.empty()) return 0;
        if (handler_ && contentLength_ > 0 && (responseCode_ < 400 || handler_->wantsErrorBody()))
            handler_->receiveContentLength(contentLength_);
    }
    downloaded_ += length;
    if (!handler_ || length == 0) return length;
    if (responseCode_ >= 400 && !handler_->wantsErrorBody()) return length;
    inCallback_ = true;
    const bool goOn = handler_->receiveData(data, length);
    inCallback_ = false;
    if (!goOn) {
        t->handlerStopped = true;
        return 0;
    }
    // An abort from inside the handler ends the transfer here; curl reports it this poll.
    return done_ ? 0 : length;
}

void WebRequest::finishTransfer(int curlCode) {
    Transfer* t = transfer_;
    if (!t) return;
    if (done_) {
        releaseTransfer();
        return;
    }
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    responseCode_ = code;
    std::string status = t->statusLine;
    // An empty body comes in its coding too (a HEAD answer has none).
    std::string coding = t->refusedCoding;
    if (coding.empty() && curlCode == CURLE_OK && responseCode_ < 400 && method_ != "HEAD")
        coding = contentCodings(responseHeaders_);
    if (!coding.empty()) {
        releaseTransfer();
        finish(WebRequestResult::ProtocolError, "Content-Encoding " + coding);
        return;
    }
    if (curlCode != CURLE_OK) {
        std::string text = t->handlerStopped ? stoppedByHandler(handler_.get())
                           : t->errbuf[0]     ? std::string(t->errbuf)
                                              : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        releaseTransfer();
        finish(WebRequestResult::ConnectionError, text);
        return;
    }
    releaseTransfer();
    if (responseCode_ >= 400) {
        finish(WebRequestResult::ProtocolError,
               status.empty() ? "HTTP error " + std::to_string(responseCode_) : status);
        return;
    }
    finish(WebRequestResult::Success, "");
}

void WebRequest::finish(WebRequestResult r, const std::string& error) {
    if (done_) return;
    if (handler_) {
        handler_->completeContent();
        if (r == WebRequestResult::Success) {
            std::string why;
            if (!handler_->process(why)) {
                r = WebRequestResult::DataProcessingError;
                error_ = why;
            }
        }
        handler_->done_ = true;
    }
    if (r != WebRequestResult::DataProcessingError) error_ = error;
    result_ = r;
    done_ = true;
}

void WebRequest::releaseTransfer() {
    Transfer* t = transfer_;
    if (!t) return;
    transfer_ = nullptr;
    if (t->easy) {
        if (t->added) WebRequests::detachEasy(t->easy);
        curl_easy_cleanup(t->easy);
    }
    if (t->mime) curl_mime_free(t->mime);
    if (t->headers) curl_slist_free_all(t->headers);
    delete t;
}

void WebRequest::timeOut() {
    if (done_) return;
    releaseTransfer();
    finish(WebRequestResult::ConnectionError, "Request timeout");
}

void WebRequest::abort() {
    if (done_) return;
    // curl handles cannot be released from inside their own callbacks; the transfer is
    // released when curl reports it finished.
    if (!inCallback_) releaseTransfer();
    finish(WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::dispose() {
    abort();
    if (handler_) handler_->dispose();
    handler_.reset();
}

}  // namespace engine
