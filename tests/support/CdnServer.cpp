/*
 * Runs a local HTTP server for tests on a background thread, answering GETs from bytes set in
 * memory or from a root folder. Each request is recorded before its answer is decided, so tests
 * can check what a client sent even when the answer is a failure. Tests set redirects, codings,
 * faults and POST answers per path from their own thread, while handlers read them on the server's
 * threads; one mutex guards all these maps and the request log. Handlers that delay or hold an
 * answer wait on a condition variable, which stop() signals before it joins the thread.
 */
#include "CdnServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

namespace {

// The cast to unsigned char matters because tolower is undefined for negative char values.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Checks the path segment by segment, so "/a/../b" is refused while "/a..b" passes, as only a
// segment that is exactly ".." counts.
bool safePath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end - start == 2 && path.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Parses "bytes=N-" or "bytes=N-M" against a body of `size` bytes.
bool parseRange(const std::string& h, uint64_t size, uint64_t& first, uint64_t& last, bool& satisfiable) {
    const std::string prefix = "bytes=";
    if (h.rfind(prefix, 0) != 0) return false;
    std::string spec = h.substr(prefix.size());
    size_t dash = spec.find('-');
    // A suffix range such as "bytes=-5" and a list of ranges are not supported. The false result
    // makes onGet answer 200 with the whole body.
    if (dash == std::string::npos || dash == 0 || spec.find(',') != std::string::npos) return false;
    try {
        first = std::stoull(spec.substr(0, dash));
        // An open end means the last byte. A number that is missing or too large makes stoull
        // throw, which also ends in false.
        last = dash + 1 < spec.size() ? std::stoull(spec.substr(dash + 1)) : (size ? size - 1 : 0);
    } catch (...) {
        return false;
    }
    // Tested before the end is clamped. For 10 bytes, "bytes=4-99" becomes 4 to 9, while
    // "bytes=10-" gives first 10 and last 9 and is unsatisfiable. An empty body satisfies no
    // range.
    satisfiable = first < size && first <= last;
    if (last >= size && size) last = size - 1;
    return true;
}

}  // namespace

// Header names are stored in lower case, so header() can find them in any case; of a repeated
// header the value visited last stays.
CdnServer::Request CdnServer::describe(const httplib::Request& req) {
    Request r;
    r.method = req.method;
    r.path = req.path;
    if (auto q = req.target.find('?'); q != std::string::npos) r.query = req.target.substr(q + 1);
    for (auto& [k, v] : req.headers) r.headers[lower(k)] = v;
    return r;
}

std::string CdnServer::Request::header(const std::string& name) const {
    auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

CdnServer::CdnServer(std::string root) : root_(std::move(root)) {}

CdnServer::~CdnServer() { stop(); }

// Calling it again while the server exists does nothing and returns true. The port is chosen by
// the system, so url() is useful only after a successful start.
bool CdnServer::start() {
    if (server_) return true;
    server_ = std::make_unique<httplib::Server>();
    // One request per connection, so no handler thread lingers on an idle kept-alive connection.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { onGet(req, res); });
    server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) { onPost(req, res, reader); });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        server_.reset();
        return false;
    }
    // The socket already listens; connections wait in its backlog until the loop runs. The
    // loop must be running before stop() can end it, so wait for it (bounded).
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

// The flag is set and waiters are woken first, because a handler still waiting in a stall, hold or
// delay would keep the join from finishing. The server object goes only after the join, since the
// thread uses it. Clearing the flag at the end lets start() be called again; files, faults and
// recorded requests stay.
void CdnServer::stop() {
    if (!server_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
}

std::string CdnServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void CdnServer::setFile(const std::string& path, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[path] = std::move(bytes);
}

void CdnServer::setFault(const std::string& path, Fault fault, double stallSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path] = FaultSpec{fault, stallSeconds};
    // Forgets an earlier release, otherwise a new Hold on the same path would let its second half
    // through at once.
    released_.erase(path);
}

// Lets held responses for the path finish and drops its fault, so later GETs are answered
// normally. A Stall already under way is not shortened, as its wait looks only at the stopping
// flag.
void CdnServer::release(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_[path] = true;
        faults_.erase(path);
    }
    stopCv_.notify_all();
}

void CdnServer::setRedirect(const std::string& path, const std::string& location, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    redirects_[path] = {status, location};
}

void CdnServer::setEncoding(const std::string& path, const std::string& coding) {
    std::lock_guard<std::mutex> lock(mutex_);
    codings_[path] = coding;
}

void CdnServer::setPostAnswer(const std::string& path, std::string body, int status, double delaySeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    postAnswers_[path] = PostAnswer{std::move(body), status, delaySeconds};
}

// Affects later requests only; a response already held still needs release() or stop().
void CdnServer::clearFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

// Returns a copy, because handler threads may append while the caller reads.
std::vector<CdnServer::Request> CdnServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int CdnServer::gets(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& r : requests_) n += r.method == "GET" && r.path == path;
    return n;
}

CdnServer::Request CdnServer::lastRequest(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->path == path) return *it;
    return Request();
}

CdnServer::FaultSpec CdnServer::faultFor(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = faults_.find(path);
    return it == faults_.end() ? FaultSpec() : it->second;
}

void CdnServer::record(Request r) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(r));
}

// True means the server is stopping, false that the full time passed. The mutex is released during
// the wait, so other requests go on.
bool CdnServer::waitStop(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return stopCv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

// Bytes given to setFile take precedence over a file of the same path under the root. With an
// empty root only those bytes are served.
bool CdnServer::content(const std::string& path, std::string& out) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = files_.find(path);
        if (it != files_.end()) {
            out = it->second;
            return true;
        }
    }
    if (root_.empty() || !safePath(path)) return false;
    std::ifstream in(root_ + path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void CdnServer::onGet(const httplib::Request& req, httplib::Response& res) {
    Request r = describe(req);
    record(r);
    // Ranges are answered here, by hand, so that a fault can ignore them.
    const_cast<httplib::Request&>(req).ranges.clear();

    std::pair<int, std::string> redirect;
    std::string coding;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = redirects_.find(req.path); it != redirects_.end()) redirect = it->second;
        if (auto it = codings_.find(req.path); it != codings_.end()) coding = it->second;
    }
    // A status of 0 is the untouched default and means that no redirect is set. A redirect comes
    // before any fault or file lookup.
    if (redirect.first != 0) {
        res.status = redirect.first;
        res.set_header("Location", redirect.second);
        res.set_content("moved", "text/plain");
        return;
    }
    // Only labels the answer; the body is sent as stored, so the test must supply bytes already in
    // that coding.
    if (!coding.empty()) res.set_header("Content-Encoding", coding);
    const FaultSpec fault = faultFor(req.path);
    std::string body;
    if (fault.fault == Fault::NotFound || !content(req.path, body)) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    // When the time runs out the request goes on below and gets its normal answer, ranges
    // included.
    if (fault.fault == Fault::Stall && waitStop(fault.stallSeconds)) {
        res.status = 503;
        return;
    }
    if (fault.fault == Fault::Hold) {
        auto shared = std::make_shared<std::string>(std::move(body));
        const std::string path = req.path;
        // The full length is announced, then the provider is called until all of it is written.
        // With 11 bytes the first call sends 5, the next starts at offset 5 and blocks until
        // release() or stop(), then sends the other 6. The shared pointer keeps the bytes alive
        // after onGet has returned.
        res.set_content_provider(shared->size(), "application/octet-stream",
                                 [this, shared, path](size_t offset, size_t, httplib::DataSink& sink) {
                                     const size_t half = shared->size() / 2;
                                     if (offset < half) return sink.write(shared->data() + offset, half - offset);
                                     {
                                         std::unique_lock<std::mutex> lock(mutex_);
                                         stopCv_.wait(lock, [&] { return stopping_ || released_.count(path) > 0; });
                                         // Returning false aborts the response, so the client sees
                                         // a body shorter than announced.
                                         if (stopping_) return false;
                                     }
                                     return sink.write(shared->data() + offset, shared->size() - offset);
                                 });
        return;
    }
    if (fault.fault == Fault::ShortBody) {
        auto shared = std::make_shared<std::string>(std::move(body));
        res.set_content_provider(shared->size(), "application/octet-stream",
                                 [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                     // Of 10 announced bytes 5 are sent, then false breaks off the
                                     // transfer.
                                     if (offset == 0) sink.write(shared->data(), shared->size() / 2);
                                     return false;
                                 });
        return;
    }
    const std::string range = r.header("Range");
    uint64_t first = 0, last = 0;
    bool satisfiable = false;
    if (!range.empty() && fault.fault != Fault::IgnoreRange && parseRange(range, body.size(), first, last, satisfiable)) {
        if (!satisfiable) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(body.size()));
            return;
        }
        res.status = 206;
        // Ignores the requested start but keeps the end: "bytes=6-" on 10 bytes gives all 10,
        // labelled 0-9/10.
        if (fault.fault == Fault::RangeFromStart) first = 0;
        if (fault.fault != Fault::UnlabelledRange)
            res.set_header("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                                std::to_string(body.size()));
        // Both ends are inclusive, hence the extra one: 2 to 4 is three bytes.
        res.set_content(body.substr(first, last - first + 1), "application/octet-stream");
        return;
    }
    res.status = 200;
    res.set_content(body, "application/octet-stream");
}

void CdnServer::onPost(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    Request r = describe(req);
    if (req.is_multipart_form_data()) {
        reader(
            [&](const httplib::MultipartFormData& f) {
                // Called at the start of each part; the content callback then appends to the
                // newest one, possibly in several pieces.
                r.parts.push_back(Part{f.name, f.filename, f.content_type, ""});
                return true;
            },
            [&](const char* data, size_t n) {
                if (!r.parts.empty()) r.parts.back().content.append(data, n);
                return true;
            });
    } else {
        reader([&](const char* data, size_t n) {
            r.body.append(data, n);
            return true;
        });
        if (lower(r.header("Content-Type")).rfind("application/x-www-form-urlencoded", 0) == 0) {
            // Params is a multimap (sorted); the order of the body is kept by splitting it.
            size_t start = 0;
            while (start < r.body.size()) {
                size_t amp = r.body.find('&', start);
                if (amp == std::string::npos) amp = r.body.size();
                std::string pair = r.body.substr(start, amp - start);
                size_t eq = pair.find('=');
                std::string k = httplib::detail::decode_url(pair.substr(0, eq), true);
                // A piece without "=" becomes a name with an empty value, so "a=1&b" gives ("a",
                // "1") and ("b", ""). Plus signs decode to spaces.
                std::string v = eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true);
                r.fields.emplace_back(k, v);
                start = amp + 1;
            }
        }
    }
    // Without a set answer the body is echoed with status 200; for multipart data that is empty,
    // since the content went into the parts. The copy must be taken before the request is moved
    // into the log.
    std::string answer = r.body;
    int status = 200;
    double delay = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = postAnswers_.find(req.path); it != postAnswers_.end())
            answer = it->second.body, status = it->second.status, delay = it->second.delaySeconds;
    }
    record(std::move(r));
    // The request is already in the log by now, so a test can see it while the answer is still
    // delayed.
    if (delay > 0 && waitStop(delay)) {
        res.status = 503;
        return;
    }
    res.status = status;
    res.set_content(answer, "text/plain");
}
