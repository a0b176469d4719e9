/*
 * Checks the Lua protobuf module against libprotobuf, using the compiled pbtest messages as the
 * reference. Each test starts with the schema of those messages already loaded from a serialized
 * descriptor set. Bytes then cross in both directions: libprotobuf writes and Lua decodes, or Lua
 * encodes and libprotobuf parses, so a mistake shared by the module's own encoder and decoder
 * would still show. Other tests cover refused input, nesting depth, reflection, and replacing or
 * clearing the schemas.
 */
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include <string>

#include "LuaTestFixture.h"
#include "pbtest.pb.h"

using luabind::LuaError;

namespace {
// Copies the descriptor compiled into the test program, so Lua and C++ work from the same schema.
// Only the file that declares Bag goes into the set; its imports would not come along.
std::string descriptorSet() {
    google::protobuf::FileDescriptorSet set;
    pbtest::Bag::descriptor()->file()->CopyTo(set.add_file());
    return set.SerializeAsString();
}
}  // namespace

class PbModuleTest : public LuaTestFixture {
protected:
    void SetUp() override {
        LuaTestFixture::SetUp();
        // The base SetUp must come first because it creates the state, and DESC must be set before
        // the snippet that loads it.
        setGlobal("DESC", descriptorSet());
        run("pb = require('pb') assert(pb.load(DESC))");
    }
    // Passes the length explicitly, since serialized messages can contain zero bytes that would
    // cut a C string short.
    void setGlobal(const char* name, const std::string& bytes) {
        lua_pushlstring(st->L(), bytes.data(), bytes.size());
        lua_setglobal(st->L(), name);
    }
};

TEST_F(PbModuleTest, DecodesBytesEncodedByLibprotobuf) {
    pbtest::Bag bag;
    bag.set_i32(-5);
    bag.set_i64(INT64_MIN);
    bag.set_u32(4000000000u);
    // Lua integers are signed 64-bit, so this value is expected back as -1, the same bits. The u32
    // value 4000000000 fits and stays positive.
    bag.set_u64(UINT64_MAX);
    bag.set_s32(-7);
    bag.set_f64(1234567890123ull);
    bag.set_flag(true);
    bag.set_ratio(0.5f);
    bag.set_precise(2.25);
    bag.set_text("héros");
    // The length argument is needed: the literal begins with a zero byte and would otherwise give
    // an empty string.
    bag.set_blob(std::string("\0\1\2", 3));
    bag.mutable_main()->set_id(1);
    bag.mutable_main()->set_color(pbtest::BLUE);
    bag.add_items()->set_id(2);
    bag.add_items()->set_id(3);
    bag.add_numbers(10);
    bag.add_numbers(-20);
    (*bag.mutable_counts())["gold"] = 100;
    bag.set_digit(4);
    setGlobal("BYTES", bag.SerializeAsString());
    // Covers unset fields as well as set ones. The bag never sets level, yet 7 is expected; an
    // unset name reads as '' and an unset color as 'GREEN', while word and inner stay nil. Enum
    // values arrive as names. The fractions 0.5 and 2.25 are exact in binary, so == is enough.
    run(R"(
        local t = assert(pb.decode('pbtest.Bag', BYTES))
        checks = {
            t.i32 == -5, t.i64 == math.mininteger, t.u32 == 4000000000, t.u64 == -1, t.s32 == -7,
            t.f64 == 1234567890123, t.flag == true, t.ratio == 0.5, t.precise == 2.25,
            t.text == 'héros', t.blob == '\0\1\2',
            t.main.id == 1, t.main.color == 'BLUE', t.main.name == '',
            #t.items == 2, t.items[1].id == 2, t.items[2].id == 3, t.items[1].color == 'GREEN',
            #t.numbers == 2, t.numbers[2] == -20, t.counts.gold == 100,
            t.level == 7, t.digit == 4, t.word == nil, t.inner == nil,
        }
    )");
    int n = eval<int>("#checks");
    // Each entry is a comparison, hence true or false but not nil, so # counts them all. Update 25
    // when a check is added.
    EXPECT_EQ(n, 25);
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(eval<bool>("checks[" + std::to_string(i) + "]")) << "check " << i;
}

TEST_F(PbModuleTest, EncodesBytesThatLibprotobufReads) {
    // Also covers the looser input the encoder takes: a type name with a leading dot, an enum
    // given as number or name, and a key the message lacks, which is skipped.
    st->doString(R"(
        function encoded()
            return pb.encode('.pbtest.Bag', {
                i32 = 3, i64 = math.maxinteger, u64 = -1, flag = false, text = 'x', blob = '\0z',
                main = { id = 9, color = 3 }, items = { { id = 1, name = 'a' }, { id = 2, color = 'RED' } },
                numbers = { 1, 2, 3 }, counts = { a = 1, b = 2 }, word = 'hi', inner = { note = 'n' },
                unknown_key = 'ignored',
            })
        end
    )");
    std::string bytes = st->callGlobal<std::string>("encoded");
    pbtest::Bag bag;
    ASSERT_TRUE(bag.ParseFromString(bytes));
    EXPECT_EQ(bag.i32(), 3);
    EXPECT_EQ(bag.i64(), INT64_MAX);
    EXPECT_EQ(bag.u64(), UINT64_MAX);
    // A field given as false must still be written, so presence is checked apart from the value;
    // u32, left out of the table, must stay absent.
    EXPECT_TRUE(bag.has_flag());
    EXPECT_FALSE(bag.flag());
    EXPECT_EQ(bag.blob(), std::string("\0z", 2));
    EXPECT_EQ(bag.main().id(), 9);
    EXPECT_EQ(bag.main().color(), pbtest::BLUE);
    ASSERT_EQ(bag.items_size(), 2);
    EXPECT_EQ(bag.items(0).name(), "a");
    EXPECT_EQ(bag.items(1).color(), pbtest::RED);
    ASSERT_EQ(bag.numbers_size(), 3);
    EXPECT_EQ(bag.numbers(2), 3);
    EXPECT_EQ(bag.counts().at("b"), 2);
    EXPECT_EQ(bag.word(), "hi");
    EXPECT_EQ(bag.inner().note(), "n");
    EXPECT_FALSE(bag.has_u32());
}

TEST_F(PbModuleTest, DecodeOfEncodeGivesTheTableBack) {
    EXPECT_TRUE(eval<bool>(R"((function()
        local t = pb.decode('pbtest.Item', pb.encode('pbtest.Item', { id = 5, name = 'sword', color = 'RED' }))
        return t.id == 5 and t.name == 'sword' and t.color == 'RED'
    end)())"));
}

TEST_F(PbModuleTest, DamagedBytesAndMissingRequiredFieldsGiveNilAndAMessage) {
    pbtest::Item partial;
    partial.set_name("no id");
    // The partial variant skips the check for required fields, which lets the test produce a
    // message without its id.
    setGlobal("PARTIAL", partial.SerializePartialAsString());
    struct Case {
        const char* bytes;
        const char* message;
    };
    // The first column is a Lua expression: a string literal or the global PARTIAL. In the first
    // row each byte has its continuation bit set, so the tag never ends. In the second, 10 is 1 *
    // 8 + 2, field 1 with a length prefix, and the length 99 runs past the end.
    const Case cases[] = {
        {"'\\255\\255\\255'", "pb.decode pbtest.Item: damaged bytes"},
        {"'\\10\\99'", "pb.decode pbtest.Item: damaged bytes"},
        {"PARTIAL", "pb.decode pbtest.Item: missing required fields: id"},
    };
    for (const auto& c : cases) {
        std::string code = std::string("(function() local t, e = pb.decode('pbtest.Item', ") + c.bytes +
                           ") return t == nil and e == '" + c.message + "' end)()";
        EXPECT_TRUE(eval<bool>(code)) << c.bytes;
    }
}

TEST_F(PbModuleTest, BadValuesAndUnknownTypesRaiseErrors) {
    struct Case {
        const char* code;
        const char* message;
    };
    // Unlike damaged bytes, which give nil and a message, these raise. 2^40 is a whole number but
    // exceeds the int32 maximum of 2147483647.
    const Case cases[] = {
        {"pb.encode('pbtest.Bag', { i32 = 'x' })", "field 'pbtest.Bag.i32': int32 expected, got string"},
        {"pb.encode('pbtest.Bag', { i32 = 2^40 })", "int32 expected"},
        {"pb.encode('pbtest.Bag', { u32 = -1 })", "uint32 expected"},
        {"pb.encode('pbtest.Bag', { ratio = 1e300 })", "field 'pbtest.Bag.ratio': float in range expected, got number"},
        {"pb.encode('pbtest.Bag', { flag = 1 })", "boolean expected"},
        {"pb.encode('pbtest.Bag', { items = 3 })", "table expected"},
        {"pb.encode('pbtest.Bag', { main = { id = 1, color = 'PINK' } })", "no value 'PINK' in pbtest.Color"},
        {"pb.encode('pbtest.Bag', { main = { id = 1, color = 9 } })", "no value 9 in pbtest.Color"},
        {"pb.encode('pbtest.Item', { name = 'x' })", "missing required fields: id"},
        {"pb.encode('pbtest.Nope', {})", "unknown message type 'pbtest.Nope'"},
        {"pb.decode('pbtest.Nope', '')", "unknown message type 'pbtest.Nope'"},
        {"pb.encode('pbtest.Bag', 5)", "pb.encode expects (type name, table)"},
    };
    for (const auto& c : cases) {
        std::string msg = errorOf(c.code);
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.code << " gave " << msg;
    }
}

// A float field takes every number that narrows to a finite float: the float maximum as
// printed (3.4028235e38) is FLT_MAX; half a float step past FLT_MAX is out of range.
TEST_F(PbModuleTest, FloatFieldTakesEveryNumberThatNarrowsToAFiniteFloat) {
    // The third literal is the last double below the halfway point, so it still rounds down to
    // FLT_MAX. math.abs lets one comparison serve both signs.
    for (const char* v : {"3.4028235e38", "-3.4028235e38", "0x1.fffffefffffffp+127"}) {
        const std::string code = std::string("math.abs(pb.decode('pbtest.Bag', pb.encode('pbtest.Bag', { ratio = ") + v +
                                 " })).ratio) == 0x1.fffffep+127";
        EXPECT_TRUE(eval<bool>(code)) << v;
    }
    // The first is exactly halfway, and ties go to the even neighbour, which here is 2^128,
    // infinity as a float.
    for (const char* v : {"0x1.ffffffp+127", "-3.4028236e38"}) {
        const std::string msg = errorOf(std::string("pb.encode('pbtest.Bag', { ratio = ") + v + " })");
        EXPECT_NE(msg.find("field 'pbtest.Bag.ratio': float in range expected, got number"), std::string::npos)
            << v << " gave " << msg;
    }
}

TEST_F(PbModuleTest, DeepOrCyclicTablesAreRefused) {
    // A table that is its own child would nest forever; the depth limit is what ends the walk.
    std::string msg = errorOf("local t = {} t.child = t pb.encode('pbtest.Node', t)");
    EXPECT_NE(msg.find("deeper than 100"), std::string::npos) << msg;
    // Fifty wrappers around the innermost table stay under the limit, and its value must survive
    // the trip.
    EXPECT_TRUE(eval<bool>(R"((function()
        local t = { value = 1 }
        for i = 1, 50 do t = { child = t } end
        local d = pb.decode('pbtest.Node', pb.encode('pbtest.Node', t))
        for i = 1, 50 do d = d.child end
        return d.value == 1
    end)())"));
}

TEST_F(PbModuleTest, ReflectionDescribesTypesFieldsAndEnums) {
    EXPECT_TRUE(eval<bool>("(function() local n, k = pb.type('pbtest.Bag') return n == 'pbtest.Bag' and k == 'message' end)()"));
    EXPECT_TRUE(eval<bool>("(function() local n, k = pb.type('.pbtest.Color') return n == 'pbtest.Color' and k == 'enum' end)()"));
    // The map field counts has a generated entry message, reported as 'map' rather than 'message'.
    EXPECT_TRUE(eval<bool>("(function() local n, k = pb.type('pbtest.Bag.CountsEntry') return k == 'map' end)()"));
    EXPECT_TRUE(eval<bool>("pb.type('pbtest.Nope') == nil"));
    EXPECT_TRUE(eval<bool>(R"((function()
        local seen = {}
        for _, n in ipairs(pb.types()) do seen[n] = true end
        return seen['pbtest.Color'] and seen['pbtest.Item'] and seen['pbtest.Bag'] and seen['pbtest.Bag.Inner']
            and seen['pbtest.Node']
    end)())"));
    EXPECT_TRUE(eval<bool>(R"((function()
        local name, number, type, default, label = pb.field('pbtest.Item', 'color')
        return name == 'color' and number == 3 and type == 'pbtest.Color' and default == 'GREEN' and label == 'optional'
    end)())"));
    EXPECT_TRUE(eval<bool>(R"((function()
        local name, number, type, default, label = pb.field('pbtest.Bag', 13)
        return name == 'items' and type == 'pbtest.Item' and default == nil and label == 'repeated'
    end)())"));
    // select(5, ...) picks the label, the fifth result, and the comparison keeps just that one
    // value.
    EXPECT_TRUE(eval<bool>("select(5, pb.field('pbtest.Item', 'id')) == 'required' and pb.field('pbtest.Item', 'nope') == nil"));
    EXPECT_EQ(eval<std::string>(R"((function()
        local names = {}
        for name, number in pb.fields('pbtest.Item') do names[#names + 1] = name .. number end
        return table.concat(names, ',')
    end)())"),
              "id1,name2,color3");
    EXPECT_TRUE(eval<bool>("pb.enum('pbtest.Color', 'BLUE') == 3 and pb.enum('pbtest.Color', 1) == 'RED'"));
    EXPECT_TRUE(eval<bool>("pb.enum('pbtest.Color', 'PINK') == nil and pb.enum('pbtest.Nope', 1) == nil"));
}

TEST_F(PbModuleTest, LoadAndClearManageTheSchemas) {
    EXPECT_TRUE(eval<bool>("(function() local ok, e = pb.load('\\255garbage') return ok == false and e ~= nil end)()"));
    EXPECT_TRUE(eval<bool>("pb.type('pbtest.Bag') ~= nil")) << "a failed load keeps the schemas";
    google::protobuf::FileDescriptorSet broken;
    auto* f = broken.add_file();
    f->set_name("broken.proto");
    // No file of this name is in the set, so the load must fail, name it in the message and keep
    // the earlier schemas.
    f->add_dependency("missing.proto");
    setGlobal("BROKEN", broken.SerializeAsString());
    EXPECT_TRUE(eval<bool>("(function() local ok, e = pb.load(BROKEN) return ok == false and e:find('missing.proto') ~= nil end)()"));
    EXPECT_TRUE(eval<bool>("pb.type('pbtest.Bag') ~= nil"));
    EXPECT_TRUE(eval<bool>("pb.load(DESC)")) << "loading the same file again replaces it";
    run("pb.clear()");
    EXPECT_TRUE(eval<bool>("pb.type('pbtest.Bag') == nil and #pb.types() == 0"));
    EXPECT_NE(errorOf("pb.encode('pbtest.Item', { id = 1 })").find("unknown message type"), std::string::npos);
}
