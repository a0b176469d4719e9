#pragma once
// One TCP connection from the client to a game-side server. The scripts create, connect,
// poll (onBagTimer), send through and close it; nothing reconnects by itself. Every failure
// reaches the scripts as the bus event "SOCKET_CONNECTFAIL_TIPS" with a language text
// (10001: connect failed, receive error, send without a connection; 10003: send error,
// socket found not connected, a damaged length field).
//
// Send frame (little-endian): length (16 + body), CRC-32, serial number, message id, 0,
// body. The CRC covers the 3-byte prefix preCrcBytes (a setting, never sent) followed by
// the frame from the serial number on.
//
// Receive: at most one receive of at most 4096 bytes per poll; the reassembly buffer cuts
// whole packets into bagArray; at most bagMax of them are dispatched per poll, in order:
// the scripts' fast path ("checkMsgListener", "receiveMsg"), the script handlers of
// LuaUtil's registry, then the event bus under the decimal message id. The bus argument is
// a ByteCode* valid during the post; a listener that keeps the packet copies the ByteCode.
//
// A failed connect closes the platform socket's descriptor but keeps the socket object,
// so polls keep reporting 10003 until the scripts close; the next connect makes a fresh
// descriptor. An address that does not parse or a name that does not resolve is an
// ordinary failed connect.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/BaseCmd.h"
#include "net/ByteArrayBuffer.h"
#include "net/ByteCode.h"
#include "net/MsgByteStruct.h"
#include "protocol/runtime/ProtoMessage.h"
#include "net/MsgPacket.h"
#include "net/TcpSocket.h"

class Connection {
public:
    static constexpr int32_t MAIN_SOCKET = 1;
    static constexpr int32_t CHAT_SOCKET = 2;
    static constexpr int32_t KUAFU_SOCKET = 3;
    static constexpr int32_t VALIDATION_SOCKET = 4;
    static constexpr int32_t LOCALSERVER_SOCKET = 5;
    /// Bytes read by one receive.
    static constexpr size_t RECEIVE_CHUNK = 4096;
    /// Language texts of the failure report.
    static constexpr int32_t TEXT_CONNECT_FAIL = 10001;
    static constexpr int32_t TEXT_SEND_FAIL = 10003;

    explicit Connection(int32_t socket_type);
    Connection(const std::string& serverAddr, int32_t serverPort, int32_t socket_type, bool bShowTips = true);
    Connection(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort, int32_t socket_type,
               bool bShowTips);
    Connection(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort,
               const std::string& extraParam, int32_t socket_type, bool bShowTips);
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // ---- Address and connecting ----
    bool connect(const std::string& serverAddr, int32_t serverPort, bool bShowTips);
    bool connect(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort, bool bShowTips);
    bool connect(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort,
                 const std::string& extraParam, bool bShowTips);
    /// Connects to the address already set.
    bool connect(bool bShowTips);
    /// Stores the address; on an IPv6 network an IPv4 literal becomes its NAT64 form.
    void setServerInfo(const std::string& serverAddr, int32_t serverPort, int32_t serverProxyPort,
                       const std::string& extraParam);
    /// Connects, waiting at most NetSettings::connectTimeoutMs; true when connected.
    bool connectNormalSocket(bool bShowTips);
    /// Shuts the socket down and forgets it; clears the reassembly buffer and the packets
    /// cut but not yet dispatched.
    virtual void close();
    /// The failure report: posts "SOCKET_CONNECTFAIL_TIPS" with `str`; touches nothing.
    void closeConnection(const std::string& str, const std::string& msg);
    bool isConnect() const;
    bool isConnecting() const { return isConnect(); }

    // ---- Addresses (static) ----
    /// 1 when the first resolved address is IPv4, 0 when IPv6, -1 when empty or unresolved.
    static int32_t isIPv4(const std::string& addr);
    /// The text of the first resolved address; null when empty or unresolved.
    static std::optional<std::string> decodeServerAddresses(const std::string& addr);
    static bool SupportsIPv4();
    static bool SupportsIPv6();
    static bool OSSupportsIPv4() { return SupportsIPv4(); }
    static bool OSSupportsIPv6() { return SupportsIPv6(); }
    /// The NAT64 form (64:ff9b::/96) of a dotted IPv4 literal; other texts unchanged; a
    /// text with letters is a host name and clears isIP.
    std::string FromIPv4ToIPv6(const std::string& ipv4);
    /// False when a part contains a letter.
    static bool isNumber(const std::vector<std::string>& parts);
    /// Lower-case hex without leading zeros, at least two digits; null when not a number 0..255.
    static std::optional<std::string> FromDecimalToHexa(const std::string& strTen);
    /// "64:ff9b::" followed by the text after the first "::".
    static std::string FormatIpv6(const std::string& ipv6);

    bool isIP() const { return _isIP; }
    const std::string& server() const { return _server; }
    int32_t port() const { return _port; }
    int32_t proxyPort() const { return _proxyPort; }
    int32_t socketType() const { return _socketType; }
    const std::string& extraParam() const { return _extraParam; }

    // ---- Socket settings (passed through; defaults without a socket) ----
    int32_t addressFamily() const;
    int32_t socket_type() const;
    int32_t available() const;
    bool isBound() const;
    bool getFlag(TcpSocket::Option o) const;
    void setFlag(TcpSocket::Option o, bool v);
    int32_t getIntOption(TcpSocket::Option o) const;
    void setIntOption(TcpSocket::Option o, int32_t v);
    bool enableLinger() const;
    int32_t lingerTime() const;
    void setLingerState(bool enable, int32_t seconds);

    // ---- Sending ----
    /// Adds one to the serial number and returns it.
    int32_t serialNumber();
    /// Sends a header-only frame with that message id.
    void sendMsg(int32_t msgid);
    /// Sends a header-only command; "SOCKET_CONNECTFAIL_TIPS" 10001 when not connected.
    void sendMsg(const BaseCmd& cmd);
    /// Frames a header-only command with serial `seq` into the connection's 20-byte buffer.
    MsgByteStruct toSocketByteArrayMsg(const BaseCmd& cmd, int32_t seq);
    /// Encodes a message and sends it under the id its class name carries
    /// ("Proto10105001" is sent as 10105001); 10001 when not connected.
    void sendMsg(ProtoMessage& msg);
    /// The frame of a message with serial number `seq`; null when the class name holds no
    /// number or encoding fails (the connection is closed with 10003).
    std::optional<MsgByteStruct> toSocketByteArrayMsg(ProtoMessage& msg, int32_t seq);
    /// Frames a ready body under the message id with the next serial number and sends it;
    /// "SOCKET_CONNECTFAIL_TIPS" 10001 without a socket.
    void sendBytes(int32_t msg, std::span<const uint8_t> body);
    /// Writes one frame; "SOCKET_CONNECTFAIL_TIPS" 10003 on a socket error.
    void SendToSocket(const MsgByteStruct& msg_byte);
    /// The frame's CRC-32: preCrcBytes, then the frame from byte 8 on.
    uint32_t frameCrc(std::span<const uint8_t> frame) const;

    // ---- Receiving and dispatch ----
    /// One poll: one receive step, then up to bagMax queued packets dispatched.
    virtual void onBagTimer();
    /// One receive step into the reassembly buffer.
    void ReceiveSorket();
    /// Pushes received bytes into the reassembly buffer and queues the packets cut.
    void pushReceived(std::span<const uint8_t> data);
    /// Dispatches up to bagMax queued packets while bHandleServerMsg is on.
    void dispatchQueued();
    /// Dispatches one packet.
    void handler(ByteSlice ba);
    /// The packet as a ByteCode, its head read through this connection's head array; null
    /// for an empty or too short packet.
    std::optional<ByteCode> decodeSocketByteArray(ByteSlice ba);

    /// The record handed to the scripts for every message of every connection.
    static MsgPacket& mp();
    /// A setting the scripts read and write; the connection never reads it.
    static int32_t& SOCKET_NET_TYPE();

    /// Language text id of the last failure report (0 before any).
    int32_t lastFailTextId() const { return lastFailTextId_; }
    TcpSocket* getSocket() const { return socket.get(); }
    /// The packets cut and not yet dispatched, oldest first.
    std::span<const ByteSlice> queuedPackets() const {
        return std::span<const ByteSlice>(bagArray).subspan(bagHead_);
    }

    int32_t bagMax = 30;
    std::array<uint8_t, 3> preCrcBytes{};

protected:
    void reportFailure(int32_t textId, const std::string& msg);
    void postCrashReport(const std::string& desc);
    void trace(int32_t msgId, std::span<const uint8_t> bytes, bool eventFirst);
    void writeMsgFile(int32_t msgId, const std::string& hex);
    bool resolveTarget(sockaddr_storage& addr, socklen_t& len, std::string& error);

    std::string _server;
    int32_t _port = 0;
    int32_t _proxyPort = 0;
    int32_t _socketType = 0;
    bool _isIP = true;
    int32_t _serialNumber = 0;
    std::array<uint8_t, RECEIVE_CHUNK> bytes{};
    std::array<uint8_t, 20> bytes_20{};
    ByteCode::Head head{};
    ByteArrayBuffer buffer;
    std::unique_ptr<TcpSocket> socket;
    // Packets cut; those from bagHead_ on wait for dispatch.
    std::vector<ByteSlice> bagArray;
    size_t bagHead_ = 0;
    std::string _extraParam;
    std::vector<uint8_t> frameBuf_;
    int32_t lastFailTextId_ = 0;
    // The bus name of the last dispatched id, and its bus hash.
    int32_t busNameId_ = 0;
    std::string busName_;
    size_t busHash_ = 0;
    ByteSlice keepForTrace_;
    bool infoSet_ = false;
};
