#pragma once
// Stands for the platform's TCP stream socket (POSIX): a connect wait with time-out, the
// count of bytes waiting, blocking receive and send, and the pass-through options.
//
// The object outlives its handle: dropHandle() closes the descriptor after a failed
// connect while the object stays, so the owner can tell "no socket" from "a socket that
// is not connected" and make a fresh descriptor for the next attempt.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/socket.h>

class TcpSocket {
public:
    enum class ConnectResult { Connected, ConnectedLate, NotConnected, StartFailed };

    /// Bool and int options passed through to the platform socket.
    enum class Option {
        Blocking, DontFragment, DualMode, EnableBroadcast, ExclusiveAddressUse, MulticastLoopback, NoDelay,
        UseOnlyOverlappedIO, Ttl, ReceiveBufferSize, ReceiveTimeout, SendBufferSize, SendTimeout
    };

    /// A stream socket of the family (AF_INET or AF_INET6); reuseAddress sets SO_REUSEADDR.
    TcpSocket(int family, bool reuseAddress);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// The descriptor exists (it is dropped after a failed connect and by closeHandle).
    bool hasHandle() const { return fd_ >= 0; }
    int family() const { return family_; }
    /// Connects, waiting at most timeoutMs; `error` gets the failure's text.
    ConnectResult connect(const sockaddr* addr, socklen_t len, int timeoutMs, std::string& error);
    /// Connected as of the last operation.
    bool connected() const { return fd_ >= 0 && connected_; }
    /// Bytes waiting to be read; 0 on error or without a handle.
    int available() const;
    /// No bytes wait but the peer has closed its side (a receive would return 0).
    bool peerClosed() const;
    /// Waits at most timeoutMs for bytes (or the peer's close) to be readable.
    bool waitReadable(int timeoutMs) const;
    /// One blocking receive of at most len bytes: the count, 0 when the peer closed, -1 on error.
    ptrdiff_t receive(uint8_t* buf, size_t len, std::string& error);
    /// Sends all bytes (blocking); false with `error` on failure.
    bool sendAll(const uint8_t* data, size_t len, std::string& error);
    /// Shuts both directions down; false with `error` on failure.
    bool shutdownBoth(std::string& error);
    /// Closes the descriptor; the object stays.
    void closeHandle();

    bool isBound() const;
    /// -1 for an unknown option or without a handle.
    int getOption(Option o) const;
    /// Ignored without a handle.
    void setOption(Option o, int value);
    bool lingerEnabled() const;
    int lingerTime() const;
    void setLinger(bool enable, int seconds);
    int socketType() const;

private:
    int fd_ = -1;
    int family_;
    bool connected_ = false;
};
