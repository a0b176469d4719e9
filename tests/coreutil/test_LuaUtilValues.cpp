// LuaUtil's values from Lua: colour texts, random ranges, the property probe, file
// operations held to the data folder, number texts to bytes and traced packet texts.
#include <filesystem>
#include <fstream>

#include "UtilFixture.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "net/MsgPacket.h"
#include "script/LuaUtil.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Calls LuaUtil's value helpers from script and compares the returned numbers, texts and bytes, or
// the files left on disk. Each test gets its own temporary folder, set as the persistent data path
// and known to Lua as "data". File calls are held to that folder, so the file test builds its
// paths from it and then tries to leave it. The byte parser is checked by itself first, then
// through the packet texts that end in the same kind of hex digits.
class LuaUtilValuesTest : public UtilFixture {
protected:
    void SetUp() override {
        UtilFixture::SetUp();
        // Symbolic links in the temporary path are resolved first, so the folder is known by its
        // real location.
        dataDir = fs::canonical(temp.path());
        engine::Application::setPersistentDataPath(dataDir.string());
        run("data = '" + dataDir.string() + "'");
    }
    std::string str(const std::string& expr) { return eval<std::string>(expr); }
    // Binary mode keeps byte-order marks and line ends as they are on disk.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    testsupport::TempDir temp{"luautil-data"};
    fs::path dataDir;
};

TEST_F(LuaUtilValuesTest, ColourTextsBothWays) {
    // The number is packed as alpha, red, green, blue from the top byte down. Half alpha is 127.5,
    // cut to 127, and 127 * 2^24 is 2130706432.
    const std::pair<const char*, const char*> packed[] = {
        {"{r=1,g=1,b=1,a=1}", "4294967295"}, {"{r=1,g=0,b=0,a=1}", "4294901760"}, {"{r=0,g=0,b=0,a=0.5}", "2130706432"}};
    for (auto& [color, text] : packed) EXPECT_EQ(str("LuaUtil.transColorStr(" + std::string(color) + ")"), text);
    // 16711680 is 0x00FF0000: full red, and alpha 0 because the top byte is empty.
    run("c = LuaUtil.transColor('16711680')");
    EXPECT_FLOAT_EQ(eval<float>("c.r"), 1);
    EXPECT_FLOAT_EQ(eval<float>("c.g + c.b + c.a"), 0);
    run("w = LuaUtil.transColor('4294967295')");
    EXPECT_FLOAT_EQ(eval<float>("w.r + w.g + w.b + w.a"), 4);
    EXPECT_NE(errorOf("LuaUtil.transColor('red')"), "no error");
    // One more than the largest 32-bit value raises and does not wrap to 0.
    EXPECT_NE(errorOf("LuaUtil.transColor('4294967296')"), "no error");

    run("h = LuaUtil.colorHx16toRGB('FF8000')");
    EXPECT_FLOAT_EQ(eval<float>("h.g"), 128.0f / 255);
    // Red 1, blue 0 and alpha 1 add up to 2, so six digits without an alpha part give an opaque
    // colour.
    EXPECT_FLOAT_EQ(eval<float>("h.r + h.b + h.a"), 2);
    EXPECT_TRUE(eval<bool>("LuaUtil.colorHx16toRGB('ff800012').g == h.g"));
    // A leading "#", a wrong length, a digit that isn't hex, or no text at all gives opaque white
    // instead of an error.
    for (const char* white : {"'#FF8000'", "nil", "''", "'FF80'", "'FF80G0'"})
        EXPECT_TRUE(eval<bool>("(function(c) return c.r + c.g + c.b + c.a == 4 end)(LuaUtil.colorHx16toRGB(" +
                               std::string(white) + "))"))
            << white;
}

TEST_F(LuaUtilValuesTest, RandomRangesReseedTheSharedGenerator) {
    run("a1 = LuaUtil.randomIntRange(0, 1000, 77, true) b1 = LuaUtil.randomFloatRange(0, 1, 0, false)");
    run("a2 = LuaUtil.randomIntRange(0, 1000, 77, true) b2 = LuaUtil.randomFloatRange(0, 1, 0, false)");
    // The seed 77 fixes the first draw, and the float draw follows from the same generator without
    // reseeding, so the second pair repeats too.
    EXPECT_TRUE(eval<bool>("a1 == a2 and b1 == b2"));
    EXPECT_TRUE(eval<bool>("LuaUtil.randomIntRange(5, 5, 0, false) == 5"));
    run("lo, hi = 1, 0 for i = 1, 200 do local v = LuaUtil.randomFloatRange(2, 3, 0, false) "
        "lo = math.min(lo + 2, v) - 2 hi = math.max(hi, v) end");
    EXPECT_TRUE(eval<bool>("hi <= 3"));
    // The triangle peaks at its mode: far more draws fall near 0 than near 10.
    run("near0, near10, out = 0, 0, 0 for i = 1, 4000 do local v = LuaUtil.randomTriangle(0, 10, 0) "
        "if v < 0 or v > 10 then out = out + 1 end if v < 2 then near0 = near0 + 1 elseif v > 8 then near10 = near10 + 1 end end");
    EXPECT_EQ(eval<int>("out"), 0);
    // With the mode at 0, about 36% of draws fall below 2 and 4% above 8, a ratio of 9, so a
    // factor of 5 leaves room for chance.
    EXPECT_GT(eval<int>("near0"), 5 * eval<int>("near10"));
    run("mid, edge = 0, 0 for i = 1, 4000 do local v = LuaUtil.randomTriangle(0, 10) "
        "if v > 4 and v < 6 then mid = mid + 1 elseif v < 1 then edge = edge + 1 end end");
    // Without a mode the peak is the midpoint 5: about 36% of draws fall between 4 and 6 but only
    // 2% below 1.
    EXPECT_GT(eval<int>("mid"), 3 * eval<int>("edge"));
}

TEST_F(LuaUtilValuesTest, ContainPropertyAsksTheBoundClass) {
    run("o = SceneObject('probe')");
    EXPECT_TRUE(eval<bool>("LuaUtil.containProperty(o, 'layer')"));
    EXPECT_TRUE(eval<bool>("LuaUtil.containProperty(o.transform, 'localPosition')"));
    // A bound method is not a property, so it isn't reported.
    EXPECT_FALSE(eval<bool>("LuaUtil.containProperty(o, 'setActive')"));
    EXPECT_FALSE(eval<bool>("LuaUtil.containProperty(o, '')"));
    EXPECT_FALSE(eval<bool>("LuaUtil.containProperty(nil, 'layer')"));
    // The table has the field, but it isn't an object of a bound class.
    EXPECT_FALSE(eval<bool>("LuaUtil.containProperty({layer = 1}, 'layer')"));
    run("SceneObject.destroyImmediate(o)");
    EXPECT_FALSE(eval<bool>("LuaUtil.containProperty(o, 'layer')"));
}

TEST_F(LuaUtilValuesTest, FilesStayInTheDataFolder) {
    run("LuaUtil.saveFileToLocale(data .. '/a/t.txt', 'héros', true)");
    // The missing folder "a" is created, and the text is written as UTF-8 after a byte-order mark.
    EXPECT_EQ(read(dataDir / "a/t.txt"), "\xEF\xBB\xBFh\xC3\xA9ros");
    // With true an existing file is kept, so the next read still finds the old text, with the mark
    // removed; false replaces it.
    run("LuaUtil.saveFileToLocale(data .. '/a/t.txt', 'new', true)");
    EXPECT_EQ(str("LuaUtil.readLocalFile(data .. '/a/t.txt')"), "héros");
    run("LuaUtil.saveFileToLocale(data .. '/a/t.txt', 'new', false)");
    EXPECT_EQ(str("LuaUtil.readLocalFile(data .. '/a/t.txt')"), "new");
    run("LuaUtil.saveFileToLocale(data .. '/a/l.txt', {'x', 'y'})");
    // Each list item is followed by a line break, the last one included.
    EXPECT_EQ(read(dataDir / "a/l.txt"), "\xEF\xBB\xBFx\ny\n");
    run("LuaUtil.saveFileToLocale(data .. '/a/b.bin', '\\0\\1')");
    // Without the third argument a string is written byte for byte with no mark; the length is
    // given because the data starts with a zero byte.
    EXPECT_EQ(read(dataDir / "a/b.bin"), std::string("\0\1", 2));
    // The last part of the path is taken as a file name, so only "d/e" is created.
    run("LuaUtil.createDirectory(data .. '/d/e/f.txt')");
    EXPECT_TRUE(fs::is_directory(dataDir / "d/e"));
    run("LuaUtil.deleteFile(data .. '/a/b.bin') LuaUtil.deleteFile(data .. '/a/none')");
    EXPECT_FALSE(fs::exists(dataDir / "a/b.bin"));
    EXPECT_TRUE(eval<bool>("LuaUtil.readLocalFile(data .. '/a/none') == nil"));
    // A UTF-16 file with its byte-order mark reads as UTF-8.
    std::ofstream(dataDir / "u16.txt", std::ios::binary) << std::string("\xFF\xFEh\0i\0", 6);
    EXPECT_EQ(str("LuaUtil.readLocalFile(data .. '/u16.txt')"), "hi");

    // Outside the folder: a save logs and writes nothing, the others raise.
    run("LuaUtil.saveFileToLocale(data .. '/../escape.txt', 'x', false)");
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "escape.txt"));
    // The link lies inside the folder but leads out of it, so a path check on the text alone would
    // accept what lies behind it.
    fs::create_symlink("/tmp", dataDir / "out");
    run("LuaUtil.saveFileToLocale(data .. '/out/escape2.txt', 'x', false)");
    EXPECT_FALSE(fs::exists("/tmp/escape2.txt"));
    for (const char* call : {"LuaUtil.readLocalFile('/etc/passwd')", "LuaUtil.deleteFile(data .. '/out/x')",
                             "LuaUtil.createDirectory('/tmp/x/y')"})
        EXPECT_NE(errorOf(call).find("path refused"), std::string::npos) << call;
}

TEST_F(LuaUtilValuesTest, NumberTextsToBytes) {
    // Commas, dashes, blanks and line breaks all separate numbers.
    EXPECT_EQ(str("LuaUtil.toBytes('0A,1B-2c 3d', 16)"), "\x0A\x1B\x2C\x3D");
    EXPECT_EQ(str("LuaUtil.toBytes('0x0A\\r\\n0XfF', 16)"), "\x0A\xFF");
    // Empty places between separators are skipped and don't count as 0.
    EXPECT_EQ(str("LuaUtil.toBytes('1,,2', 10)"), "\x01\x02");
    EXPECT_EQ(str("LuaUtil.toBytes('101 11', 2)"), "\x05\x03");
    EXPECT_EQ(str("LuaUtil.toBytes(' ,- ', 10)"), "");
    EXPECT_TRUE(eval<bool>("LuaUtil.toBytes(nil, 10) == nil"));
    // Octal 377 is 255, the largest value that fits a byte.
    EXPECT_EQ(str("LuaUtil.toBytes('377 10', 8)"), "\xFF\x08");
    // The position in a message counts tokens from 1, not characters: '300' in '1,300' is at
    // position 2.
    struct Case {
        const char* code;
        const char* message;
    } errors[] = {
        {"LuaUtil.toBytes('1,300', 10)",
         "Value was either too large or too small for an unsigned byte. Token: '300' at position 2."},
        {"LuaUtil.toBytes('1 2', 2)", "Could not find any recognizable digits. Token: '2' at position 2."},
        {"LuaUtil.toBytes('1z', 16)", "Additional non-parsable characters are at the end of the string. Token: '1z' at position 1."},
        {"LuaUtil.toBytes('1', 3)", "Invalid Base. Token: '1' at position 1."},
    };
    for (auto& c : errors) EXPECT_NE(errorOf(c.code).find(c.message), std::string::npos) << errorOf(c.code);
}

TEST_F(LuaUtilValuesTest, TracedPacketTextsBecomePackets) {
    // The first 24 characters are a header that is skipped; only the hex digits after it become
    // the body.
    const std::string head(24, '0');
    struct Case {
        int32_t id;
        std::string text;
        int bodyBytes;  // -1: no packet
    } cases[] = {
        {50000001, head + "AB", 1}, {50000001, head, -1},  {50000001, head + "A", -1},
        {1001, head + std::string(16, '1'), -1},            {1001, head + std::string(18, '1'), 9},
        {1001, "", -1},
    };
    for (auto& c : cases) {
        auto p = LuaUtil::parseMsgString(c.id, c.text);
        // A missing packet is mapped to -1, so it can't be confused with an empty body.
        EXPECT_EQ(p ? static_cast<int>(p->data.size()) : -1, c.bodyBytes) << c.id << " " << c.text.size();
    }
    run("p = LuaUtil.parseMsgString(50000001, '" + head + "ab')");
    EXPECT_EQ(str("p.data"), "\xAB");
    // The id argument decides how the text is treated but isn't stored in the packet.
    EXPECT_EQ(eval<int>("p.id"), 0);
    EXPECT_NE(errorOf("LuaUtil.parseMsgString(50000001, '" + head + "zz')").find("Token: 'zz'"), std::string::npos);
}

}  // namespace
