/*
 * Carries messages between one TCP server and the scripts. An outgoing message becomes a frame, a
 * 20-byte head and a body built in a reused buffer, with a serial number and a CRC. Incoming bytes
 * are polled from onBagTimer: ReceiveSorket reads them, pushReceived has them cut into packets
 * queued in bagArray, and dispatchQueued passes these to handler. handler offers a packet to the
 * script receive function, then to the handlers listed for its id, then to the event bus, and
 * earlier takers can end that path. The packet behind mp() is shared by the connections and
 * refilled for each message.
 */
#include "net/Connection.h"

#include "protocol/runtime/ProtobufNet.h"

#include <arpa/inet.h>
#include <climits>
#include <cstring>
#include <fstream>
#include <netdb.h>
#include <netinet/in.h>
#include <sstream>
#include <typeinfo>
#include <unistd.h>

#include "core/EventsDefine.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/OutLog.h"
#include "core/StringCache.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "luabind/Contained.h"
#include "net/CRC32.h"
#include "net/NetSettings.h"
#include "platform/SDKInfo.h"
#include "script/ConfigManager.h"
#include "script/ErrorCodeConfigData.h"
#include "script/LanUtil.h"
#include "script/LuaManager.h"
#include "script/LuaUtil.h"
#include "ui/windows/OperateAlert.h"

namespace {

// Kept as ready strings because handler passes the first two to the script links for each packet
// it offers there.
const std::string kCheckMsgListener = "checkMsgListener";
const std::string kReceiveMsg = "receiveMsg";
const std::string kMsgTrace = "MSG_TRACE";

// One instance stands behind the static accessors mp() and SOCKET_NET_TYPE(). What mp holds lasts
// only until the next message fills it.
struct SharedState {
    MsgPacket mp;
    int32_t socketNetType = 0;
};

// Writes the low byte first by shifting, so the wire order is little-endian on any host.
void put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Writes the frame head (length, CRC placeholder, serial, id, 0) at the start of `f`.
void putHead(uint8_t* f, size_t bodyLen, int32_t seq, int32_t id) {
    // The length counts what follows the length field itself: 16 more head bytes plus the body. A
    // body of 5 bytes makes a frame of 25 bytes whose length field says 21.
    put32(f, static_cast<uint32_t>(16 + bodyLen));
    put32(f + 4, 0);
    put32(f + 8, static_cast<uint32_t>(seq));
    put32(f + 12, static_cast<uint32_t>(id));
    put32(f + 16, 0);
}

// Both the trace event and the message file depend on this one test, so neither runs unless
// SDKInfo::IsNoSdk() holds.
bool traceOn(const GlobalVar::Fields& g) { return (g.bMsgTrace || g.bWriteMsg) && SDKInfo::IsNoSdk(); }

bool traceOn() { return traceOn(GlobalVar::v()); }

// Empty parts are kept: "1..2" gives "1", "" and "2", and an empty string gives one empty part.
// FromIPv4ToIPv6 relies on this to notice missing numbers.
std::vector<std::string> splitDots(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = s.find('.', start);
        parts.push_back(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::optional<std::string> addressText(const sockaddr* sa) {
    // INET6_ADDRSTRLEN is the longer of the two address text limits, so one buffer serves both
    // families.
    char buf[INET6_ADDRSTRLEN] = {};
    if (sa->sa_family == AF_INET) {
        if (!inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buf, sizeof buf)) return std::nullopt;
    } else if (sa->sa_family == AF_INET6) {
        if (!inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, buf, sizeof buf))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return std::string(buf);
}

// First address of a resolution, or false.
bool resolveFirst(const std::string& addr, int family, int flags, sockaddr_storage& out, socklen_t& len) {
    // The lookup is made without a service name, so the port in the result is 0 and the caller
    // fills it in. getaddrinfo may block while it asks the network.
    if (addr.empty()) return false;
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    addrinfo* res = nullptr;
    if (getaddrinfo(addr.c_str(), nullptr, &hints, &res) != 0 || !res) return false;
    // sockaddr_storage is large enough for an address of any family. The copy has to come before
    // freeaddrinfo, which releases the whole result list.
    std::memcpy(&out, res->ai_addr, res->ai_addrlen);
    len = res->ai_addrlen;
    freeaddrinfo(res);
    return true;
}

// The default links find the globals through LuaManager, which answers null until its binding
// has ended: before that the fast path's two lookups are skipped. Other links are always asked.
bool fastPathMayAnswer(const LuaUtil::ScriptLinks& links) {
    // The type_info has static storage, so the reference stays good after the temporary
    // ScriptLinks is gone. A link replaced by another callable has a different target type and is
    // recognised by that.
    static const std::type_info& defaultLookup = LuaUtil::ScriptLinks().hasGlobalFunction.target_type();
    if (links.hasGlobalFunction.target_type() != defaultLookup) return true;
    const LuaManager* host = engine::Singletons::peek<LuaManager>();
    return host && host->isBind && host->lua && host->lua->L();
}

// Tries the family by making a socket and closing it again. Success shows that the system knows
// the family, not that a route to any server exists.
bool canMakeSocket(int family) {
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------

Connection::Connection(int32_t socket_type)
    : preCrcBytes(NetSettings::get().preCrcBytes) {
    _socketType = socket_type;
}

// A constructor cannot return the outcome of the connect; callers find it through isConnect() or
// the connect events.
Connection::Connection(const std::string& serverAddr, int32_t serverPort, int32_t socket_type, bool bShowTips)
    : Connection(socket_type) {
    connect(serverAddr, serverPort, bShowTips);
}

Connection::Connection(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort,
                       int32_t socket_type, bool bShowTips)
    : Connection(socket_type) {
    connect(serverAddr, serverPort, serverProxyPort, bShowTips);
}

// Sets the address itself rather than calling connect, and then takes the same path through
// connectNormalSocket.
Connection::Connection(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort,
                       const std::string& extraParam, int32_t socket_type, bool bShowTips)
    : Connection(socket_type) {
    setServerInfo(serverAddr, serverPort, serverProxyPort, extraParam);
    connectNormalSocket(bShowTips);
}

Connection::~Connection() = default;

MsgPacket& Connection::mp() { return engine::Singletons::get<SharedState>().mp; }
int32_t& Connection::SOCKET_NET_TYPE() { return engine::Singletons::get<SharedState>().socketNetType; }

// ---- Address ---------------------------------------------------------------------------

void Connection::setServerInfo(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort,
                               const std::string& extraParam) {
    // The stored server text may be the converted IPv6 form. On such a network the same IPv4 text
    // therefore compares as different and is simply converted again.
    if (serverPort == _port && serverAddr == _server && serverProxyPort == _proxyPort && extraParam == _extraParam)
        return;
    _port = serverPort;
    _server = serverAddr;
    _proxyPort = serverProxyPort;
    _extraParam = extraParam;
    engine::Debug::log("setServerInfo: " + std::to_string(_port) + "  , " + _server + " ,  " +
                       std::to_string(_proxyPort) + "  , " + _extraParam);
    // Converted after the fields are stored and logged, so the log shows the address as it was
    // given.
    if (!SDKInfo::isIPv4() && !_server.empty()) _server = FromIPv4ToIPv6(_server);
}

// Only ASCII letters make the answer false; empty parts and other signs pass here and are rejected
// later by FromDecimalToHexa.
bool Connection::isNumber(const std::vector<std::string>& parts) {
    for (const auto& p : parts)
        for (char c : p)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;
    return true;
}

// Turns one decimal address part into exactly two hex digits: "200" gives "c8" (200 / 16 = 12,
// rest 8) and "7" gives "07". The fixed width matters because FromIPv4ToIPv6 joins two results
// into one group without a separator.
std::optional<std::string> Connection::FromDecimalToHexa(const std::string& strTen) {
    // At most three digits also keeps v at 999 or less, so the sum cannot overflow.
    if (strTen.empty() || strTen.size() > 3) return std::nullopt;
    int v = 0;
    for (char c : strTen) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > 255) return std::nullopt;
    static const char digits[] = "0123456789abcdef";
    std::string h;
    h += digits[v >> 4];
    h += digits[v & 15];
    return h;
}

// Maps a dotted IPv4 address into the NAT64 prefix 64:ff9b::, two parts to each 16-bit group.
// Parts 10, 0, 1 and 200 become 0a, 00, 01 and c8, so the address ends in 0a00:01c8. Text with a
// colon is taken as IPv6 already and returned unchanged.
std::string Connection::FromIPv4ToIPv6(const std::string& ipv4) {
    if (ipv4.find(':') != std::string::npos) return ipv4;
    auto parts = splitDots(ipv4);
    bool num = isNumber(parts);
    LogManager::Log("isNumber", num);
    if (!num) {
        // A name with letters is left for resolveTarget, which looks it up instead of parsing it
        // when this flag is false.
        _isIP = false;
        return ipv4;
    }
    // Not four decimal parts of 0..255: left as it is, and the connect fails to parse it.
    if (parts.size() != 4) return ipv4;
    std::string hex[4];
    for (int i = 0; i < 4; ++i) {
        auto h = FromDecimalToHexa(parts[static_cast<size_t>(i)]);
        if (!h) return ipv4;
        hex[i] = *h;
        LogManager::Log("=========", hex[i]);
    }
    std::string out = "64:ff9b::" + hex[0] + hex[1] + ":" + hex[2] + hex[3];
    LogManager::Log("=========", out);
    return out;
}

// Keeps what follows the first "::" and puts it behind the prefix; without a "::" the result is
// the prefix alone.
std::string Connection::FormatIpv6(const std::string& ipv6) {
    auto pos = ipv6.find("::");
    return "64:ff9b::" + (pos == std::string::npos ? std::string() : ipv6.substr(pos + 2));
}

// Three answers: 1 when the first resolved address is not IPv6, 0 when it is, and -1 when nothing
// was resolved. A caller must not treat the result as a bool.
int32_t Connection::isIPv4(const std::string& addr) {
    sockaddr_storage ss{};
    socklen_t len = 0;
    if (!resolveFirst(addr, AF_UNSPEC, 0, ss, len)) return -1;
    return ss.ss_family == AF_INET6 ? 0 : 1;
}

std::optional<std::string> Connection::decodeServerAddresses(const std::string& addr) {
    sockaddr_storage ss{};
    socklen_t len = 0;
    if (!resolveFirst(addr, AF_UNSPEC, 0, ss, len)) return std::nullopt;
    return addressText(reinterpret_cast<const sockaddr*>(&ss));
}

bool Connection::SupportsIPv4() { return canMakeSocket(AF_INET); }
bool Connection::SupportsIPv6() { return canMakeSocket(AF_INET6); }

// ---- Connecting ------------------------------------------------------------------------

bool Connection::connect(const std::string& serverAddr, int32_t serverPort, bool bShowTips) {
    setServerInfo(serverAddr, serverPort, 0, std::string());
    return connectNormalSocket(bShowTips);
}

bool Connection::connect(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort, bool bShowTips) {
    setServerInfo(serverAddr, serverPort, serverProxyPort, std::string());
    return connectNormalSocket(bShowTips);
}

bool Connection::connect(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort,
                         const std::string& extraParam, bool bShowTips) {
    setServerInfo(serverAddr, serverPort, serverProxyPort, extraParam);
    return connectNormalSocket(bShowTips);
}

bool Connection::connect(bool bShowTips) { return connectNormalSocket(bShowTips); }

// Fills ss with the address and port to connect to, choosing the form that fits the family
// connectNormalSocket gave the socket. On failure it returns false with the reason in error.
bool Connection::resolveTarget(sockaddr_storage& ss, socklen_t& len, std::string& error) {
    std::memset(&ss, 0, sizeof ss);
    const bool v4net = SDKInfo::isIPv4();
    if (v4net) {
        auto* a = reinterpret_cast<sockaddr_in*>(&ss);
        // inet_pton parses numeric text only and makes no name lookup, so on an IPv4 network the
        // server must be given as a dotted address.
        if (inet_pton(AF_INET, _server.c_str(), &a->sin_addr) != 1) {
            error = "not an IPv4 address: " + _server;
            return false;
        }
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<uint16_t>(_port));
        len = sizeof(sockaddr_in);
        return true;
    }
    auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
    if (_isIP) {
        if (inet_pton(AF_INET6, _server.c_str(), &a->sin6_addr) != 1) {
            error = "not an IPv6 address: " + _server;
            return false;
        }
        a->sin6_family = AF_INET6;
        // With AF_INET6 and AI_V4MAPPED, a host that has only IPv4 addresses comes back as mapped
        // IPv6 addresses. The result is thus a sockaddr_in6 in either case, which the port
        // assignment below depends on.
        len = sizeof(sockaddr_in6);
    } else if (!resolveFirst(_server, AF_INET6, AI_V4MAPPED, ss, len)) {
        error = "cannot resolve " + _server;
        return false;
    }
    a->sin6_port = htons(static_cast<uint16_t>(_port));
    return true;
}

// Connects to the stored address and reports the outcome both as the return value and as events.
// The call waits for the result, with connectTimeoutMs passed as the limit. bShowTips governs the
// failure tip only; log entries and crash reports are made regardless.
bool Connection::connectNormalSocket(bool bShowTips) {
    const bool v4net = SDKInfo::isIPv4();
    // A socket whose handle was closed is replaced, not reopened, and the new one takes the family
    // of the present network.
    if (!socket || !socket->hasHandle()) socket = std::make_unique<TcpSocket>(v4net ? AF_INET : AF_INET6, v4net);
    // A live connection is kept and no event is sent. To reach a newly set address, close() has to
    // come first.
    if (socket->connected()) return true;
    LogManager::Log("connect ", _server, _port, v4net);

    const std::string kind = std::to_string(_socketType);
    sockaddr_storage ss{};
    socklen_t len = 0;
    std::string error;
    // The handle is tested first, so without one no name lookup is made and the error text below
    // is the one reported.
    bool started = socket->hasHandle() && resolveTarget(ss, len, error);
    if (!socket->hasHandle()) error = "cannot make a socket";
    if (started) LogManager::Log("connect address ", addressText(reinterpret_cast<sockaddr*>(&ss)).value_or(""));

    auto result = started ? socket->connect(reinterpret_cast<sockaddr*>(&ss), len,
                                            NetSettings::get().connectTimeoutMs, error)
                          : TcpSocket::ConnectResult::StartFailed;
    if (started) LogManager::Log(TextValue("connectCallbackLog"));
    switch (result) {
        case TcpSocket::ConnectResult::Connected:
            // Reset before the event, so a listener that sends at once gets serial number 1.
            _serialNumber = 0;
            LogManager::Log("msgi CONNECT_SUCCESS", _socketType, _server, _port);
            MsgUtil::callFunc(EventsDefine::CONNECT_SUCCESS, std::any(_socketType));
            return true;
        case TcpSocket::ConnectResult::ConnectedLate:
            // The connection did come up but counts as failed, so it is taken down before
            // listeners hear of it; one that reconnects from the event then starts with no old
            // socket in the way.
            close();
            MsgUtil::callFunc(EventsDefine::CONNECT_FAIL, std::any(_socketType));
            postCrashReport(kind + " fail2");
            return false;
        case TcpSocket::ConnectResult::StartFailed:
            socket->closeHandle();
            if (bShowTips) reportFailure(TEXT_CONNECT_FAIL, error);
            postCrashReport(error);
            return false;
        case TcpSocket::ConnectResult::NotConnected:
            break;
    }
    // An error text is posted by itself here, in addition to the general "fail1" report below.
    if (!error.empty()) {
        LogManager::Log("Failed to connect=>" + error);
        postCrashReport(error);
    }
    // Closed before the failure is reported, so a listener that connects again from the event gets
    // a new socket.
    socket->closeHandle();
    if (bShowTips) reportFailure(TEXT_CONNECT_FAIL, error);
    postCrashReport(kind + " fail1");
    return false;
}

void Connection::postCrashReport(const std::string& desc) {
    // Stands for the crash-report bridge's "postException" until the platform bridge has it.
    LogManager::Log("postException", "socket connection" + _server + " " + std::to_string(_port), desc,
                    OutLog::stackTrace());
}

// Ends the connection without sending an event. It may be called in any state: without a live
// connection it still drops the partial packet and the socket object.
void Connection::close() {
    if (socket && socket->connected()) {
        std::string error;
        // A failed shutdown is only logged; the handle is closed either way.
        if (!socket->shutdownBoth(error)) LogManager::Log("Failed to connect=>" + error);
        socket->closeHandle();
    }
    // Packets already cut arrived whole before the close: they stay queued for later polls.
    buffer.clear();
    socket.reset();
}

// Closes nothing: it logs the text and sends the tip event. A caller that wants the socket gone
// closes it separately.
void Connection::closeConnection(const std::string& str, const std::string& /*msg*/) {
    LogManager::Log("connection.closeConnection", _socketType, str);
    MsgUtil::callFunc(EventsDefine::SOCKET_CONNECTFAIL_TIPS, std::any(str));
}

void Connection::reportFailure(int32_t textId, const std::string& msg) {
    // Stored before the event goes out, so a listener can already read which text was reported.
    lastFailTextId_ = textId;
    closeConnection(LanUtil::getValue(textId), msg);
}

bool Connection::isConnect() const { return socket && socket->connected(); }

// ---- Socket settings -------------------------------------------------------------------

int32_t Connection::addressFamily() const { return socket ? socket->family() : -2; }
int32_t Connection::socket_type() const { return socket ? socket->socketType() : -1; }
int32_t Connection::available() const { return socket ? socket->available() : 0; }
bool Connection::isBound() const { return socket && socket->isBound(); }
bool Connection::getFlag(TcpSocket::Option o) const { return socket && socket->getOption(o) > 0; }
void Connection::setFlag(TcpSocket::Option o, bool v) {
    if (socket) socket->setOption(o, v ? 1 : 0);
}
int32_t Connection::getIntOption(TcpSocket::Option o) const { return socket ? socket->getOption(o) : -1; }
void Connection::setIntOption(TcpSocket::Option o, int32_t v) {
    if (socket) socket->setOption(o, v);
}
bool Connection::enableLinger() const { return socket && socket->lingerEnabled(); }
int32_t Connection::lingerTime() const { return socket ? socket->lingerTime() : -1; }
void Connection::setLingerState(bool enable, int32_t seconds) {
    if (socket) socket->setLinger(enable, seconds);
}

// ---- Sending ---------------------------------------------------------------------------

int32_t Connection::serialNumber() {
    // Adds first and then returns, so the first number after a connect is 1. The unsigned addition
    // makes the step after INT32_MAX wrap to INT32_MIN instead of overflowing a signed integer.
    _serialNumber = static_cast<int32_t>(static_cast<uint32_t>(_serialNumber) + 1u);
    return _serialNumber;
}

// The checksum runs over preCrcBytes and then over the frame from byte 8: serial number, id, zero
// word and body. The length and the CRC field itself are left out, so the head and body must be in
// place before this is called, while the CRC field may hold anything.
uint32_t Connection::frameCrc(std::span<const uint8_t> frame) const {
    uint32_t c = CRC32::update(0, preCrcBytes.data(), preCrcBytes.size());
    return frame.size() > 8 ? CRC32::update(c, frame.data() + 8, frame.size() - 8) : c;
}

void Connection::sendMsg(int32_t msgid) { sendMsg(BaseCmd(msgid)); }

// The connection is checked before a serial number is taken, so a message refused here leaves no
// gap in the numbering.
void Connection::sendMsg(const BaseCmd& cmd) {
    if (!isConnect()) {
        reportFailure(TEXT_CONNECT_FAIL, "not connected");
        return;
    }
    auto frame = toSocketByteArrayMsg(cmd, serialNumber());
    SendToSocket(frame);
    trace(frame.msgId, frame.bytes, false);
}

// Builds the frame of a message without body in bytes_20. The returned span points into that
// array, so it holds only until the next such message is built.
MsgByteStruct Connection::toSocketByteArrayMsg(const BaseCmd& cmd, int32_t seq) {
    putHead(bytes_20.data(), 0, seq, cmd.getTypeId());
    put32(bytes_20.data() + 4, frameCrc(bytes_20));
    return MsgByteStruct{std::span<const uint8_t>(bytes_20), cmd.getTypeId()};
}

void Connection::sendMsg(ProtoMessage& msg) {
    if (!isConnect()) {
        reportFailure(TEXT_CONNECT_FAIL, "not connected");
        return;
    }
    auto frame = toSocketByteArrayMsg(msg, serialNumber());
    if (!frame) return;
    SendToSocket(*frame);
    trace(frame->msgId, frame->bytes, false);
}

// Takes the message id from the class name, serializes the body and builds the frame in frameBuf_.
// The result views frameBuf_ and is valid until the next frame with a body is built. It is empty,
// with the failure already reported, when the name carries no id or serialization throws.
std::optional<MsgByteStruct> Connection::toSocketByteArrayMsg(ProtoMessage& msg, int32_t seq) {
    std::string_view name = msg.className();
    int64_t id = 0;
    // The name must be "Proto" followed by digits only: "Proto1001" gives id 1001, while "Proto"
    // alone or "Proto10a" is refused.
    bool numbered = name.size() > 5 && name.substr(0, 5) == "Proto";
    for (size_t i = 5; numbered && i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            numbered = false;
            break;
        }
        id = id * 10 + (name[i] - '0');
        // Tested after each digit, so id is at most INT32_MAX before the next multiplication and
        // the int64 cannot overflow.
        if (id > INT32_MAX) numbered = false;
    }
    if (!numbered) {
        reportFailure(TEXT_SEND_FAIL, "message class without an id: " + std::string(name));
        return std::nullopt;
    }
    ProtoBytes body;
    try {
        body = ProtobufNet::Serialize(msg);
    } catch (const std::exception& e) {
        reportFailure(TEXT_SEND_FAIL, e.what());
        return std::nullopt;
    }
    const auto msgId = static_cast<int32_t>(id);
    frameBuf_.resize(20 + body.size());
    putHead(frameBuf_.data(), body.size(), seq, msgId);
    // The guard avoids handing memcpy the possibly null pointer of an empty body.
    if (!body.empty()) std::memcpy(frameBuf_.data() + 20, body.data(), body.size());
    put32(frameBuf_.data() + 4, frameCrc(frameBuf_));
    return MsgByteStruct{frameBuf_, msgId};
}

// Sends a body that is already serialized under the given id. Unlike sendMsg it does not test
// isConnect() first: without a socket the failure is reported and SendToSocket then does nothing,
// and with one the outcome is left to sendAll.
void Connection::sendBytes(int32_t msg, std::span<const uint8_t> body) {
    const int32_t seq = serialNumber();
    frameBuf_.resize(20 + body.size());
    putHead(frameBuf_.data(), body.size(), seq, msg);
    if (!body.empty()) std::memcpy(frameBuf_.data() + 20, body.data(), body.size());
    put32(frameBuf_.data() + 4, frameCrc(frameBuf_));
    if (!socket) reportFailure(TEXT_CONNECT_FAIL, "no socket");
    SendToSocket(MsgByteStruct{frameBuf_, msg});
    if (traceOn()) {
        // Traced as id, 0, body length, body.
        std::vector<uint8_t> t(12 + body.size());
        put32(t.data(), static_cast<uint32_t>(msg));
        put32(t.data() + 4, 0);
        put32(t.data() + 8, static_cast<uint32_t>(body.size()));
        if (!body.empty()) std::memcpy(t.data() + 12, body.data(), body.size());
        trace(msg, t, false);
    }
}

void Connection::SendToSocket(const MsgByteStruct& msg_byte) {
    // Quiet when there is no socket; the callers report that case themselves.
    if (msg_byte.bytes.empty() || !socket) return;
    std::string error;
    if (!socket->sendAll(msg_byte.bytes.data(), msg_byte.bytes.size(), error)) reportFailure(TEXT_SEND_FAIL, error);
}

// ---- Tracing ---------------------------------------------------------------------------

void Connection::trace(int32_t msgId, std::span<const uint8_t> data, bool received) {
    if (!traceOn()) return;
    auto& p = mp();
    p.id = msgId;
    if (!received) p.errNo = 0;
    p.msgStr = LanUtil::toHexString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    const bool write = GlobalVar::v().bWriteMsg;
    if (received) MsgUtil::callFunc(kMsgTrace, std::any(&p));
    if (write) writeMsgFile(msgId, p.msgStr);
    if (!received) MsgUtil::callFunc(kMsgTrace, std::any(&p));
}

// Puts the new entry at the top of the file by reading the old text and writing everything back.
// The cost of an entry therefore grows with the file.
void Connection::writeMsgFile(int32_t msgId, const std::string& hex) {
    const std::string path = engine::Application::streamingAssetsPath() + "/msg.txt";
    std::string text = std::to_string(msgId) + "_" + GlobalVar::dateTimeText(GlobalVar::localNow()) + "：" + hex;
    {
        // The inner block closes the reader before the same file is opened for truncation.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            text += "\r\n" + old.str();
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())))
        LogManager::LogError(TextValue("cannot write " + path), false);
}

// ---- Receiving -------------------------------------------------------------------------

void Connection::onBagTimer() {
    // Queued packets are dispatched even without a socket, which is how those left over from a
    // closed connection still get delivered.
    if (socket) ReceiveSorket();
    dispatchQueued();
}

void Connection::dispatchQueued() {
    int32_t handled = 0;
    // The flag is read again for each packet, so a handler can pause delivery and the rest stays
    // queued. bagMax limits the packets per call: with 25 queued and a limit of 10, three polls
    // are needed.
    while (GlobalVar::v().bHandleServerMsg && handled < bagMax) {
        if (bagHead_ == bagArray.size()) {
            bagArray.clear();
            bagHead_ = 0;
            return;
        }
        ++handled;
        // The parameter is made before the call: the handler may add to or clear the queue.
        handler(std::move(bagArray[bagHead_++]));
    }
}

// Makes one receive per poll, of at most the size of bytes; anything beyond that waits in the
// system's buffer for the next poll.
void Connection::ReceiveSorket() {
    if (!socket) {
        reportFailure(TEXT_CONNECT_FAIL, "no socket");
        return;
    }
    if (!socket->connected()) {
        reportFailure(TEXT_SEND_FAIL, "not connected");
        return;
    }
    if (socket->available() <= 0) {
        // The peer's close shows as readable with nothing to read.
        if (socket->peerClosed()) socket->closeHandle();
        return;
    }
    std::string error;
    ptrdiff_t n = socket->receive(bytes.data(), bytes.size(), error);
    // Reading 0 bytes from a stream socket means the peer has ended its side. The handle is closed
    // without an event here; isConnect() and the next send tell the owner.
    if (n == 0) {
        socket->closeHandle();
        return;
    }
    if (n < 0) {
        reportFailure(TEXT_CONNECT_FAIL, error);
        return;
    }
    pushReceived(std::span<const uint8_t>(bytes.data(), static_cast<size_t>(n)));
}

// Adds received bytes to the reassembly buffer and queues each packet they complete. Nothing is
// dispatched here, so the packets wait for dispatchQueued.
void Connection::pushReceived(std::span<const uint8_t> data) {
    if (buffer.corrupt) return;
    // The dispatched front is dropped once it is half the queue, so keeping packets over many
    // polls stays linear.
    if (bagHead_ > 0 && bagHead_ * 2 >= bagArray.size()) {
        // With 6 of 10 entries dispatched, the remaining 4 move to the front; with 4 of 10 nothing
        // is moved yet.
        bagArray.erase(bagArray.begin(), bagArray.begin() + static_cast<ptrdiff_t>(bagHead_));
        bagHead_ = 0;
    }
    buffer.pushByteArray(data);
    buffer.split(bagArray);
    if (buffer.corrupt) {
        // Nothing more of this stream can be cut: the connection closes (keeping the packets
        // cut before the bad length) and reports once, so the scripts reconnect. It closes
        // first, so a listener that reconnects at once keeps its new connection.
        close();
        reportFailure(TEXT_SEND_FAIL, "bad packet length");
    }
}

// Splits a packet into head and body. Bytes 0 to 3 are skipped, bytes 4 to 11 become the id and
// error code, and the rest is the body, which shares the packet's array. A 12-byte packet has no
// body of its own and gets the shared zero body.
std::optional<ByteCode> Connection::decodeSocketByteArray(ByteSlice ba) {
    constexpr size_t headSize = ByteArrayBuffer::HEAD_SIZE;
    // Packets shorter than their own head cannot carry an id and are dropped.
    if (ba.size() < headSize) return std::nullopt;
    std::memcpy(head.data(), ba.data() + 4, 8);
    if (ba.size() == headSize) return ByteCode(head, ByteCode::baseBody());
    ba.dropFront(headSize);
    return ByteCode(head, std::move(ba));
}

// Delivers one packet, in the order script receive function, handlers listed for the id, event
// bus. A true result from the receive function ends delivery, and a listed handler with disHs set
// keeps the packet from the bus.
void Connection::handler(ByteSlice ba) {
    const auto& g = GlobalVar::v();
    const bool tracing = traceOn(g);
    const bool keep = tracing || g.bFightDebug;
    // A second reference to the packet, taken before it is moved into the decoder, because the
    // trace shows the whole packet with its head. It shares the array and copies no bytes.
    if (keep) keepForTrace_ = ba;
    auto bc = decodeSocketByteArray(std::move(ba));
    if (!bc) return;
    const int32_t id = bc->getTypeId();
    int32_t err = bc->getErrorCode();
    auto& p = mp();

    if (tracing) {
        p.errNo = err;
        trace(id, keepForTrace_.span(), true);
    } else if (g.bFightDebug && (id == 80102001 || id == 80102002)) {
        p.id = id;
        p.errNo = err;
        p.msgStr = LanUtil::toHexString(keepForTrace_.view());
    }
    // Released before the script handlers run, so the member does not hold on to the packet's
    // array.
    if (keep) keepForTrace_ = ByteSlice();

    if (err < 0) {
        auto cfg = std::dynamic_pointer_cast<ErrorCodeConfigData>(ConfigManager::getInstance()->getConfig("error"));
        if (cfg) {
            auto it = cfg->configs.find(err);
            // The text is looked up under the code as received, then the sign is turned for the
            // script handlers: -7 is found under -7 and passed on as 7. Subtracting as unsigned
            // avoids the signed overflow at INT32_MIN, which stays as it is. The ByteCode sent on
            // the bus keeps the received code.
            err = static_cast<int32_t>(0u - static_cast<uint32_t>(err));
            if (it != cfg->configs.end() && !it->second.empty()) OperateAlert::show(it->second);
        }
    }

    auto& links = LuaUtil::scriptLinks();
    bool filled = false;
    // Fills the shared packet only when a script is going to receive it, and at most once per
    // message.
    auto fill = [&] {
        p.id = id;
        p.errNo = err;
        p.data = bc->getBody();
        filled = true;
    };
    if (fastPathMayAnswer(links) && links.hasGlobalFunction(kCheckMsgListener) &&
        links.hasGlobalFunction(kReceiveMsg)) {
        // An empty result counts as no, so a check that gives no answer sends the packet on to the
        // listed handlers.
        auto listens = links.callGlobalBool(kCheckMsgListener, std::any(id));
        if (listens && *listens) {
            fill();
            auto taken = links.callGlobalBool(kReceiveMsg, std::any(&p));
            if (taken && *taken) return;
        }
    }

    if (auto* list = LuaUtil::getLusMsgOperate(id)) {
        if (!filled) fill();
        bool stop = false;
        // The size is read again each round and the record is held by its own shared_ptr, so a
        // handler may change the list while it runs without its record being destroyed.
        for (size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<LuaMsgStruct> rec = (*list)[i];
            // Affects only the bus: the remaining handlers in the list still run after a record
            // with disHs set.
            stop = stop || rec->disHs;
            // A script handler that fails is logged; the other handlers and messages go on.
            try {
                // A record carries either a function, used when it is still live, or the name of a
                // field in its table. The name is looked up at each call, so a function replaced
                // in the table takes effect with the next message.
                if (rec->luaFun && !rec->luaFun->isReleased()) {
                    rec->luaFun->call(rec->ltable.get(), std::any(&p));
                } else if (!rec->funName.empty() && rec->ltable && !rec->ltable->isReleased()) {
                    std::any f = links.tableField(*rec->ltable, rec->funName);
                    if (auto* fn = std::any_cast<std::shared_ptr<luabind::LuaRef>>(&f); fn && *fn) {
                        auto fun = *fn;
                        // The looked-up function is released whether or not it raised.
                        luabind::contained("message " + std::to_string(id) + " handler " + rec->funName,
                                           [&] { fun->call(rec->ltable.get(), std::any(&p)); });
                        fun->release();
                    }
                }
            } catch (const std::exception& e) {
                LogManager::LogError(TextValue("message " + std::to_string(id) + " handler failed: " + e.what()), false);
            }
        }
        if (stop) return;
    }

    // Name and hash are kept for the last id, so a run of packets with the same id builds them
    // once.
    if (busName_.empty() || busNameId_ != id) {
        busNameId_ = id;
        busName_ = StringCache::getInstance()->getNumStr(id);
        busHash_ = MsgUtil::nameHash(busName_);
    }
    // Listeners get a pointer to the local ByteCode, valid only during the call. One that needs
    // the packet later copies it, which is cheap because the body stays shared.
    MsgUtil::callFunc(busName_, busHash_, std::any(&*bc));
}
