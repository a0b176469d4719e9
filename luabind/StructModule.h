#pragma once
// The Lua module "struct": binary packing with the classic format letters.
//   struct.pack(fmt, ...) -> string
//   struct.unpack(fmt, s [, i]) -> values..., next position (i: 1-based start, default 1)
//   struct.size(fmt) -> bytes (fixed-size formats only)
// Letters: "<" little endian, ">" big endian, "=" native, "!n" align to at most n bytes
// ("!" alone: native alignment, 8), "x" one zero byte, "b"/"B" signed/unsigned char,
// "h"/"H" short, "l"/"L" long (8 bytes), "T" size_t, "i"/"I" with an optional size in bytes
// (default 4, at most 32), "f" float, "d" double, "s" zero-terminated string, "cn" n raw
// bytes ("c" alone is 1; "c0" packs the whole string and, when unpacking, takes its length
// from the value unpacked just before it). Spaces are ignored. Integers unpack as Lua
// integers (unsigned 64-bit values above 2^63-1 keep their bit pattern). Every read is
// bounds-checked: a short string raises "data string too short".
#include <lua.hpp>

namespace luabind {

class StructModule {
public:
    /// The module's open function (returns the module table).
    static int open(lua_State* L);
};

}  // namespace luabind
