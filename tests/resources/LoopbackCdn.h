#pragma once
// A loopback CDN for the loader tests: serves files from memory under "/muResources" on an
// ephemeral port, with Range support and injectable faults per path (404, short body,
// stall until stopped, Range ignored). It runs on its own thread; the tests poll it from
// the frame loop in bounded loops.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class LoopbackCdn {
public:
    enum class Fault { None, NotFound, ShortBody, Stall, IgnoreRange };

    LoopbackCdn() {
        server_.Get(R"(/muResources/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string path = "/" + req.matches[1].str();
            std::string body;
            Fault fault = Fault::None;
            {
                std::lock_guard<std::mutex> lock(mu_);
                ++hits_[path];
                auto f = faults_.find(path);
                if (f != faults_.end()) fault = f->second;
                auto it = files_.find(path);
                if (it == files_.end() || fault == Fault::NotFound) {
                    res.status = 404;
                    return;
                }
                body = it->second;
            }
            if (fault == Fault::Stall) {
                while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                res.status = 503;
                return;
            }
            if (fault == Fault::ShortBody) {
                res.set_header("Content-Length", std::to_string(body.size()));
                res.set_content_provider(body.size(), "application/octet-stream",
                                         [half = body.substr(0, body.size() / 2)](size_t off, size_t, httplib::DataSink& sink) {
                                             if (off < half.size()) sink.write(half.data() + off, half.size() - off);
                                             return false;
                                         });
                return;
            }
            if (fault == Fault::IgnoreRange) {
                res.status = 200;
                res.set_content(body, "application/octet-stream");
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        server_.wait_until_ready();
    }
    ~LoopbackCdn() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    /// "127.0.0.1:<port>", the CDN address.
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    void put(const std::string& path, std::string bytes) {
        std::lock_guard<std::mutex> lock(mu_);
        files_[path] = std::move(bytes);
    }
    void fault(const std::string& path, Fault f) {
        std::lock_guard<std::mutex> lock(mu_);
        faults_[path] = f;
    }
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mu_);
        return hits_[path];
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mu_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, int> hits_;
};
