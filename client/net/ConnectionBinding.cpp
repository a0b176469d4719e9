/*
 * Exposes Connection to the scripts as the class "Connection". bind declares the instance side on
 * one Binder: constructors, connect and send overloads, polling, closing and read-outs. It then
 * passes the same Binder to socketSettings, which adds the socket options from two tables, and
 * finally adds the class-wide values through ScriptStatics. Apart from a null check and the
 * conversion of a script string to bytes, the lambdas only pick a C++ overload and forward to it.
 */
#include "luabind/ClassBinder.h"
#include "net/Connection.h"
#include "net/NetBindings.h"
#include "protocol/runtime/ProtoMessage.h"
#include "script/ScriptStatics.h"

namespace {

using S = ScriptStatics;
using Binder = luabind::ClassBinder<Connection>;
using Opt = TcpSocket::Option;

// The pass-through socket settings: flags and numbers, read and write.
void socketSettings(Binder& b) {
    // Both tables hold the same Opt type, so the compiler does not notice an entry placed in the
    // wrong one. The table decides the accessor: this one goes through getFlag and setFlag as
    // bool, the next through getIntOption and setIntOption as int32_t.
    const std::pair<const char*, Opt> flags[] = {
        {"blocking", Opt::Blocking},           {"dontFragment", Opt::DontFragment},
        {"dualMode", Opt::DualMode},           {"enableBroadcast", Opt::EnableBroadcast},
        {"exclusiveAddressUse", Opt::ExclusiveAddressUse}, {"multicastLoopback", Opt::MulticastLoopback},
        {"noDelay", Opt::NoDelay},             {"useOnlyOverlappedIO", Opt::UseOnlyOverlappedIO},
    };
    for (const auto& [name, flag] : flags) {
        // Captured by value because the lambdas are kept by the binding after this function
        // returns, when the table is gone. The names are string literals and outlive it.
        const Opt o = flag;  // a copy the lambdas can capture
        b.property(name, [o](const Connection& c) { return c.getFlag(o); }, [o](Connection& c, bool v) { c.setFlag(o, v); });
    }
    const std::pair<const char*, Opt> numbers[] = {
        {"ttl", Opt::Ttl},
        {"receiveBufferSize", Opt::ReceiveBufferSize},
        {"receiveTimeout", Opt::ReceiveTimeout},
        {"sendBufferSize", Opt::SendBufferSize},
        {"sendTimeout", Opt::SendTimeout},
    };
    for (const auto& [name, option] : numbers) {
        const Opt o = option;  // a copy the lambdas can capture
        b.property(name, [o](const Connection& c) { return c.getIntOption(o); },
                   [o](Connection& c, int32_t v) { c.setIntOption(o, v); });
    }
    // These get no setter here. Scripts change the two linger values together, through
    // setLingerState.
    b.property("addressFamily", &Connection::addressFamily)
        .property("socket_type", &Connection::socket_type)
        .property("available", &Connection::available)
        .property("isBound", &Connection::isBound)
        .property("enableLinger", &Connection::enableLinger)
        .property("lingerTime", &Connection::lingerTime);
}

}  // namespace

void ConnectionBinding::bind(luabind::LuaState& st) {
    Binder b(st, "Connection");
    // The overloads take 1, 3, 4, 5 or 6 arguments. The three-argument form leaves bShowTips at
    // its default, true.
    b.constructor<int32_t>()
        .constructorFunction([](const std::string& a, int32_t p, int32_t t) { return std::make_shared<Connection>(a, p, t); })
        .constructorFunction([](const std::string& a, int32_t p, int32_t t, bool tips) {
            // The third argument is the socket type here, but the proxy port in the four-argument
            // connect: (a, 80, 2, true) constructs with type 2, yet connects with proxy port 2.
            return std::make_shared<Connection>(a, p, t, tips);
        })
        .constructorFunction([](const std::string& a, int32_t p, int32_t pp, int32_t t, bool tips) {
            return std::make_shared<Connection>(a, p, pp, t, tips);
        })
        .constructorFunction([](const std::string& a, int32_t p, int32_t pp, const std::string& extra, int32_t t,
                                bool tips) { return std::make_shared<Connection>(a, p, pp, extra, t, tips); })
        .method("connect", [](Connection& c, bool tips) { return c.connect(tips); })
        .method("connect", [](Connection& c, const std::string& a, int32_t p, bool tips) { return c.connect(a, p, tips); })
        .method("connect", [](Connection& c, const std::string& a, int32_t p, int32_t pp, bool tips) {
            return c.connect(a, p, pp, tips);
        })
        .method("connect", [](Connection& c, const std::string& a, int32_t p, int32_t pp, const std::string& extra,
                              bool tips) { return c.connect(a, p, pp, extra, tips); })
        .method("onBagTimer", &Connection::onBagTimer)
        .method("sendMsg", [](Connection& c, int32_t id) { c.sendMsg(id); })
        .method("sendMsg", [](Connection& c, std::shared_ptr<ProtoMessage> msg) {
            // A null message is dropped silently: nothing is sent and no failure event is posted.
            // The number overload also takes one argument, so the two differ by type alone.
            if (msg) c.sendMsg(*msg);
        })
        .method("sendBytes", [](Connection& c, int32_t id, const std::string& body) {
            // The script string serves as a raw byte buffer. Its length comes from size(), so zero
            // bytes inside the body are kept. The span points into body and is valid only during
            // this call.
            c.sendBytes(id, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        })
        .method("isConnect", &Connection::isConnect)
        .method("setLingerState", &Connection::setLingerState)
        .method("close", &Connection::close)
        .function("decodeServerAddresses", &Connection::decodeServerAddresses)
        .function("isIPv4", &Connection::isIPv4)
        .property("bagMax", &Connection::bagMax)
        .property("isConnecting", &Connection::isConnecting)
        .property("isIP", &Connection::isIP)
        .property("server", [](const Connection& c) { return c.server(); })
        .property("port", &Connection::port)
        .property("proxyPort", &Connection::proxyPort)
        .property("socketType", &Connection::socketType)
        .constant("MAIN_SOCKET", Connection::MAIN_SOCKET)
        .constant("CHAT_SOCKET", Connection::CHAT_SOCKET)
        .constant("KUAFU_SOCKET", Connection::KUAFU_SOCKET)
        .constant("VALIDATION_SOCKET", Connection::VALIDATION_SOCKET)
        .constant("LOCALSERVER_SOCKET", Connection::LOCALSERVER_SOCKET);
    socketSettings(b);
    // SOCKET_NET_TYPE returns a reference, which lets scripts write the setting as well as read
    // it.
    S::refProperty(b, "SOCKET_NET_TYPE", &Connection::SOCKET_NET_TYPE);
    // Hands out the address of the one shared record, not a copy, so a script that keeps it sees
    // the contents change with later messages.
    S::getter(b, "mp", [] { return &Connection::mp(); });
    S::getter(b, "SupportsIPv4", &Connection::SupportsIPv4);
    S::getter(b, "SupportsIPv6", &Connection::SupportsIPv6);
    S::getter(b, "OSSupportsIPv4", &Connection::OSSupportsIPv4);
    S::getter(b, "OSSupportsIPv6", &Connection::OSSupportsIPv6);
    b.end();
    S::install(st, "Connection");
}
