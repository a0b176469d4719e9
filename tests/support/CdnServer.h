#pragma once
// A loopback CDN for tests: serves a folder (and in-memory files) over HTTP on 127.0.0.1 at
// an ephemeral port, with byte ranges ("Range: bytes=N-" or "N-M" gives 206 and
// "Content-Range"), and faults injected per path:
//   NotFound     404
//   ShortBody    announces the whole length, sends half of it, then closes the connection
//   Stall        sends nothing for the given seconds (cut short by stop()), then serves
//   IgnoreRange  answers a range request with 200 and the whole body
//   RangeFromStart   answers a range request with 206, the body from byte 0 and a
//                    Content-Range saying so
//   UnlabelledRange  answers a range request with 206 and the bytes asked, no Content-Range
//   Hold         announces the whole length, sends half of it, then holds the rest until
//                release() of the path (or stop()); release() ends the fault for that path
// A path may also redirect (a status and a Location, no body of the file), and a path's
// answers may name a content coding (the bytes are sent as they are, under that label).
// POST requests are recorded (body, url-encoded fields, multipart parts in order) and
// answered 200 with the body echoed, or with the answer set for their path (a body, a
// status, a delay). Every request is recorded with its query text. The server runs on its own
// thread from start() to stop(); connections are not kept alive, so stop() is quick.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

class CdnServer {
public:
    enum class Fault { None, NotFound, ShortBody, Stall, IgnoreRange, Hold, RangeFromStart, UnlabelledRange };

    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    struct Request {
        std::string method;
        std::string path;
        /// The query text after "?" (empty when none).
        std::string query;
        std::map<std::string, std::string> headers;
        std::string body;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<Part> parts;
        std::string header(const std::string& name) const;
    };

    /// Serves `root` (may be empty: only in-memory files).
    explicit CdnServer(std::string root = "");
    ~CdnServer();
    CdnServer(const CdnServer&) = delete;
    CdnServer& operator=(const CdnServer&) = delete;

    /// Binds 127.0.0.1 on a free port and starts serving; false when it cannot bind.
    bool start();
    void stop();
    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

    /// Serves `bytes` at `path` instead of a file.
    void setFile(const std::string& path, std::string bytes);
    void setFault(const std::string& path, Fault fault, double stallSeconds = 0);
    /// Answers GETs of `path` with `status` and "Location: `location`" (a url or a path).
    void setRedirect(const std::string& path, const std::string& location, int status = 302);
    /// Sends "Content-Encoding: `coding`" with the files served at `path`.
    void setEncoding(const std::string& path, const std::string& coding);
    /// Answers POSTs to `path` with `body` and `status` after `delaySeconds` (cut short by stop()).
    void setPostAnswer(const std::string& path, std::string body, int status = 200, double delaySeconds = 0);
    void clearFaults();
    /// Sends the rest of every held response of `path` and serves it plainly from now on.
    void release(const std::string& path);

    /// Every request so far, in arrival order.
    std::vector<Request> requests() const;
    /// How many GET requests for `path` arrived.
    int gets(const std::string& path) const;
    /// The last request for `path` (empty method when there was none).
    Request lastRequest(const std::string& path) const;

private:
    struct FaultSpec {
        Fault fault = Fault::None;
        double stallSeconds = 0;
    };
    static Request describe(const httplib::Request& req);
    void onGet(const httplib::Request& req, httplib::Response& res);
    void onPost(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
    bool content(const std::string& path, std::string& out) const;
    FaultSpec faultFor(const std::string& path) const;
    void record(Request r);
    /// Waits up to `seconds` or until stop(); true when stopped.
    bool waitStop(double seconds);

    std::string root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    /// Paths whose held responses may go on (cleared by setFault).
    std::map<std::string, bool> released_;
    std::map<std::string, std::string> files_;
    std::map<std::string, FaultSpec> faults_;
    std::map<std::string, std::pair<int, std::string>> redirects_;
    std::map<std::string, std::string> codings_;
    struct PostAnswer {
        std::string body;
        int status = 200;
        double delaySeconds = 0;
    };
    std::map<std::string, PostAnswer> postAnswers_;
    std::vector<Request> requests_;
};
