/*
 * Gives scripts field access to MsgPacket. The data body crosses as a string: reading builds one
 * from the slice's view, and writing makes a slice from the string's bytes, zero bytes included.
 */
#include "luabind/ClassBinder.h"
#include "net/MsgPacket.h"
#include "net/NetBindings.h"

void MsgPacketBinding::bind(luabind::LuaState& st) {
    luabind::ClassBinder<MsgPacket>(st, "MsgPacket")
        .property("id", &MsgPacket::id)
        .property("msgStr", &MsgPacket::msgStr)
        .property("errno", [](const MsgPacket& p) { return p.errNo; }, [](MsgPacket& p, int32_t v) { p.errNo = v; })
        .property("data", [](const MsgPacket& p) { return std::string(p.data.view()); },
                  [](MsgPacket& p, const std::string& v) {
                      p.data = ByteSlice::copyOf(reinterpret_cast<const uint8_t*>(v.data()), v.size());
                  })
        .end();
}
