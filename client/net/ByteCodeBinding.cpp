/*
 * Gives scripts read access to a packet; getBody copies the slice into a string, so a bodiless
 * packet yields 1024 zero bytes.
 */
#include "luabind/ClassBinder.h"
#include "net/ByteCode.h"
#include "net/NetBindings.h"

void ByteCodeBinding::bind(luabind::LuaState& st) {
    luabind::ClassBinder<ByteCode>(st, "ByteCode")
        .method("getTypeId", &ByteCode::getTypeId)
        .method("getErrorCode", &ByteCode::getErrorCode)
        .method("getBody", [](const ByteCode& b) { return std::string(b.getBody().view()); })
        .method("getLength", &ByteCode::getLength)
        .end();
}
