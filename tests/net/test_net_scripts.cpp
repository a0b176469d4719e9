// Connection, the binary writer and the shared packet as scripts call them: the
// constructors and connects of every form against a loopback server, the address and
// socket-setting properties, the static properties, and the errors of wrong arguments.
#include <sys/socket.h>

#include <memory>

#include "LoopbackServer.h"
#include "NetFixture.h"
#include "net/Connection.h"
#include "net/NetBindings.h"
#include "support/BoundLua.h"

namespace {

class NetScriptTest : public NetFixture {
protected:
    // The script state is created once the base fixture is ready and dropped before the base is
    // torn down, so objects still held by script globals do not outlive the fixture.
    void SetUp() override {
        NetFixture::SetUp();
        lua = std::make_unique<BoundLua>(std::vector<BoundLua::Queue>{NetBindings::queue});
    }
    void TearDown() override {
        lua.reset();
        NetFixture::TearDown();
    }
    std::unique_ptr<BoundLua> lua;
};

TEST_F(NetScriptTest, UnconnectedConnectionReadsItsDefaultsAndStaticProperties) {
    lua->run("c = Connection(Connection.CHAT_SOCKET)");
    // Each pair is a Lua expression and the text its value must give. No socket exists yet, so the
    // socket properties answer with fixed values, such as -1 for ttl and false for noDelay,
    // instead of raising an error.
    lua->check({
        {"c.socketType", "2"},
        {"c.isConnecting", "false"},
        {"c:isConnect()", "false"},
        {"c.server", ""},
        {"c.isIP", "true"},
        {"c.bagMax", "30"},
        {"c.addressFamily", "-2"},
        {"c.socket_type", "-1"},
        {"c.available", "0"},
        {"c.isBound", "false"},
        {"c.noDelay", "false"},
        {"c.ttl", "-1"},
        {"c.enableLinger", "false"},
        {"c.lingerTime", "-1"},
        {"Connection.isIPv4('127.0.0.1')", "1"},
        {"Connection.isIPv4('::1')", "0"},
        {"Connection.isIPv4('')", "-1"},
        {"Connection.decodeServerAddresses('127.0.0.1')", "127.0.0.1"},
        {"Connection.decodeServerAddresses('')", "nil"},
        {"type(Connection.SupportsIPv4)", "boolean"},
        {"type(Connection.OSSupportsIPv6)", "boolean"},
        {"Connection.SOCKET_NET_TYPE", "0"},
        {"Connection.mp.id", "0"},
    });
    // Settings without a socket are ignored; the kind settings of the class are writable.
    lua->run("c.noDelay = true; c.ttl = 9; c.bagMax = 5; Connection.SOCKET_NET_TYPE = 3; Connection.mp.id = 77");
    // bagMax belongs to the connection and not to its socket, so it takes the new value while
    // noDelay and ttl still read as before.
    lua->check({{"c.noDelay", "false"}, {"c.ttl", "-1"}, {"c.bagMax", "5"}, {"Connection.SOCKET_NET_TYPE", "3"}});
    // Reading the statics from C++ shows that the script wrote to the shared storage and not to a
    // copy on the Lua side.
    EXPECT_EQ(Connection::SOCKET_NET_TYPE(), 3);
    EXPECT_EQ(Connection::mp().id, 77);
    // Each pair is a chunk that must fail and a piece of text expected in its error.
    lua->checkErrors({
        {"Connection('x')", "no overload"},
        {"c.server = 'h'", "read-only"},
        {"Connection.SupportsIPv4 = false", "read-only"},
        {"c:connect('127.0.0.1')", "no overload of 'connect'"},
        {"c:sendBytes('id', 'body')", "sendBytes"},
        {"c.ttl = 'x'", "ttl"},
    });
}

TEST_F(NetScriptTest, EveryConstructorAndConnectFormReachesTheServerAndSettingsPassThrough) {
    struct Form {
        const char* code;  // makes `x` connected to ADDR, PORT; `ok` the connect's answer where there is one
        // The text x.proxyPort must give; forms that pass no proxy port expect "0".
        const char* proxyPort;
    };
    // The meaning of the third argument depends on the form: with (ADDR, PORT, 7, 1, false) the 7
    // reads back as proxyPort, while with (ADDR, PORT, 1, false) proxyPort stays 0. The last form
    // connects, closes and connects again without an address, so it passes only if the connection
    // kept the earlier one.
    const Form forms[] = {
        {"x = Connection(ADDR, PORT, 1) ok = true", "0"},
        {"x = Connection(ADDR, PORT, 1, false) ok = true", "0"},
        {"x = Connection(ADDR, PORT, 7, 1, false) ok = true", "7"},
        {"x = Connection(ADDR, PORT, 8, 'extra', 1, false) ok = true", "8"},
        {"x = Connection(1) ok = x:connect(ADDR, PORT, 9, 'x', false)", "9"},
        {"x = Connection(1) ok = x:connect(ADDR, PORT, 3, false)", "3"},
        {"x = Connection(1) ok = x:connect(ADDR, PORT, false)", "0"},
        {"x = Connection(1) x:connect(ADDR, PORT, false) x:close() ok = x:connect(false)", "0"},
    };
    for (const auto& f : forms) {
        LoopbackServer server(AF_INET, kPre);
        // Each form gets its own server and therefore its own port, so the globals must be set
        // again before the form's code runs.
        lua->run("ADDR, PORT = '127.0.0.1', " + std::to_string(server.port()));
        lua->run(f.code);
        lua->check({{"ok", "true"},
                    {"x.isConnecting", "true"},
                    {"x.server", "127.0.0.1"},
                    {"x.port", std::to_string(server.port())},
                    {"x.proxyPort", f.proxyPort},
                    {"x.addressFamily > 0", "true"},
                    {"x.isBound", "true"}});
        // x is a global that the next form overwrites, so the connection is closed here while the
        // script can still reach it.
        lua->run("x:close()");
        EXPECT_EQ(lua->text("x.isConnecting"), "false") << f.code;
    }
    LoopbackServer server(AF_INET, kPre);
    lua->run("a = Connection('127.0.0.1', " + std::to_string(server.port()) + ", 1)");
    // The same kind of settings that were ignored without a socket must now read back. The receive
    // buffer is checked only for being positive, because the system may adjust the requested size.
    lua->run("a.noDelay = true; a.receiveBufferSize = 65536; a:setLingerState(true, 2); a:sendMsg(80105002)");
    lua->check({{"a.noDelay", "true"}, {"a.receiveBufferSize > 0", "true"}, {"a.enableLinger", "true"},
                {"a.lingerTime", "2"}});
    // Proves that sendMsg, called with nothing but an id, put a whole frame on the wire.
    EXPECT_TRUE(server.waitFrames(1));
    lua->run("a:close()");
}

TEST_F(NetScriptTest, WriterAndPacketMembers) {
    lua->run("w = WriteByteArray(); w:writeByte(1); w:writeBool(true); w:writeInt16(-2); w:writeString('hi')");
    // The eight bytes are the sum of the four writes, so a change in the width of one of them
    // shows up here. The second entry wraps clear() in a function because a check takes an
    // expression; it has to come second, since it empties the writer.
    lua->check({{"#w:getBytes()", "8"}, {"(function() w:clear() return #w:getBytes() end)()", "0"}});
    lua->checkErrors({{"w:writeInt32('x')", "writeInt32"}});
}

}  // namespace
