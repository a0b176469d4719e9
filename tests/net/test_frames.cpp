/*
 * Checks the bytes a connection puts on the wire, from the checksum routine up to whole frames,
 * and the trace and fail texts that go with sending. A frame is length, checksum, serial, id and a
 * reserved field of 4 bytes each, then the body. The FrameTest cases that send over a socket
 * connect to a LoopbackServer, which parses on its own thread, so they call waitFrames before
 * reading the result. Server and fixture must share the prefix kPre, or crcOk would be false.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <zlib.h>

#include "LoopbackServer.h"
#include "NetFixture.h"
#include "core/GlobalVar.h"
#include "net/CRC32.h"
#include "net/Connection.h"
#include "net/MsgPacket.h"
#include "protocol/messages/m100_107/login_and_gate_messages.h"
#include "protocol/messages/shared/value_structures.h"
#include "platform/SDKInfo.h"

namespace {

// The bytes start 7, 138, 13. As 131 is odd, each run of 256 bytes holds every value once, so a
// skipped or swapped byte is likely to show.
std::vector<uint8_t> pattern(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 131 + 7);
    return v;
}

TEST(CRC32Test, MatchesZlibForEveryLengthAndAlignment) {
    auto data = pattern(5000);
    for (size_t off : {0u, 1u, 3u, 7u})
        for (size_t len = 0; len + off <= data.size(); len += (len < 300 ? 1 : 611)) {
            uLong ref = crc32(crc32(0L, Z_NULL, 0), data.data() + off, static_cast<uInt>(len));
            uint32_t ours = CRC32::GetCRC32(std::span<const uint8_t>(data.data() + off, len));
            ASSERT_EQ(ours, static_cast<uint32_t>(ref)) << "offset " << off << " length " << len;
        }
}

TEST(CRC32Test, KnownCheckValueAndChaining) {
    const std::string s = "123456789";
    auto* p = reinterpret_cast<const uint8_t*>(s.data());
    // 0xCBF43926 is the published check value of CRC-32 for these nine digits.
    EXPECT_EQ(CRC32::GetCRC32({p, s.size()}), 0xCBF43926u);
    // update takes and returns a finished checksum, starting from 0, so 1234 followed by 56789
    // must equal one pass over all nine.
    EXPECT_EQ(CRC32::update(CRC32::update(0, p, 4), p + 4, 5), 0xCBF43926u);
    EXPECT_EQ(CRC32::GetCRC32({}), 0u);
    EXPECT_EQ(CRC32::GetCRC32Table()[1], 0x77073096u);
}

class FrameTest : public NetFixture {
protected:
    // Connect can return before the server thread has accepted, hence the second wait. A failed
    // assertion here leaves this helper but not the calling test.
    void connectTo(Connection& c, LoopbackServer& s) {
        ASSERT_TRUE(c.connect(s.host(), s.port(), true));
        ASSERT_TRUE(s.waitAccepted());
    }
};

TEST_F(FrameTest, HeaderOnlyAndBodyFramesCarryLengthCrcAndSerialsFromOne) {
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    connectTo(c, server);
    c.sendMsg(10101001);
    const std::vector<uint8_t> body{1, 2, 3, 4, 5};
    c.sendBytes(10101002, body);
    // Both frames may arrive in one read; the server splits them by their length fields.
    ASSERT_TRUE(server.waitFrames(2));
    auto f = server.frames();
    // No body: the length is 16 and the raw frame has 4 bytes more. The 5-byte body below gives 21
    // and 25.
    ASSERT_EQ(f[0].raw.size(), 20u);
    EXPECT_EQ(f[0].length, 16);
    EXPECT_EQ(f[0].serial, 1);
    EXPECT_EQ(f[0].msgId, 10101001);
    EXPECT_EQ(f[0].reserved, 0);
    EXPECT_TRUE(f[0].crcOk);
    ASSERT_EQ(f[1].raw.size(), 25u);
    EXPECT_EQ(f[1].length, 21);
    EXPECT_EQ(f[1].serial, 2);
    EXPECT_EQ(f[1].msgId, 10101002);
    EXPECT_EQ(f[1].body, body);
    EXPECT_TRUE(f[1].crcOk);
    EXPECT_EQ(server.badFrames(), 0);
}

TEST_F(FrameTest, MessageObjectIsSentUnderTheIdOfItsClassName) {
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    connectTo(c, server);
    Proto10100002 msg;
    msg.sex = 150;
    c.sendMsg(msg);
    ASSERT_TRUE(server.waitFrames(1));
    auto f = server.frames();
    EXPECT_EQ(f[0].msgId, 10100002);
    EXPECT_EQ(f[0].serial, 1);
    // Protobuf encoding: 0x08 is the tag of field 1 as a varint, and 150 is 22 + 1 * 128, so the
    // low seven bits go first as 0x96 with the continuation bit, then 0x01.
    const std::vector<uint8_t> body{0x08, 0x96, 0x01};
    EXPECT_EQ(f[0].body, body);
    EXPECT_EQ(f[0].length, 16 + 3);
    EXPECT_TRUE(f[0].crcOk);
}

TEST_F(FrameTest, StructureWithoutAnIdIsNotSentAndReportsSendFailText) {
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    connectTo(c, server);
    ProtoPair pair;
    c.sendMsg(pair);
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_SEND_FAIL);
    EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u);
    // A second message serves as a marker. TCP keeps the order, so anything sent for the pair
    // would arrive ahead of it and be the first frame.
    c.sendMsg(10101001);
    ASSERT_TRUE(server.waitFrames(1));
    EXPECT_EQ(server.frames().size(), 1u);
    EXPECT_EQ(server.frames()[0].msgId, 10101001);
}

TEST_F(FrameTest, ReconnectStartsSerialNumbersAgainAtOne) {
    // Two servers keep the frames of the two connections apart.
    LoopbackServer a(AF_INET, kPre), b(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    connectTo(c, a);
    c.sendMsg(1);
    c.sendMsg(2);
    c.close();
    connectTo(c, b);
    c.sendMsg(3);
    ASSERT_TRUE(b.waitFrames(1));
    // The third message has serial 1 because connecting again restarts the count.
    EXPECT_EQ(b.frames()[0].serial, 1);
}

TEST_F(FrameTest, SendWhileNotConnectedPostsConnectFailTextAndUsesNoSerial) {
    Connection c(Connection::MAIN_SOCKET);
    c.sendMsg(10101001);
    EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u);
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_CONNECT_FAIL);
    // The serial is still 1, so the message that could not be sent did not use one up.
    EXPECT_EQ(c.serialNumber(), 1);
}

TEST_F(FrameTest, SendBytesWithoutSocketPostsConnectFailText) {
    Connection c(Connection::MAIN_SOCKET);
    c.sendBytes(10101002, std::vector<uint8_t>{9});
    EXPECT_EQ(count(EventsDefine::SOCKET_CONNECTFAIL_TIPS), 1u);
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_CONNECT_FAIL);
}

TEST_F(FrameTest, PrefixChangesOnlyTheChecksum) {
    Connection a(Connection::MAIN_SOCKET), b(Connection::MAIN_SOCKET);
    b.preCrcBytes[2] ^= 1;
    // Frames are built without a socket here. Id and serial are the same for both, which leaves
    // the prefix as the only difference.
    auto fa = a.toSocketByteArrayMsg(BaseCmd(77), 5);
    std::vector<uint8_t> ra(fa.bytes.begin(), fa.bytes.end());
    auto fb = b.toSocketByteArrayMsg(BaseCmd(77), 5);
    std::vector<uint8_t> rb(fb.bytes.begin(), fb.bytes.end());
    ASSERT_EQ(ra.size(), rb.size());
    for (size_t i = 0; i < ra.size(); ++i) {
        // Bytes 4 to 7 hold the checksum, which is compared after the loop.
        if (i >= 4 && i < 8) continue;
        EXPECT_EQ(ra[i], rb[i]) << "byte " << i;
    }
    // A single flipped bit in input of equal length always changes a CRC-32, so this cannot fail
    // by chance.
    EXPECT_NE(std::vector<uint8_t>(ra.begin() + 4, ra.begin() + 8), std::vector<uint8_t>(rb.begin() + 4, rb.begin() + 8));
}

// Binary mode keeps the line ends as written. A file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(FrameTest, MsgFileHasTheNewestLineFirst) {
    GlobalVar::v().bWriteMsg = true;
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    std::vector<std::string> traced;
    MsgUtil::addEventListener("MSG_TRACE", funcDelegate([&](const std::any& a) {
                                  // The event carries a pointer to the packet, so the text is
                                  // copied while the callback runs.
                                  traced.push_back(std::any_cast<MsgPacket*>(a)->msgStr);
                              }));
    connectTo(c, server);
    c.sendMsg(111);
    c.sendBytes(222, std::vector<uint8_t>{0xAB});
    auto text = readFile(dir / "msg.txt");
    auto nl = text.find("\r\n");
    ASSERT_NE(nl, std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the newer message.
    EXPECT_EQ(text.rfind("222_", 0), 0u);
    EXPECT_NE(text.find("：DE00000000000000" "01000000AB"), std::string::npos);
    EXPECT_EQ(text.substr(nl + 2).rfind("111_", 0), 0u);
    // No second line break exists, so the file holds just these two lines and the older one ends
    // without a break.
    EXPECT_EQ(text.find("\r\n", nl + 2), std::string::npos);
    ASSERT_EQ(traced.size(), 2u);
    // The trace of sendMsg begins with the length field, 16 as 10 00 00 00. That of sendBytes
    // begins with the id: 222 is DE, low byte first.
    EXPECT_EQ(traced[0].substr(0, 8), "10000000");
    EXPECT_EQ(traced[1], "DE0000000000000001000000AB");
}

TEST_F(FrameTest, TraceStaysOffWithoutFlagsAndInSdkBuilds) {
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    listen("MSG_TRACE");
    connectTo(c, server);
    // Sent with the flags untouched. The second message has both flags on but a platform set,
    // which must also suppress the event and the file.
    c.sendMsg(1);
    GlobalVar::v().bWriteMsg = true;
    GlobalVar::v().bMsgTrace = true;
    SDKInfo::setSDKPaltform("android");
    c.sendMsg(2);
    EXPECT_EQ(count("MSG_TRACE"), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "msg.txt"));
}

TEST_F(FrameTest, SendErrorPostsSendFailText) {
    LoopbackServer server(AF_INET, kPre);
    Connection c(Connection::MAIN_SOCKET);
    connectTo(c, server);
    // Closes the descriptor while the connection keeps its socket object. The send therefore gets
    // as far as the system call and reports the send fail text, not the connect fail text given
    // without a socket.
    c.getSocket()->closeHandle();
    c.sendBytes(5, std::vector<uint8_t>{1});
    EXPECT_EQ(c.lastFailTextId(), Connection::TEXT_SEND_FAIL);
}

}  // namespace
