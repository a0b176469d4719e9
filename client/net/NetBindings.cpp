/*
 * Registers the packet, the byte-code reader, the byte writer and the connection with the script
 * state. NetBindings::queue hands the registry three bind functions, and each of them fills one or
 * more ClassBinder chains closed by end(). Lambdas stand in where a C++ signature needs adapting:
 * to pick an overload, to narrow an integer or to turn bytes into a string.
 */
#include "net/NetBindings.h"

#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "net/ByteCode.h"
#include "net/Connection.h"
#include "net/MsgPacket.h"
#include "net/WriteByteArray.h"
#include "protocol/runtime/ProtoMessage.h"
#include "script/ScriptStatics.h"

namespace {

using luabind::LuaState;
using S = ScriptStatics;

void bindPacket(LuaState& st) {
    luabind::ClassBinder<MsgPacket>(st, "MsgPacket")
        .property("id", &MsgPacket::id)
        .property("msgStr", &MsgPacket::msgStr)
        .property("errno", [](const MsgPacket& p) { return p.errNo; }, [](MsgPacket& p, int32_t v) { p.errNo = v; })
        .property("data", [](const MsgPacket& p) { return std::string(p.data.view()); },
                  [](MsgPacket& p, const std::string& v) {
                      // The length comes from v.size() and not from a terminator, so a body with
                      // zero bytes inside keeps its full length.
                      p.data = ByteSlice::copyOf(reinterpret_cast<const uint8_t*>(v.data()), v.size());
                  })
        .end();
    // ByteCode gets getters only and no constructor here, so this chain gives scripts no way to
    // make or change one. getBody builds a new std::string from the body's view.
    luabind::ClassBinder<ByteCode>(st, "ByteCode")
        .method("getTypeId", &ByteCode::getTypeId)
        .method("getErrorCode", &ByteCode::getErrorCode)
        .method("getBody", [](const ByteCode& b) { return std::string(b.getBody().view()); })
        .method("getLength", &ByteCode::getLength)
        .end();
}

// Script integers arrive as int32_t, and the casts keep only the low bits: writeByte(300) writes
// 44, and writeInt16(70000) writes 4464. No error is raised for a value out of range.
void bindWriter(LuaState& st) {
    luabind::ClassBinder<WriteByteArray>(st, "WriteByteArray")
        .constructor<>()
        .method("writeByte", [](WriteByteArray& w, int32_t v) { w.writeByte(static_cast<uint8_t>(v)); })
        .method("writeBool", &WriteByteArray::writeBool)
        .method("writeBoolean", &WriteByteArray::writeBoolean)
        .method("writeInt16", [](WriteByteArray& w, int32_t v) { w.writeInt16(static_cast<int16_t>(v)); })
        .method("writeInt32", &WriteByteArray::writeInt32)
        .method("writeString", &WriteByteArray::writeString)
        .method("writeByteList", &WriteByteArray::writeByteList)
        .method("getBytes", &WriteByteArray::getBytes)
        .method("clear", &WriteByteArray::clear)
        .end();
}

// The connect forms differ in their argument count (one, three or four), while the two sendMsg
// forms both take one argument and differ in its type. SOCKET_NET_TYPE has a getter and a setter,
// but mp has only a getter: scripts receive a pointer to the shared packet and can change its
// fields, not replace it.
void bindConnection(LuaState& st) {
    luabind::ClassBinder<Connection>(st, "Connection")
        .constructor<int32_t>()
        .constructorFunction([](const std::string& a, int32_t p, int32_t t) { return std::make_shared<Connection>(a, p, t); })
        .constructorFunction([](const std::string& a, int32_t p, int32_t t, bool tips) {
            // These constructor forms return a shared_ptr, so the object is held by shared
            // ownership from the start.
            return std::make_shared<Connection>(a, p, t, tips);
        })
        .constructorFunction([](const std::string& a, int32_t p, int32_t pp, int32_t t, bool tips) {
            return std::make_shared<Connection>(a, p, pp, t, tips);
        })
        .method("connect", [](Connection& c, bool tips) { return c.connect(tips); })
        .method("connect", [](Connection& c, const std::string& a, int32_t p, bool tips) { return c.connect(a, p, tips); })
        .method("connect", [](Connection& c, const std::string& a, int32_t p, int32_t pp, bool tips) {
            return c.connect(a, p, pp, tips);
        })
        .method("onBagTimer", &Connection::onBagTimer)
        .method("sendMsg", [](Connection& c, int32_t id) { c.sendMsg(id); })
        .method("sendMsg", [](Connection& c, std::shared_ptr<ProtoMessage> msg) {
            // A null message is skipped without an error, because sendMsg takes a reference and
            // the pointer has to be dereferenced.
            if (msg) c.sendMsg(*msg);
        })
        .method("sendBytes", [](Connection& c, int32_t id, const std::string& body) {
            // The span borrows the string's storage and is good only for the duration of this
            // call. Its size comes from the string, so binary bodies with zero bytes go out whole.
            c.sendBytes(id, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        })
        .method("isConnect", &Connection::isConnect)
        .method("setLingerState", &Connection::setLingerState)
        .method("close", &Connection::close)
        .function("decodeServerAddresses", &Connection::decodeServerAddresses)
        .property("bagMax", &Connection::bagMax)
        .property("isIP", &Connection::isIP)
        .property("port", &Connection::port)
        .property("proxyPort", &Connection::proxyPort)
        .property("socketType", &Connection::socketType)
        .property("available", &Connection::available)
        .function(S::getterName("SOCKET_NET_TYPE"), [] { return Connection::SOCKET_NET_TYPE(); })
        .function(S::setterName("SOCKET_NET_TYPE"), [](int32_t v) { Connection::SOCKET_NET_TYPE() = v; })
        .function(S::getterName("mp"), [] { return &Connection::mp(); })
        .constant("MAIN_SOCKET", Connection::MAIN_SOCKET)
        .constant("CHAT_SOCKET", Connection::CHAT_SOCKET)
        .constant("KUAFU_SOCKET", Connection::KUAFU_SOCKET)
        .constant("VALIDATION_SOCKET", Connection::VALIDATION_SOCKET)
        .constant("LOCALSERVER_SOCKET", Connection::LOCALSERVER_SOCKET)
        .end();
    S::install(st, "Connection");
}

}  // namespace

void NetBindings::queue(luabind::BindingRegistry& reg) {
    // bindPacket registers ByteCode as well, so that class has no entry of its own in this queue.
    reg.enqueue({"MsgPacket", {}, bindPacket});
    reg.enqueue({"WriteByteArray", {}, bindWriter});
    reg.enqueue({"Connection", {}, bindConnection});
}
