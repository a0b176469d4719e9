#pragma once
// A game server on loopback for the connection tests: listens on 127.0.0.1 or ::1 on an
// ephemeral port, accepts one client on its own thread, reads and checks the client's
// frames (length, CRC-32 with zlib as the reference, serial numbers) and sends whatever
// bytes a test hands it. Every wait is bounded.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

class Connection;

class LoopbackServer {
public:
    struct Frame {
        int32_t length = 0;
        uint32_t crc = 0;
        bool crcOk = false;
        int32_t serial = 0;
        int32_t msgId = 0;
        int32_t reserved = -1;
        std::vector<uint8_t> body;
        std::vector<uint8_t> raw;
    };

    /// family AF_INET (127.0.0.1) or AF_INET6 (::1); the prefix the CRC is checked with.
    LoopbackServer(int family, std::array<uint8_t, 3> preCrc);
    ~LoopbackServer();

    int port() const { return port_; }
    const std::string& host() const { return host_; }
    /// Waits until a client is accepted.
    bool waitAccepted(int timeoutMs = 3000);
    /// Waits until at least n frames were read.
    bool waitFrames(size_t n, int timeoutMs = 3000);
    std::vector<Frame> frames();
    /// Frames whose length field was below 16 or whose bytes never completed.
    int badFrames();
    /// Sends the bytes to the accepted client in one blocking write.
    void send(std::span<const uint8_t> bytes);
    /// Closes the accepted client's socket.
    void closeClient();

    /// A server-to-client packet: length, 4 unused bytes, id, error code, body.
    static std::vector<uint8_t> packet(int32_t id, int32_t err, std::span<const uint8_t> body = {});

private:
    void run();
    void parse();

    int listenFd_ = -1;
    int clientFd_ = -1;
    int port_ = 0;
    std::string host_;
    std::array<uint8_t, 3> preCrc_;
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<uint8_t> rx_;
    std::vector<Frame> frames_;
    int bad_ = 0;
    std::thread thread_;
};

/// Waits (bounded) until the connection's socket holds at least n unread bytes.
bool waitAvailable(const Connection& c, int n, int timeoutMs = 3000);
