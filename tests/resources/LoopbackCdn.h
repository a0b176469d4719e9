#pragma once
// The shared loopback CDN, serving in-memory files under "/muResources" with Range support
// and injectable faults per resource path, plus a count of requests per path.
#include <string>

#include "support/CdnServer.h"

class LoopbackCdn {
public:
    using Fault = CdnServer::Fault;

    LoopbackCdn() { server_.start(); }
    ~LoopbackCdn() { server_.stop(); }

    /// "127.0.0.1:<port>", the CDN address.
    std::string host() const { return "127.0.0.1:" + std::to_string(server_.port()); }
    void put(const std::string& path, std::string bytes) { server_.setFile("/muResources" + path, std::move(bytes)); }
    void fault(const std::string& path, Fault f) { server_.setFault("/muResources" + path, f, 3600); }
    int hits(const std::string& path) const {
        int n = 0;
        for (const auto& r : server_.requests())
            if (r.path == "/muResources" + path) ++n;
        return n;
    }

private:
    CdnServer server_;
};
