#pragma once
// Stands for the engine's web request. http(s) goes through libcurl's multi interface with
// TLS verification on; "file://" paths and the app package's "jar:file://...!/assets/..."
// form (mapped onto Application::streamingAssetsPath()) are read from disk by the same
// object. Nothing moves until WebRequests::poll(), which the Player calls once a frame:
// transfers advance there, handlers receive the body there, and a local file completes on
// the first poll after send().
//
// Failures: transport errors and time-outs are connection errors, statuses >= 400 protocol
// errors ("HTTP/1.1 404 Not Found"), a body the handler cannot decode a data processing
// error; error() holds the text. The time-out counts the Player clock's real seconds.
// Requests ask for the identity coding ("Accept-Encoding: identity", unless the caller set
// that header) and decode none: an answer below 400 that names another content coding is a
// protocol error naming it ("Content-Encoding gzip"), and none of its body reaches the
// handler.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DownloadHandler.h"
#include "MultipartSection.h"

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    /// GET into a buffer handler (bytes and text).
    static std::shared_ptr<WebRequest> get(const std::string& url);
    /// GET into a texture handler.
    static std::shared_ptr<WebRequest> getTexture(const std::string& url, bool readable = true);
    /// GET into an asset-bundle handler.
    static std::shared_ptr<WebRequest> getAssetBundle(const std::string& url);
    /// POST of url-encoded fields ("application/x-www-form-urlencoded"), in the order given.
    static std::shared_ptr<WebRequest> postForm(const std::string& url,
                                                const std::vector<std::pair<std::string, std::string>>& fields);
    /// POST of a JSON text ("application/json").
    static std::shared_ptr<WebRequest> postJson(const std::string& url, const std::string& json);
    /// POST of a multipart form ("multipart/form-data"), sections in the order given.
    static std::shared_ptr<WebRequest> postMultipart(const std::string& url, std::vector<MultipartSection> sections);
    /// Percent-encodes a text for a url or a form value.
    static std::string escapeURL(const std::string& s);
    /// The content codings other than identity that a Content-Encoding value names, in order
    /// and joined by ", " ("gzip", "br, gzip"); empty when the body comes as it is.
    static std::string codingsBesideIdentity(const std::string& contentEncoding);

    explicit WebRequest(std::string url, std::string method = "GET");
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // Set before send().
    void setRequestHeader(const std::string& name, const std::string& value);
    void setRequestBody(std::vector<uint8_t> body, const std::string& contentType);
    void setMultipartBody(std::vector<MultipartSection> sections);
    void setDownloadHandler(std::shared_ptr<DownloadHandler> handler) { handler_ = std::move(handler); }
    const std::shared_ptr<DownloadHandler>& downloadHandler() const { return handler_; }
    /// Seconds after send() at which the request fails as timed out; 0: no limit.
    void setTimeout(int seconds) { timeout_ = seconds > 0 ? seconds : 0; }
    int timeout() const { return timeout_; }
    /// Engine priority (0 lowest); requests sent in one frame start in priority order.
    void setPriority(int p) { priority_ = p; }
    int priority() const { return priority_; }

    /// Starts the request; later calls do nothing.
    void send();
    /// Stops a running request: done, connection error "Request aborted".
    void abort();
    /// Aborts when running and releases the handler.
    void dispose();

    bool isSent() const { return sent_; }
    bool isDone() const { return done_; }
    WebRequestResult result() const { return result_; }
    /// The error text, empty when none.
    const std::string& error() const { return error_; }
    /// HTTP status (200 for a local file read; 0 before a response or on transport errors).
    long responseCode() const { return responseCode_; }
    /// A response header by name (case-insensitive; last one wins), empty when absent.
    std::string getResponseHeader(const std::string& name) const;
    /// 0..1: bytes received over the announced length (0 while unknown), 1 once done.
    float downloadProgress() const;
    /// Body bytes received so far.
    uint64_t downloadedBytes() const { return downloaded_; }
    /// The announced body length, 0 while unknown.
    uint64_t contentLength() const { return contentLength_; }

private:
    friend class WebRequests;
    struct Transfer;

    static size_t curlWrite(char* ptr, size_t size, size_t n, void* self);
    static size_t curlHeader(char* ptr, size_t size, size_t n, void* self);
    void startLocal();
    void finishLocal();
    void startCurl();
    void* easyHandle() const;
    bool transferAdded() const;
    void markTransferAdded(bool added);
    size_t onPiece(const uint8_t* data, size_t length);
    void onHeaderLine(const std::string& line);
    void finishTransfer(int curlCode);
    void finish(WebRequestResult r, const std::string& error);
    void timeOut();
    void releaseTransfer();
    bool isLocal() const { return local_; }
    double sentAt() const { return sentAt_; }

    std::string url_;
    std::string method_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<uint8_t> body_;
    std::string contentType_;
    std::vector<MultipartSection> multipart_;
    bool isMultipart_ = false;
    std::shared_ptr<DownloadHandler> handler_;
    int timeout_ = 0;
    int priority_ = 2;

    bool sent_ = false;
    bool done_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    uint64_t downloaded_ = 0;
    uint64_t contentLength_ = 0;
    double sentAt_ = 0;
    bool local_ = false;
    std::string localPath_;
    std::string localError_;
    Transfer* transfer_ = nullptr;
    bool inCallback_ = false;
};

}  // namespace engine
