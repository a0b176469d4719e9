/*
 * Turns Lua values into binary strings and back by walking a format string one letter at a time.
 * For a letter, pack, unpack and size take the same steps: optSize gives the width, toAlign the
 * padding, and then the value is handled or controlOptions changes byte order or alignment.
 * Sharing these helpers keeps the three layouts in agreement. The settings live in a Header local
 * to one call, so they do not carry over to the next format.
 */
#include "StructModule.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/SafeMath.h"

// Every function here may raise Lua errors, so none holds an object with a destructor.
// Raising needs stack room of its own (the message, its position, the argument's name), so
// unpack, which pushes one value per option, reserves the room for its next value and for a
// raise before anything in that step can raise.

namespace luabind {

namespace {

constexpr int kBig = 0;
constexpr int kLittle = 1;
constexpr size_t kMaxIntSize = 32;
constexpr int kMaxAlign = 8;
// Free slots kept for a raise: what a C function is given on entry.
constexpr int kRaiseRoom = LUA_MINSTACK;

struct Header {
    int endian;
    int align;
};

int nativeEndian() {
    const uint16_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1 ? kLittle : kBig;
}

void defaultOptions(Header* h) {
    h->endian = nativeEndian();
    h->align = 1;
}

// Reads a decimal count and moves the format past it, or returns def and moves nothing when no
// digit follows. The loop stops once another digit could pass INT_MAX: from 214748363 the next
// digit gives at most 2147483639. Digits left over are then read as format letters, which
// controlOptions rejects.
size_t getNum(const char** fmt, size_t def) {
    if (!std::isdigit(static_cast<unsigned char>(**fmt))) return def;
    size_t a = 0;
    do {
        a = a * 10 + static_cast<size_t>(*((*fmt)++) - '0');
    } while (std::isdigit(static_cast<unsigned char>(**fmt)) && a <= (static_cast<size_t>(INT_MAX) - 9) / 10);
    return a;
}

// Returns 0 for 's', for control letters and for unknown ones, so a caller must tell those apart
// from a real width of 0 such as 'c0'. Digits after '!' are left to controlOptions.
size_t optSize(lua_State* L, char opt, const char** fmt) {
    switch (opt) {
        case 'B':
        case 'b': return sizeof(char);
        case 'H':
        case 'h': return sizeof(short);
        case 'L':
        case 'l': return sizeof(long);
        case 'T': return sizeof(size_t);
        case 'f': return sizeof(float);
        case 'd': return sizeof(double);
        case 'x': return 1;
        case 'c': return getNum(fmt, 1);
        case 'i':
        case 'I': {
            size_t sz = getNum(fmt, sizeof(int));
            if (sz > kMaxIntSize)
                luaL_error(L, "integral size %d is larger than limit of %d", static_cast<int>(sz), static_cast<int>(kMaxIntSize));
            return sz;
        }
        default: return 0;
    }
}

// Gives the padding that brings len to a multiple of the size, capped by the alignment. With align
// 4, a double at offset 5 is capped to 4: 4 - (5 & 3) is 3, so it starts at 8. At offset 8 the
// subtraction gives 4, and the last mask turns that full step into 0.
size_t toAlign(size_t len, const Header* h, char opt, size_t size) {
    if (size == 0 || opt == 'c') return 0;
    if (size > static_cast<size_t>(h->align)) size = static_cast<size_t>(h->align);
    if ((size & (size - 1)) != 0) return 0;  // odd sizes (i3) are not aligned
    return (size - (len & (size - 1))) & (size - 1);
}

void controlOptions(lua_State* L, char opt, const char** fmt, Header* h) {
    switch (opt) {
        case ' ': return;
        case '>': h->endian = kBig; return;
        case '<': h->endian = kLittle; return;
        case '=': h->endian = nativeEndian(); return;
        case '!': {
            size_t a = getNum(fmt, kMaxAlign);
            // Zero needs its own test because it passes the bit test; 6 fails that one, since 6 &
            // 5 is 4.
            if (a == 0 || (a & (a - 1)) != 0) luaL_error(L, "alignment %d is not a power of 2", static_cast<int>(a));
            h->align = static_cast<int>(a);
            return;
        }
        default: luaL_argerror(L, 1, lua_pushfstring(L, "invalid format option '%c'", opt));
    }
}

bool isIntegerOption(char opt) {
    return opt == 'b' || opt == 'B' || opt == 'h' || opt == 'H' || opt == 'l' || opt == 'L' || opt == 'T' ||
           opt == 'i' || opt == 'I';
}

// Reverses the bytes in place when the wanted order is not the machine's, which serves packing and
// unpacking alike. size must be at least 1, because j starts at size - 1.
void correctBytes(char* b, size_t size, int endian) {
    if (endian == nativeEndian()) return;
    for (size_t i = 0, j = size - 1; i < j; ++i, --j) {
        char t = b[i];
        b[i] = b[j];
        b[j] = t;
    }
}

// Writes the value's two's complement bytes from the lowest up, placing them from the left for
// little endian and from the right for big. A value wider than the field keeps its low bytes: 300
// under 'B' is 0x12c and leaves 0x2c.
void putInteger(lua_State* L, luaL_Buffer* b, int arg, int endian, size_t size) {
    uint64_t value = 0;
    bool negative = false;
    if (lua_isinteger(L, arg)) {
        lua_Integer v = lua_tointeger(L, arg);
        negative = v < 0;
        value = static_cast<uint64_t>(v);
    } else {
        lua_Number n = luaL_checknumber(L, arg);
        // The bounds are -2^63 and 2^64, the span the casts below can take. Writing the test as a
        // negation also refuses NaN, for which both comparisons are false.
        if (!(n >= -9223372036854775808.0 && n < 18446744073709551616.0)) luaL_argerror(L, arg, "number out of range");
        negative = n < 0;
        value = negative ? static_cast<uint64_t>(static_cast<int64_t>(n)) : static_cast<uint64_t>(n);
    }
    char buff[kMaxIntSize];
    for (size_t i = 0; i < size; ++i) {
        size_t at = endian == kLittle ? i : size - 1 - i;
        // Past the eighth byte value has nothing left, so the sign is extended by hand with 0xff
        // or 0.
        buff[at] = i < 8 ? static_cast<char>(value & 0xff) : static_cast<char>(negative ? 0xff : 0);
        if (i < 8) value >>= 8;
    }
    luaL_addlstring(b, buff, size);
}

int pack(lua_State* L) {
    const char* fmt = luaL_checkstring(L, 1);
    Header h;
    defaultOptions(&h);
    int arg = 2;
    size_t total = 0;
    // If the arguments run out, arg lands on this nil and the check raises, instead of reading a
    // slot the buffer uses.
    lua_pushnil(L);  // keeps the buffer apart from the arguments
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    while (*fmt != '\0') {
        char opt = *fmt++;
        size_t size = optSize(L, opt, &fmt);
        size_t pad = toAlign(total, &h, opt, size);
        total += pad;
        while (pad-- > 0) luaL_addchar(&b, '\0');
        if (isIntegerOption(opt)) {
            putInteger(L, &b, arg++, h.endian, size);
        } else {
            switch (opt) {
                case 'x': luaL_addchar(&b, '\0'); break;
                case 'f': {
                    const lua_Number d = luaL_checknumber(L, arg);
                    // NaN and infinity have float forms; a finite number beyond float's range has none.
                    if (engine::safe::finite(d) && !engine::safe::finiteFloat(d)) luaL_argerror(L, arg, "number out of range");
                    ++arg;
                    float f = static_cast<float>(d);
                    correctBytes(reinterpret_cast<char*>(&f), size, h.endian);
                    luaL_addlstring(&b, reinterpret_cast<char*>(&f), size);
                    break;
                }
                case 'd': {
                    double d = luaL_checknumber(L, arg++);
                    correctBytes(reinterpret_cast<char*>(&d), size, h.endian);
                    luaL_addlstring(&b, reinterpret_cast<char*>(&d), size);
                    break;
                }
                case 'c':
                case 's': {
                    size_t l = 0;
                    const char* s = luaL_checklstring(L, arg, &l);
                    // Both 'c0' and 's' arrive with size 0 and take the whole string; 'c3' with
                    // "abcd" keeps "abc", and with "ab" it raises.
                    if (size == 0) size = l;
                    luaL_argcheck(L, l >= size, arg, "string too short");
                    ++arg;
                    luaL_addlstring(&b, s, size);
                    if (opt == 's') {
                        luaL_addchar(&b, '\0');
                        // The terminator counts towards total, or later padding would be off by
                        // one.
                        ++size;
                    }
                    break;
                }
                default: controlOptions(L, opt, &fmt, &h);
            }
        }
        total += size;
    }
    luaL_pushresult(&b);
    return 1;
}

// Rebuilds the value from up to eight low bytes, the most significant first, whatever the byte
// order: big-endian 01 02 gives 1, then 0x102.
void pushInteger(lua_State* L, const char* buff, int endian, bool isSigned, size_t size) {
    uint64_t l = 0;
    size_t low = size < 8 ? size : 8;
    for (size_t k = 0; k < low; ++k) {
        size_t i = low - 1 - k;  // most significant of the low bytes first
        size_t at = endian == kLittle ? i : size - 1 - i;
        l = (l << 8) | static_cast<unsigned char>(buff[at]);
    }
    if (size > 8) {
        // The bytes above the eighth must only extend the value.
        unsigned char fill = (isSigned && (l >> 63)) ? 0xff : 0;
        for (size_t i = 8; i < size; ++i) {
            size_t at = endian == kLittle ? i : size - 1 - i;
            if (static_cast<unsigned char>(buff[at]) != fill)
                luaL_error(L, "%d-byte integer does not fit into a Lua integer", static_cast<int>(size));
        }
    } else if (isSigned && size > 0 && size < 8) {
        // Extends the sign of a short field: for 'b' the byte 0xfe meets a mask with bit 7 and up
        // set, and becomes -2. A size of 0, from 'i0', is kept out because the shift count would
        // wrap.
        uint64_t mask = ~uint64_t(0) << (size * 8 - 1);
        if (l & mask) l |= mask;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(l));
}

int unpack(lua_State* L) {
    const char* fmt = luaL_checkstring(L, 1);
    size_t ld = 0;
    const char* data = luaL_checklstring(L, 2, &ld);
    lua_Integer start = luaL_optinteger(L, 3, 1);
    luaL_argcheck(L, start >= 1, 3, "offset must be 1 or greater");
    luaL_argcheck(L, static_cast<lua_Unsigned>(start) <= ld + 1, 3, "offset past the end of the data");
    size_t pos = static_cast<size_t>(start) - 1;
    int n = 0;
    Header h;
    defaultOptions(&h);
    while (*fmt != '\0') {
        luaL_checkstack(L, kRaiseRoom + 1, "too many results");
        char opt = *fmt++;
        size_t size = optSize(L, opt, &fmt);
        pos += toAlign(pos, &h, opt, size);
        // pos is compared first, as ld - pos would wrap if the padding had gone past the end.
        luaL_argcheck(L, pos <= ld && size <= ld - pos, 2, "data string too short");
        if (isIntegerOption(opt)) {
            pushInteger(L, data + pos, h.endian, std::islower(static_cast<unsigned char>(opt)) != 0, size);
            ++n;
        } else {
            switch (opt) {
                case 'x': break;
                case 'f': {
                    float f;
                    std::memcpy(&f, data + pos, size);
                    correctBytes(reinterpret_cast<char*>(&f), sizeof(f), h.endian);
                    lua_pushnumber(L, f);
                    ++n;
                    break;
                }
                case 'd': {
                    double d;
                    std::memcpy(&d, data + pos, size);
                    correctBytes(reinterpret_cast<char*>(&d), sizeof(d), h.endian);
                    lua_pushnumber(L, d);
                    ++n;
                    break;
                }
                case 'c': {
                    if (size == 0) {
                        // With n at 0 the top of the stack is a call argument, not an unpacked
                        // value.
                        if (n == 0 || !lua_isinteger(L, -1)) luaL_error(L, "format 'c0' needs a previous size");
                        lua_Integer want = lua_tointeger(L, -1);
                        lua_pop(L, 1);
                        // The length is replaced by the string it measures, so it leaves the count
                        // of results too.
                        --n;
                        luaL_argcheck(L, want >= 0 && static_cast<lua_Unsigned>(want) <= ld - pos, 2, "data string too short");
                        size = static_cast<size_t>(want);
                    }
                    lua_pushlstring(L, data + pos, size);
                    ++n;
                    break;
                }
                case 's': {
                    const char* e = static_cast<const char*>(std::memchr(data + pos, '\0', ld - pos));
                    if (!e) luaL_error(L, "unfinished string in data");
                    size = static_cast<size_t>(e - (data + pos)) + 1;
                    lua_pushlstring(L, data + pos, size - 1);
                    ++n;
                    break;
                }
                default: controlOptions(L, opt, &fmt, &h);
            }
        }
        pos += size;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(pos) + 1);
    return n + 1;
}

// Adds up padding and widths as pack does, but without values: with a 4-byte int, "!4bi" is 1,
// then 3 bytes of padding, then 4, so 8, where "bi" gives 5.
int size(lua_State* L) {
    const char* fmt = luaL_checkstring(L, 1);
    Header h;
    defaultOptions(&h);
    size_t pos = 0;
    while (*fmt != '\0') {
        char opt = *fmt++;
        size_t sz = optSize(L, opt, &fmt);
        pos += toAlign(pos, &h, opt, sz);
        // This must come before the next test, which would hand 's' to controlOptions and report
        // an invalid letter.
        if (opt == 's' || (opt == 'c' && sz == 0)) luaL_argerror(L, 1, "options 'c0' - 's' have undefined sizes");
        if (!isIntegerOption(opt) && opt != 'x' && opt != 'f' && opt != 'd' && opt != 'c') controlOptions(L, opt, &fmt, &h);
        pos += sz;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(pos));
    return 1;
}

const luaL_Reg kFunctions[] = {{"pack", pack}, {"unpack", unpack}, {"size", size}, {nullptr, nullptr}};

}  // namespace

int StructModule::open(lua_State* L) {
    // luaL_newlib takes the table size from the array itself, so kFunctions must stay an array
    // rather than become a pointer.
    luaL_newlib(L, kFunctions);
    return 1;
}

}  // namespace luabind
