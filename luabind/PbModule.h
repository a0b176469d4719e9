#pragma once
// The Lua module "pb": protocol-buffer messages as Lua tables, over libprotobuf's
// descriptor pool and dynamic messages. One schema set per Lua state.
//   pb.load(bytes)          a serialized FileDescriptorSet -> true, or false + message
//                           (a file of a name already loaded replaces it; a set that does
//                           not build changes nothing)
//   pb.clear()              forgets every loaded schema
//   pb.encode(type, table)  -> bytes; wrong value types, unknown types and missing
//                           required fields raise errors
//   pb.decode(type, bytes)  -> table, or nil + message for damaged bytes or missing
//                           required fields; an unknown type raises an error
//   pb.type(name)           -> full name, kind ("message", "enum" or "map"), or nil
//   pb.types()              -> array of the full names of every message and enum
//   pb.field(type, name)    -> name, number, type, default, label ("optional",
//                           "required" or "repeated"), or nil
//   pb.fields(type)         -> iterator over the same five values, in declaration order
//   pb.enum(type, v)        -> number for a value name, name for a number, or nil
// Type names may carry a leading ".". Tables: fields by name; repeated fields are 1-based
// arrays; maps are tables by key; nested messages are tables (absent when unset); enums
// encode from names or numbers and decode to names (numbers for values the schema does
// not name); 64-bit integers are Lua integers (uint64 above 2^63-1 keeps its bit
// pattern); bytes and strings are Lua strings. Scalars decode to their value or default;
// members of a oneof only when set. Keys that name no field are ignored on encode; tables
// are read raw (no metamethods) and nesting deeper than 100 levels is refused.
#include <lua.hpp>

namespace luabind {

class PbModule {
public:
    /// The module's open function (returns the module table).
    static int open(lua_State* L);
};

}  // namespace luabind
