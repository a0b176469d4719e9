/*
 * Checks how a connection maps addresses, connects, gives up and closes, using real loopback
 * sockets. The fixture records bus events in events and args, and the tests compare that record
 * with the return value and the last fail text. Successful connects go to a LoopbackServer;
 * failing ones go to a port just released or to a listener whose queue is full. Tests that need an
 * IPv6 network set the SDKInfo flag before they hand over an address.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackServer.h"
#include "NetFixture.h"
#include "net/Connection.h"
#include "platform/SDKInfo.h"

namespace {

class ConnectionTest : public NetFixture {};

struct MapCase {
    const char* in;
    const char* out;
    bool isIP;
};

TEST_F(ConnectionTest, IPv6NetworkMapsIPv4LiteralsToNat64AndLeavesOthers) {
    SDKInfo::isIPv4() = false;
    const MapCase cases[] = {
        {"198.51.100.7", "64:ff9b::c633:6407", true},
        {"192.0.2.33", "64:ff9b::c000:0221", true},
        {"::1", "::1", true},
        {"fe80::1", "fe80::1", true},
        {"game.example", "game.example", false},
        {"", "", true},
        {"1.2.3", "1.2.3", true},
        {"300.1.1.1", "300.1.1.1", true},
    };
    for (const auto& k : cases) {
        // A new connection for each case, so no address carries over from the one before.
        Connection c(Connection::MAIN_SOCKET);
        c.setServerInfo(k.in, 9000, 0, "");
        EXPECT_EQ(c.server(), k.out) << k.in;
        EXPECT_EQ(c.isIP(), k.isIP) << k.in;
    }
}

TEST_F(ConnectionTest, IPv4NetworkKeepsAddressesAsGiven) {
    Connection c(Connection::MAIN_SOCKET);
    c.setServerInfo("198.51.100.7", 9000, 9001, "x");
    EXPECT_EQ(c.server(), "198.51.100.7");
    EXPECT_EQ(c.proxyPort(), 9001);
    EXPECT_EQ(c.extraParam(), "x");
}

TEST_F(ConnectionTest, ConnectPostsSuccessWithTheSocketKindAndAgainIsQuiet) {
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::CHAT_SOCKET);
    EXPECT_TRUE(c.connect(server.host(), server.port(), true));
    // Asserted rather than expected, because args[0] on the next line exists only if an event was
    // recorded.
    ASSERT_EQ(events, std::vector<std::string>{EventsDefine::CONNECT_SUCCESS});
    EXPECT_EQ(std::any_cast<int32_t>(args[0]), Connection::CHAT_SOCKET);
    // Connecting again while connected returns true but posts nothing, so the event count stays at
    // 1.
    EXPECT_TRUE(c.connect(true));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(c.isConnect());
    EXPECT_EQ(c.addressFamily(), AF_INET);
}

TEST_F(ConnectionTest, ConnectsToIPv6LoopbackOnAnIPv6Network) {
    SDKInfo::isIPv4() = false;
    LoopbackServer server(AF_INET6, kPre);
    // This constructor connects by itself; no connect call follows.
    Connection c(server.host(), server.port(), Connection::MAIN_SOCKET);
    EXPECT_TRUE(c.isConnect());
    EXPECT_EQ(c.addressFamily(), AF_INET6);
}

TEST_F(ConnectionTest, HostNameOnAnIPv6NetworkIsResolved) {
    SDKInfo::isIPv4() = false;
    // The listener is IPv4 although the flag says IPv6, so the name must still lead to an IPv4
    // loopback address.
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    EXPECT_TRUE(c.connect("localhost", server.port(), true));
    EXPECT_FALSE(c.isIP());
}

// A port that nothing listens on: bound once to learn it, then closed.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Port 0 in the address let bind choose a free port, which getsockname now reports.
    socklen_t l = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(fd);
    return ntohs(a.sin_port);
}

// The last argument of connect decides whether a failure is posted; the return value is false
// either way.
TEST_F(ConnectionTest, RefusedConnectPostsConnectFailTextOnlyWithTips) {
    const int port = freePort();
    Connection quiet(Connection::MAIN_SOCKET);
    EXPECT_FALSE(quiet.connect("127.0.0.1", port, false));
    EXPECT_TRUE(events.empty());
    Connection loud(Connection::MAIN_SOCKET);
    EXPECT_FALSE(loud.connect("127.0.0.1", port, true));
    EXPECT_EQ(events, std::vector<std::string>{EventsDefine::SOCKET_CONNECTFAIL_TIPS});
    EXPECT_EQ(loud.lastFailTextId(), Connection::TEXT_CONNECT_FAIL);
}

TEST_F(ConnectionTest, FailedConnectKeepsTheObjectSoPollsReportAndTheNextTryUsesAFreshSocket) {
    const int port = freePort();
    Connection c(Connection::MAIN_SOCKET);
    EXPECT_FALSE(c.connect("127.0.0.1", port, false));
    // A failed connect leaves the socket object in place, unlike close, after which getSocket
    // returns null. The timer poll below needs it to report the send fail text.
    ASSERT_NE(c.getSocket(), nullptr);
    c.onBagTimer();
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_SEND_FAIL);

    // Listen on that very port now; the second attempt must not reuse the failed descriptor.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    // Lets the bind below succeed even if the system still holds traces of earlier use of the
    // port.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::listen(fd, 4);
    // Uses the address stored by the first attempt. Nobody has to call accept, since the kernel
    // completes the handshake for a listening socket.
    EXPECT_TRUE(c.connect(true));
    ::close(fd);
}

TEST_F(ConnectionTest, BadAddressesFailWithConnectFailTextInsteadOfThrowing) {
    struct Case {
        bool v4net;
        const char* addr;
    };
    // The address ::1 is valid in itself but has to fail on an IPv4 network; the last two are
    // neither mapped nor usable on an IPv6 one.
    for (auto k : {Case{true, "not an address"}, Case{true, "::1"}, Case{true, ""}, Case{false, "1.2.3"},
                   Case{false, "300.1.1.1"}}) {
        SDKInfo::isIPv4() = k.v4net;
        events.clear();
        Connection c(Connection::MAIN_SOCKET);
        // Starts as true, so a connect that throws before assigning also fails the check for
        // false.
        bool ok = true;
        EXPECT_NO_THROW(ok = c.connect(k.addr, 9, true)) << k.addr;
        EXPECT_FALSE(ok) << k.addr;
        EXPECT_EQ(events, std::vector<std::string>{EventsDefine::SOCKET_CONNECTFAIL_TIPS}) << k.addr;
        EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_CONNECT_FAIL) << k.addr;
    }
}

// A listener whose backlog is full: further connects stay pending and never complete.
class FullBacklog {
public:
    // Even a backlog of 0 can admit a connection, so the queue is filled by trial: non-blocking
    // connects are added until one stays pending. If the first completes and the second does not,
    // two descriptors are held and full_ is true. After 64 completed connects full_ stays false.
    FullBacklog() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t l = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &l);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 0);
        for (int i = 0; i < 64 && !full_; ++i) {
            int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            // Kept open until the destructor, so the connects that fill the queue are not
            // withdrawn.
            pending_.push_back(c);
            pollfd p{c, POLLOUT, 0};
            // A result of 0 means the socket did not become writable within 200 ms; a completed or
            // refused connect makes poll return 1.
            full_ = ::poll(&p, 1, 200) == 0;
        }
    }
    ~FullBacklog() {
        for (int c : pending_) ::close(c);
        ::close(fd_);
    }
    int port() const { return port_; }
    bool full() const { return full_; }

private:
    int fd_;
    int port_ = 0;
    bool full_ = false;
    std::vector<int> pending_;
};

TEST_F(ConnectionTest, ConnectGivesUpAfterTheConfiguredTimeOut) {
    FullBacklog listener;
    // Without a full queue the connect would succeed and the time-out could not be seen.
    if (!listener.full()) GTEST_SKIP() << "this network stack accepts without limit";
    // Keeps the test short; the kernel's own limit for an unanswered connect is far longer.
    NetSettings::get().connectTimeoutMs = 150;
    Connection c(Connection::MAIN_SOCKET);
    EXPECT_FALSE(c.connect("127.0.0.1", listener.port(), true));
    EXPECT_EQ(events, std::vector<std::string>{EventsDefine::SOCKET_CONNECTFAIL_TIPS});
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_CONNECT_FAIL);
}

TEST_F(ConnectionTest, CloseForgetsTheSocketAndSettingsReadDefaultsWithoutOne) {
    LoopbackServer server(AF_INET, kPre);
    Connection c(server.host(), server.port(), Connection::MAIN_SOCKET);
    // Sets values that differ from the defaults first, so the checks after close show that they no
    // longer come from the old socket.
    c.setFlag(TcpSocket::Option::NoDelay, true);
    EXPECT_TRUE(c.getFlag(TcpSocket::Option::NoDelay));
    c.setLingerState(true, 3);
    EXPECT_TRUE(c.enableLinger());
    EXPECT_EQ(c.lingerTime(), 3);
    c.close();
    EXPECT_FALSE(c.isConnect());
    EXPECT_EQ(c.getSocket(), nullptr);
    // The answer without a socket depends on the query: -2 for the address family, -1 for the
    // socket type, integer options and linger time, 0 for available bytes, and false for flags.
    EXPECT_EQ(c.addressFamily(), -2);
    EXPECT_EQ(c.socket_type(), -1);
    EXPECT_EQ(c.available(), 0);
    EXPECT_FALSE(c.isBound());
    EXPECT_FALSE(c.getFlag(TcpSocket::Option::NoDelay));
    EXPECT_EQ(c.getIntOption(TcpSocket::Option::Ttl), -1);
    EXPECT_FALSE(c.enableLinger());
    EXPECT_EQ(c.lingerTime(), -1);
}

TEST_F(ConnectionTest, AddressQueriesOfLiterals) {
    // The result has three values, and -1 for empty text would count as true in a plain condition,
    // so callers must compare with 1.
    EXPECT_EQ(Connection::isIPv4("127.0.0.1"), 1);
    EXPECT_EQ(Connection::isIPv4("::1"), 0);
    EXPECT_EQ(Connection::isIPv4(""), -1);
    EXPECT_EQ(Connection::decodeServerAddresses("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(Connection::decodeServerAddresses(""), std::nullopt);
    // The part before the double colon gives way to the 64:ff9b prefix, and the 1 after it is
    // kept.
    EXPECT_EQ(Connection::FormatIpv6("2001:db8::1"), "64:ff9b::1");
}

}  // namespace
