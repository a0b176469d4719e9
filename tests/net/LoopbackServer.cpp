/*
 * Plays the peer side of a TCP connection on a background thread and turns what the client writes
 * into checked frames. The constructor listens and starts the thread; run accepts a client,
 * appends its bytes to rx_, and parse cuts complete frames out of that buffer into frames_. The
 * mutex m_ guards the client descriptor, the buffer and the results, and cv_ wakes waiting tests
 * after an accept or a read. Since reading is asynchronous, a test has to wait for frames before
 * it looks at them.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include "net/Connection.h"

namespace {

// Copies the bytes because a field can start at any offset in rx_, where a direct int32_t read
// could be misaligned. The value is taken in the host's byte order.
int32_t get32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

}  // namespace

LoopbackServer::LoopbackServer(int family, std::array<uint8_t, 3> preCrc) : preCrc_(preCrc) {
    listenFd_ = ::socket(family, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (family == AF_INET6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_loopback;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // The port was left 0, so bind picked a free one; getsockname reads it back for port().
        socklen_t l = sizeof a;
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &l);
        port_ = ntohs(a.sin6_port);
        host_ = "::1";
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t l = sizeof a;
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &l);
        port_ = ntohs(a.sin_port);
        host_ = "127.0.0.1";
    }
    ::listen(listenFd_, 4);
    // Started last, because run uses the listening descriptor at once.
    thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // The thread notices stop_ after at most one 10 ms poll. Joining before the closes keeps it
    // from using a closed descriptor.
    thread_.join();
    if (clientFd_ >= 0) ::close(clientFd_);
    ::close(listenFd_);
}

void LoopbackServer::run() {
    // At most about 30 s of 10 ms polls, then the thread ends by itself.
    for (int i = 0; i < 3000 && !stop_; ++i) {
        int cfd;
        {
            std::lock_guard<std::mutex> g(m_);
            cfd = clientFd_;
        }
        // Without a client the listener is polled, afterwards the client alone, so a second client
        // is accepted once the first is gone. The lock is not held during the poll.
        pollfd p{cfd >= 0 ? cfd : listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        if (cfd < 0) {
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> g(m_);
            clientFd_ = fd;
            cv_.notify_all();
            continue;
        }
        uint8_t buf[4096];
        // A client shut down by closeClient reads as the end of the stream.
        ssize_t n = ::recv(cfd, buf, sizeof buf, 0);
        // rx_ is kept here, so the bytes of an unfinished frame still count in badFrames.
        if (n <= 0) {
            std::lock_guard<std::mutex> g(m_);
            if (clientFd_ == cfd) {
                ::close(cfd);
                clientFd_ = -1;
            }
            continue;
        }
        std::lock_guard<std::mutex> g(m_);
        rx_.insert(rx_.end(), buf, buf + n);
        parse();
        cv_.notify_all();
    }
}

// Runs with m_ held by run. One read may bring several frames or part of one, so pos walks over
// the complete ones and the rest stays for the next read.
void LoopbackServer::parse() {
    size_t pos = 0;
    while (rx_.size() - pos >= 4) {
        int32_t len = get32(rx_.data() + pos);
        // The length counts the 16 header bytes after itself. With a smaller or negative value the
        // next frame's start is unknown, so the whole buffer is dropped.
        if (len < 16) {
            ++bad_;
            rx_.clear();
            return;
        }
        if (rx_.size() - pos - 4 < static_cast<size_t>(len)) break;
        const uint8_t* f = rx_.data() + pos;
        Frame fr;
        fr.length = len;
        fr.crc = static_cast<uint32_t>(get32(f + 4));
        fr.serial = get32(f + 8);
        fr.msgId = get32(f + 12);
        fr.reserved = get32(f + 16);
        fr.body.assign(f + 20, f + 4 + len);
        fr.raw.assign(f, f + 4 + len);
        uLong c = crc32(0L, Z_NULL, 0);
        c = crc32(c, preCrc_.data(), 3);
        // The checksum covers the prefix and everything from the serial on. Length 21 gives 17
        // bytes: 12 of header and 5 of body.
        c = crc32(c, f + 8, static_cast<uInt>(len - 4));
        fr.crcOk = static_cast<uint32_t>(c) == fr.crc;
        frames_.push_back(std::move(fr));
        pos += 4 + static_cast<size_t>(len);
    }
    rx_.erase(rx_.begin(), rx_.begin() + static_cast<ptrdiff_t>(pos));
}

bool LoopbackServer::waitAccepted(int timeoutMs) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return clientFd_ >= 0; });
}

bool LoopbackServer::waitFrames(size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return frames_.size() >= n; });
}

std::vector<LoopbackServer::Frame> LoopbackServer::frames() {
    std::lock_guard<std::mutex> g(m_);
    return frames_;
}

int LoopbackServer::badFrames() {
    std::lock_guard<std::mutex> g(m_);
    // Leftover bytes count as one bad frame, even if the rest is still on its way.
    return bad_ + (rx_.empty() ? 0 : 1);
}

void LoopbackServer::send(std::span<const uint8_t> bytes) {
    if (!waitAccepted()) return;
    int fd;
    {
        std::lock_guard<std::mutex> g(m_);
        fd = clientFd_;
    }
    size_t off = 0;
    while (off < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        ssize_t n = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += static_cast<size_t>(n);
    }
}

void LoopbackServer::closeClient() {
    // The server thread closes the descriptor once it reads the end of the stream.
    std::lock_guard<std::mutex> g(m_);
    if (clientFd_ >= 0) ::shutdown(clientFd_, SHUT_RDWR);
}

std::vector<uint8_t> LoopbackServer::packet(int32_t id, int32_t err, std::span<const uint8_t> body) {
    // Sized once and filled in place (GCC 12 at -O3 misreads appends to a small vector).
    const int32_t head[4] = {static_cast<int32_t>(12 + body.size()), 0, id, err};
    std::vector<uint8_t> v(sizeof head + body.size());
    std::memcpy(v.data(), head, sizeof head);
    if (!body.empty()) std::memcpy(v.data() + sizeof head, body.data(), body.size());
    return v;
}

bool waitAvailable(const Connection& c, int n, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (c.available() < n) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}
