/*
 * Checks the Lua struct module, which packs values into bytes by a format string and unpacks them
 * again. SetUp loads the module and defines hex helpers, so expected bytes can be written as
 * readable text. Tables of cases drive most tests: a format or call is pasted into Lua source,
 * run, and compared with a result or part of an error message. The last test stresses the Lua
 * stack with very long result lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LuaTestFixture.h"

using luabind::LuaError;

class StructModuleTest : public LuaTestFixture {
protected:
    void SetUp() override {
        LuaTestFixture::SetUp();
        // The outer parentheses in hex and unhex drop gsub's second result, the replacement count.
        // Without them, unhex as the last argument of struct.unpack would also pass that count,
        // and it would be taken as the start position.
        run(R"(
            struct = require('struct')
            function hex(s) return (s:gsub('.', function(c) return string.format('%02x', c:byte()) end)) end
            function unhex(h) return (h:gsub('..', function(x) return string.char(tonumber(x, 16)) end)) end
        )");
    }
};

TEST_F(StructModuleTest, EachLetterPacksAndUnpacksItsBytes) {
    struct Case {
        const char* fmt;
        const char* values;  // Lua expression list
        const char* bytes;   // hex
    };
    // Among the less obvious rows, "!" aligns items to their size: in '!<bi' the int starts at
    // offset 4, after three zero bytes, while '!2' caps alignment at 2 and leaves one. An x adds a
    // zero byte without using a value. Byte order can change midway, as in '< b > h', and spaces
    // are ignored. For c0, pack writes the whole string.
    const Case cases[] = {
        {"b", "-1", "ff"},
        {"B", "255", "ff"},
        {"<h", "-2", "feff"},
        {">h", "-2", "fffe"},
        {"<H", "65535", "ffff"},
        {"<l", "1", "0100000000000000"},
        {">L", "258", "0000000000000102"},
        {"<i", "1", "01000000"},
        {">i2", "258", "0102"},
        {"<I3", "0x010203", "030201"},
        {">I3", "0x010203", "010203"},
        {"<i8", "-1", "ffffffffffffffff"},
        {"<L", "-1", "ffffffffffffffff"},
        {"<i16", "-2", "feffffffffffffffffffffffffffffff"},
        {">T", "5", "0000000000000005"},
        {"<f", "1.5", "0000c03f"},
        {">d", "1.0", "3ff0000000000000"},
        {"s", "'hi'", "686900"},
        {"c3", "'abc'", "616263"},
        {"c", "'z'", "7a"},
        {"<bxh", "1, 2", "01000200"},
        {"!<bi", "1, 2", "0100000002000000"},
        {"!2<bi", "1, 2", "010002000000"},
        {"< b > h", "1, 2", "010002"},
        {"<i4c0", "3, 'abc'", "03000000616263"},
    };
    for (const auto& c : cases) {
        std::string fmt = c.fmt;
        std::string code = "return hex(struct.pack('" + fmt + "', " + c.values + "))";
        st->doString("__r = function() " + code + " end", "=test");
        EXPECT_EQ(st->callGlobal<std::string>("__r"), c.bytes) << c.fmt;
        // Unpack returns the values followed by the next position, hence one more result than was
        // packed. For '<bxh' that is 1, 2 and 5, the last being the four bytes plus 1.
        std::string round = "local v = {struct.unpack('" + fmt + "', unhex('" + c.bytes + "'))} "
                            "local w = {" + c.values + "} "
                            "if #v ~= #w + 1 then return false end "
                            "for i = 1, #w do if v[i] ~= w[i] then return false end end "
                            "return v[#v] == #unhex('" + c.bytes + "') + 1";
        // For '<i4c0' the 3 is used up as the length, so 'abc' and the position come back and the
        // count of results would not match.
        if (fmt.find("c0") != std::string::npos) continue;  // unpacking c0 takes the length from the data
        EXPECT_TRUE(eval<bool>("(function() " + round + " end)()")) << "unpack " << c.fmt;
    }
}

// A float option packs every number that narrows to a finite float (3.4028235e38, the float
// maximum as printed, is FLT_MAX), NaN and the infinities as themselves, and refuses a finite
// number that would become infinity.
TEST_F(StructModuleTest, FloatPacksEveryNumberThatNarrowsToAFiniteFloat) {
    struct Case {
        const char* value;
        const char* bytes;  // hex of '<f', or the error
    };
    const Case cases[] = {
        {"3.4028235e38", "ffff7f7f"},
        {"-3.4028235e38", "ffff7fff"},
        {"0x1.fffffefffffffp+127", "ffff7f7f"},
        {"1/0", "0000807f"},
        {"0x1.ffffffp+127", "number out of range"},
        {"-3.4028236e38", "number out of range"},
    };
    for (const auto& c : cases) {
        const std::string code = std::string("hex(struct.pack('<f', ") + c.value + "))";
        // Assigning to __r runs the pack once and keeps its result for the eval below; the error
        // text decides which meaning the bytes column has.
        const std::string err = errorOf("__r = " + code);
        if (err == "no error")
            EXPECT_EQ(eval<std::string>("__r"), c.bytes) << c.value;
        else
            EXPECT_NE(err.find(c.bytes), std::string::npos) << c.value << " gave " << err;
    }
    EXPECT_TRUE(eval<bool>("struct.unpack('<f', struct.pack('<f', 3.4028235e38)) == 0x1.fffffep+127"));
}

TEST_F(StructModuleTest, UnpackStartsAtAPositionAndReturnsTheNext) {
    EXPECT_TRUE(eval<bool>("(function() local v, n = struct.unpack('<h', '\\1\\0\\2\\0', 3) return v == 2 and n == 5 end)()"));
    // The b reads 3, which c0 takes as its length instead of returning it; bytes 2 to 4 follow, so
    // the next position is 5.
    EXPECT_TRUE(eval<bool>("(function() local s, n = struct.unpack('b c0', '\\3abcdef') return s == 'abc' and n == 5 end)()"));
    // The zero at position 3 ends the string and is consumed, though not returned.
    EXPECT_TRUE(eval<bool>("(function() local s, n = struct.unpack('s', 'ab\\0cd') return s == 'ab' and n == 4 end)()"));
    // One past the end is still a valid start: position 4 in three bytes. Anything further is
    // refused, as the error cases below show.
    EXPECT_TRUE(eval<bool>("(function() local n = struct.unpack('', 'abc', 4) return n == 4 end)()"));
}

TEST_F(StructModuleTest, SizeOfFixedFormats) {
    struct Case {
        const char* fmt;
        int size;
    };
    // Sizes include alignment padding. 'bd' is 1 + 8 = 9, '!bd' puts 7 bytes before the double for
    // 16, and '!4bd' puts 3 for 12.
    const Case cases[] = {{"b", 1}, {"h", 2}, {"l", 8}, {"i", 4}, {"i3", 3}, {"f", 4}, {"d", 8},
                          {"c10", 10}, {"bd", 9}, {"!bd", 16}, {"!4bd", 12}, {"xx", 2}, {"<>", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(eval<int>("struct.size('" + std::string(c.fmt) + "')"), c.size) << c.fmt;
}

TEST_F(StructModuleTest, BadFormatsAndShortDataRaiseErrors) {
    struct Case {
        const char* code;
        const char* message;
    };
    // In the '<I16' row the final byte is the most significant of the sixteen, so a 1 there makes
    // the value far too large for 64 bits. In the '\9ab' row the length read is 9 with two bytes
    // left.
    const Case cases[] = {
        {"struct.size('s')", "options 'c0' - 's' have undefined sizes"},
        {"struct.size('c0')", "options 'c0' - 's' have undefined sizes"},
        {"struct.size('z')", "invalid format option 'z'"},
        {"struct.pack('q', 1)", "invalid format option 'q'"},
        {"struct.unpack('i', '\\1\\2')", "data string too short"},
        {"struct.unpack('c5', 'abc')", "data string too short"},
        {"struct.unpack('b', '')", "data string too short"},
        {"struct.unpack('s', 'abc')", "unfinished string in data"},
        {"struct.unpack('b', 'a', 0)", "offset must be 1 or greater"},
        {"struct.unpack('b', 'a', 5)", "offset past the end of the data"},
        {"struct.unpack('c0', 'abc')", "format 'c0' needs a previous size"},
        {"struct.unpack('b c0', '\\9ab')", "data string too short"},
        {"struct.unpack('<I16', '\\1' .. ('\\0'):rep(14) .. '\\1')", "16-byte integer does not fit into a Lua integer"},
        {"struct.pack('c5', 'ab')", "string too short"},
        {"struct.pack('i40', 1)", "integral size 40 is larger than limit of 32"},
        {"struct.pack('!3b', 1)", "alignment 3 is not a power of 2"},
        {"struct.pack('!0b', 1)", "alignment 0 is not a power of 2"},
        {"struct.pack('i', 'x')", "number expected"},
        {"struct.pack('d')", "number expected"},
        {"struct.pack('f', 1e300)", "number out of range"},
        {"struct.pack('<f', -3.5e38)", "number out of range"},
    };
    for (const auto& c : cases) {
        std::string msg = errorOf(c.code);
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.code << " gave " << msg;
    }
}

// Each step of unpack pushes a value; an error raised after many of them must still find
// the stack room to raise, and leave a state the collector walks cleanly.
TEST_F(StructModuleTest, UnpackRaisesCleanlyAfterManyValues) {
    struct Case {
        const char* tail;     // appended after `count` 'b' options
        const char* message;  // the error it raises
    };
    // The data holds exactly one byte per 'b', so the tail begins at the end of the data: 'i'
    // finds nothing to read and 's' finds no terminating zero.
    const Case tails[] = {
        {"z", "invalid format option 'z'"},
        {"i", "data string too short"},
        {"i40", "integral size 40 is larger than limit of 32"},
        {"!3", "alignment 3 is not a power of 2"},
        {"s", "unfinished string in data"},
    };
    // Every count up to a few stack growths, so each step where the stack is fullest is met.
    std::vector<int> counts;
    for (int c = 1; c <= 300; ++c) counts.push_back(c);
    counts.push_back(20000);
    for (int count : counts) {
        for (const auto& t : tails) {
            std::string code = "struct.unpack(('b'):rep(" + std::to_string(count) + ") .. '" + t.tail + "', ('\\1'):rep(" +
                               std::to_string(count) + "))";
            std::string msg = errorOf(code);
            EXPECT_NE(msg.find(t.message), std::string::npos) << count << " then " << t.tail << " gave " << msg;
        }
        // A full collection walks the stack, so damage left by the preceding errors would have a
        // chance to surface here.
        if (count % 50 == 0) run("collectgarbage('collect')");
    }
    // A result list past the interpreter's stack limit is refused, also cleanly (the error
    // handler itself then finds the stack full, so the message is the interpreter's own).
    std::string tooMany = errorOf("struct.unpack(('b'):rep(1100000), ('\\1'):rep(1100000))");
    EXPECT_NE(tooMany.find("stack overflow"), std::string::npos) << tooMany;
    run("collectgarbage('collect')");
    // After the overflow the same state must still return a large list: 50000 values and the next
    // position.
    EXPECT_TRUE(eval<bool>("select('#', struct.unpack(('b'):rep(50000), ('\\2'):rep(50000))) == 50001"));
}
