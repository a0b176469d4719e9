/*
 * Registers the byte writer with scripts, which create it without arguments. writeByte and
 * writeInt16 pass through lambdas that keep the low 8 or 16 bits of an int32_t, so 300 is written
 * as 44 and 65537 as 1; the other methods are bound directly.
 */
#include "luabind/ClassBinder.h"
#include "net/NetBindings.h"
#include "net/WriteByteArray.h"

void WriteByteArrayBinding::bind(luabind::LuaState& st) {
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
