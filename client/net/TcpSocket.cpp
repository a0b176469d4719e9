/*
 * Wraps one POSIX stream socket whose descriptor may be gone while the object lives on. The
 * constructor opens the descriptor, connect() switches it to non-blocking for a timed wait and
 * then back, and receive() and sendAll() work on the blocking socket. The connected_ flag is set
 * by connect() and cleared by a failed transfer, a shutdown or a close; it is not a live probe,
 * which is the task of peerClosed(). Calls without a descriptor return a neutral or failure value
 * instead of reaching the system.
 */
#include "net/TcpSocket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

std::string errText(int e) { return std::strerror(e); }

// Reads the flags first and changes one bit, so other status flags on the descriptor survive.
bool setNonBlocking(int fd, bool on) {
    int fl = fcntl(fd, F_GETFL, 0);
    if (fl < 0) return false;
    fl = on ? (fl | O_NONBLOCK) : (fl & ~O_NONBLOCK);
    return fcntl(fd, F_SETFL, fl) == 0;
}

int getInt(int fd, int level, int name) {
    int v = 0;
    socklen_t l = sizeof v;
    return getsockopt(fd, level, name, &v, &l) == 0 ? v : -1;
}

// Turns seconds and microseconds into whole milliseconds: 1 s and 500000 us give 1500. A result of
// 0 means that no time-out is set.
int getTimeoutMs(int fd, int name) {
    timeval tv{};
    socklen_t l = sizeof tv;
    if (getsockopt(fd, SOL_SOCKET, name, &tv, &l) != 0) return -1;
    return static_cast<int>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
}

}  // namespace

// A failed socket() call does not throw. It leaves fd_ negative, which hasHandle() reports.
TcpSocket::TcpSocket(int family, bool reuseAddress) : family_(family) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ >= 0 && reuseAddress) {
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    }
}

TcpSocket::~TcpSocket() { closeHandle(); }

// No outcome closes the descriptor here; after a failure that is left to the caller. A plain
// time-out writes no text, so error then keeps what it held before the call.
TcpSocket::ConnectResult TcpSocket::connect(const sockaddr* addr, socklen_t len, int timeoutMs, std::string& error) {
    if (fd_ < 0) {
        error = "no socket handle";
        return ConnectResult::StartFailed;
    }
    if (!setNonBlocking(fd_, true)) {
        error = errText(errno);
        return ConnectResult::StartFailed;
    }
    int rc = ::connect(fd_, addr, len);
    // On a non-blocking socket EINPROGRESS means that the attempt is under way, and only other
    // errors are a failed start.
    if (rc != 0 && errno != EINPROGRESS) {
        error = errText(errno);
        setNonBlocking(fd_, false);
        return ConnectResult::StartFailed;
    }
    bool inTime = true;
    if (rc != 0) {
        pollfd p{fd_, POLLOUT, 0};
        int n;
        // A negative time-out becomes 0, because poll would take it as an endless wait. A signal
        // that interrupts the wait starts it again.
        do n = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            error = errText(errno);
            inTime = false;
        } else if (n == 0) {
            inTime = false;
        } else {
            // A refused connect also makes the socket writable, so POLLOUT alone proves nothing.
            // SO_ERROR holds the real outcome.
            int soErr = getInt(fd_, SOL_SOCKET, SO_ERROR);
            if (soErr != 0) error = errText(soErr);
        }
    }
    sockaddr_storage peer{};
    socklen_t pl = sizeof peer;
    // getpeername succeeds only on a connected socket, so it decides the result. A connect that
    // completes just after the wait ran out is therefore reported as ConnectedLate and not as a
    // failure.
    connected_ = ::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &pl) == 0;
    // The blocking mode must come back, since sendAll would treat a full send buffer (EAGAIN) as a
    // broken connection.
    setNonBlocking(fd_, false);
    if (!connected_) return ConnectResult::NotConnected;
    return inTime ? ConnectResult::Connected : ConnectResult::ConnectedLate;
}

// 0 can mean an idle connection, a closed peer or an error; peerClosed() tells the closed peer
// apart.
int TcpSocket::available() const {
    if (fd_ < 0) return 0;
    int n = 0;
    return ioctl(fd_, FIONREAD, &n) == 0 ? n : 0;
}

bool TcpSocket::peerClosed() const {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) return false;
    uint8_t b;
    // MSG_PEEK leaves the byte in the queue for the next receive. Waiting data gives 1 and a
    // socket error gives -1, so only an orderly close counts as true.
    return ::recv(fd_, &b, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// A negative time-out waits without limit. A failed or interrupted poll counts as not readable.
bool TcpSocket::waitReadable(int timeoutMs) const {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// Only an error clears connected_, so the caller has to act on a return of 0 itself. If a
// ReceiveTimeout is set, its expiry is an error too.
ptrdiff_t TcpSocket::receive(uint8_t* buf, size_t len, std::string& error) {
    if (fd_ < 0) {
        error = "no socket handle";
        return -1;
    }
    ssize_t n;
    do n = ::recv(fd_, buf, len, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        error = errText(errno);
        connected_ = false;
    }
    return n;
}

// One send may take only part of the data: if 600 of 1000 bytes go, the next round sends 400 from
// offset 600. After a failure some bytes may already be out, so the same buffer can't simply be
// sent again on this connection.
bool TcpSocket::sendAll(const uint8_t* data, size_t len, std::string& error) {
    if (fd_ < 0) {
        error = "no socket handle";
        return false;
    }
    while (len > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE; otherwise SIGPIPE would by
        // default end the process.
        ssize_t n = ::send(fd_, data, len, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = errText(n < 0 ? errno : EPIPE);
            connected_ = false;
            return false;
        }
        data += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

bool TcpSocket::shutdownBoth(std::string& error) {
    if (fd_ < 0) return true;
    // Cleared before the call, so the socket counts as disconnected even when shutdown fails. The
    // descriptor stays open until closeHandle().
    connected_ = false;
    if (::shutdown(fd_, SHUT_RDWR) != 0) {
        error = errText(errno);
        return false;
    }
    return true;
}

// May be called repeatedly. Resetting fd_ keeps the destructor from closing the same number again,
// which the system may by then have given to another file.
void TcpSocket::closeHandle() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connected_ = false;
}

// Bound means that the local port is not zero. Comparing with zero needs no byte-order conversion.
bool TcpSocket::isBound() const {
    if (fd_ < 0) return false;
    sockaddr_storage a{};
    socklen_t l = sizeof a;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &l) != 0) return false;
    if (a.ss_family == AF_INET) return reinterpret_cast<sockaddr_in&>(a).sin_port != 0;
    if (a.ss_family == AF_INET6) return reinterpret_cast<sockaddr_in6&>(a).sin6_port != 0;
    return false;
}

int TcpSocket::socketType() const { return fd_ < 0 ? -1 : getInt(fd_, SOL_SOCKET, SO_TYPE); }

// Switches are answered as 1 or 0, while sizes, hops and time-outs come back as numbers. Blocking,
// DualMode and ExclusiveAddressUse are the inverse of their system flags, so a socket made with
// reuseAddress reports ExclusiveAddressUse as 0.
int TcpSocket::getOption(Option o) const {
    if (fd_ < 0) return -1;
    const bool v6 = family_ == AF_INET6;
    switch (o) {
        case Option::Blocking: return (fcntl(fd_, F_GETFL, 0) & O_NONBLOCK) ? 0 : 1;
        case Option::DontFragment:
            return v6 ? 0 : getInt(fd_, IPPROTO_IP, IP_MTU_DISCOVER) == IP_PMTUDISC_DO ? 1 : 0;
        case Option::DualMode: return v6 ? (getInt(fd_, IPPROTO_IPV6, IPV6_V6ONLY) == 0 ? 1 : 0) : 0;
        case Option::EnableBroadcast: return getInt(fd_, SOL_SOCKET, SO_BROADCAST) > 0 ? 1 : 0;
        case Option::ExclusiveAddressUse: return getInt(fd_, SOL_SOCKET, SO_REUSEADDR) == 0 ? 1 : 0;
        case Option::MulticastLoopback:
            return (v6 ? getInt(fd_, IPPROTO_IPV6, IPV6_MULTICAST_LOOP) : getInt(fd_, IPPROTO_IP, IP_MULTICAST_LOOP)) > 0
                       ? 1
                       : 0;
        case Option::NoDelay: return getInt(fd_, IPPROTO_TCP, TCP_NODELAY) > 0 ? 1 : 0;
        case Option::UseOnlyOverlappedIO: return 0;
        case Option::Ttl: return v6 ? getInt(fd_, IPPROTO_IPV6, IPV6_UNICAST_HOPS) : getInt(fd_, IPPROTO_IP, IP_TTL);
        // Linux reports twice the size that was set, within its limits: 65536 usually reads back
        // as 131072.
        case Option::ReceiveBufferSize: return getInt(fd_, SOL_SOCKET, SO_RCVBUF);
        case Option::SendBufferSize: return getInt(fd_, SOL_SOCKET, SO_SNDBUF);
        case Option::ReceiveTimeout: return getTimeoutMs(fd_, SO_RCVTIMEO);
        case Option::SendTimeout: return getTimeoutMs(fd_, SO_SNDTIMEO);
    }
    return -1;
}

// Results of the system calls are dropped, so a caller who must know whether a value took effect
// has to read it back with getOption.
void TcpSocket::setOption(Option o, int value) {
    if (fd_ < 0) return;
    const bool v6 = family_ == AF_INET6;
    auto setInt = [&](int level, int name, int v) { setsockopt(fd_, level, name, &v, sizeof v); };
    auto setTimeout = [&](int name) {
        // Splits milliseconds for timeval: 1500 becomes 1 s and 500000 us. A value of 0 turns the
        // time-out off.
        timeval tv{value / 1000, (value % 1000) * 1000};
        setsockopt(fd_, SOL_SOCKET, name, &tv, sizeof tv);
    };
    switch (o) {
        case Option::Blocking: setNonBlocking(fd_, value == 0); break;
        case Option::DontFragment:
            if (!v6) setInt(IPPROTO_IP, IP_MTU_DISCOVER, value ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT);
            break;
        case Option::DualMode:
            if (v6) setInt(IPPROTO_IPV6, IPV6_V6ONLY, value ? 0 : 1);
            break;
        case Option::EnableBroadcast: setInt(SOL_SOCKET, SO_BROADCAST, value ? 1 : 0); break;
        case Option::ExclusiveAddressUse: setInt(SOL_SOCKET, SO_REUSEADDR, value ? 0 : 1); break;
        case Option::MulticastLoopback:
            if (v6)
                setInt(IPPROTO_IPV6, IPV6_MULTICAST_LOOP, value ? 1 : 0);
            else
                setInt(IPPROTO_IP, IP_MULTICAST_LOOP, value ? 1 : 0);
            break;
        case Option::NoDelay: setInt(IPPROTO_TCP, TCP_NODELAY, value ? 1 : 0); break;
        case Option::UseOnlyOverlappedIO: break;
        case Option::Ttl:
            if (v6)
                setInt(IPPROTO_IPV6, IPV6_UNICAST_HOPS, value);
            else
                setInt(IPPROTO_IP, IP_TTL, value);
            break;
        case Option::ReceiveBufferSize: setInt(SOL_SOCKET, SO_RCVBUF, value); break;
        case Option::SendBufferSize: setInt(SOL_SOCKET, SO_SNDBUF, value); break;
        case Option::ReceiveTimeout:
            if (value >= 0) setTimeout(SO_RCVTIMEO);
            break;
        case Option::SendTimeout:
            if (value >= 0) setTimeout(SO_SNDTIMEO);
            break;
    }
}

bool TcpSocket::lingerEnabled() const {
    if (fd_ < 0) return false;
    linger l{};
    socklen_t n = sizeof l;
    return getsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, &n) == 0 && l.l_onoff != 0;
}

// Returns the stored seconds even when lingering is off, so check lingerEnabled() too.
int TcpSocket::lingerTime() const {
    if (fd_ < 0) return -1;
    linger l{};
    socklen_t n = sizeof l;
    return getsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, &n) == 0 ? l.l_linger : -1;
}

// Enabling with 0 seconds makes close() drop unsent data and reset the connection. Negative
// seconds are raised to 0 and so act the same.
void TcpSocket::setLinger(bool enable, int seconds) {
    if (fd_ < 0) return;
    linger l{enable ? 1 : 0, seconds < 0 ? 0 : seconds};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}
