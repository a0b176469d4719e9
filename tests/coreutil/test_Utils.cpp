// The native text filters and file operations: key-value parsing, digit filters, savers
// that replace a file only once the new content is whole, reads, moves and size texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Utils.h"
#include "engine/Debug.h"
#include "support/FileSizeLimit.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own and collects what the code logs. The process id and test
// name in the folder name keep parallel runs apart.
class UtilsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("utils_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder with the same name, and its files would
        // upset the directory counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) { log.push_back({t, s}); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be cleared before the object goes
        // away.
        engine::Debug::setSink(nullptr);
        fs::remove_all(dir);
    }
    // Reads raw bytes, so the byte order mark and line ends stay visible. A file that cannot be
    // opened reads as an empty string.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The temporary stream is closed at the end of the statement, so the bytes are written out
    // before the next call looks at the file.
    static void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    std::string path(const std::string& rel) const { return (dir / rel).string(); }
    // Matches the start only, because the messages checked here end with a reason that can differ
    // between systems.
    bool logged(engine::LogType type, const std::string& start) const {
        for (auto& [t, s] : log)
            if (t == type && s.rfind(start, 0) == 0) return true;
        return false;
    }

    fs::path dir;
    std::vector<std::pair<engine::LogType, std::string>> log;
};

TEST(UtilsTextTest, GetDicKeepsFirstKeyAndDropsPiecesWithoutSeparator) {
    using Dic = std::map<std::string, std::string>;
    struct Case {
        std::optional<std::string> text;
        bool trim;
        Dic expected;
    };
    // In "x=1=2" only the second part is kept, so x is 1, and "y=" yields an empty value, unlike a
    // piece without any separator. With trim on, outer spaces and '\r' disappear, but spaces
    // around '=' and before ';' stay, as does the '\n' that starts the second key.
    const Case cases[] = {
        {"a=1;b=2;a=3;c", false, {{"a", "1"}, {"b", "2"}}},
        {std::nullopt, false, {}},
        {"", false, {}},
        {";;x=1=2;y=;", false, {{"x", "1"}, {"y", ""}}},
        {"  k = v ;\r\nm=n\r ", true, {{"k ", " v "}, {"\nm", "n"}}},
        {"  k=v  ", false, {{"  k", "v  "}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::getDic(c.text, ';', '=', c.trim), c.expected) << c.text.value_or("null");
}

TEST(UtilsTextTest, DigitFiltersWorkOnUnicodeDecimalDigits) {
    EXPECT_EQ(Utils::RemoveNumber("hero12_v3"), "hero_v");
    // The filters are complements: digits from separate runs are joined, 12 and 3 giving "123".
    EXPECT_EQ(Utils::RemoveNotNumber("hero12_v3"), "123");
    // A full-width digit is a decimal digit too; CJK numerals are not.
    EXPECT_EQ(Utils::RemoveNumber("第\xEF\xBC\x91章三"), "第章三");
    // The digit is kept as its original three UTF-8 bytes and is not turned into an ASCII 1.
    EXPECT_EQ(Utils::RemoveNotNumber("第\xEF\xBC\x91章三"), "\xEF\xBC\x91");
    EXPECT_EQ(Utils::RemoveNumber(""), "");
    EXPECT_EQ(Utils::RemoveNotNumber("none"), "");
}

TEST(UtilsTextTest, SizeInMebibytesWithTwoDecimals) {
    // The size is divided by 1048576. 131072 is exactly 0.125 and must give 0.13, so a half rounds
    // up; formatting that rounds halves to even would print 0.12. 1048575 is one byte short yet
    // rounds to 1.00.
    const std::pair<int64_t, const char*> cases[] = {
        {1572864, "1.50"}, {0, "0.00"}, {10485760, "10.00"}, {131072, "0.13"}, {1048575, "1.00"}, {5000, "0.00"}};
    for (auto& [size, text] : cases) EXPECT_EQ(Utils::toSizeM(size), text) << size;
}

TEST_F(UtilsFileTest, TextSaveWritesBomAndHonoursCheckCreate) {
    // Neither folder exists yet, so the save has to create both levels.
    const std::string p = path("sub/deeper/a.txt");
    EXPECT_TRUE(Utils::saveFileToLocale(p, std::optional<std::string>("héros"), true));
    // The first three bytes are the UTF-8 byte order mark. The hex escapes end properly because
    // 'h' and 'r' are not hex digits; a text starting with a to f would be swallowed by the
    // escape.
    EXPECT_EQ(read(p), "\xEF\xBB\xBFh\xC3\xA9ros");
    Utils::saveFileToLocale(p, std::optional<std::string>("new"), true);
    EXPECT_EQ(read(p), "\xEF\xBB\xBFh\xC3\xA9ros") << "checkCreate keeps the existing file";
    Utils::saveFileToLocale(p, std::optional<std::string>("new"), false);
    EXPECT_EQ(read(p), "\xEF\xBB\xBFnew");
    // A missing text is not the same as an empty one: the call reports false and leaves the file
    // alone.
    EXPECT_FALSE(Utils::saveFileToLocale(p, std::optional<std::string>(), false));
    EXPECT_EQ(read(p), "\xEF\xBB\xBFnew") << "a null text writes nothing";
    // Reading strips the mark that saving added, so a saved text comes back unchanged.
    EXPECT_EQ(Utils::ReadLocalFile(p), "new");
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub/deeper"), fs::directory_iterator()), 1);
}

TEST_F(UtilsFileTest, BytesAndLinesForms) {
    const std::string p = path("b/c.bin");
    const std::vector<uint8_t> bytes{0xEF, 0x00, 0x41};
    EXPECT_TRUE(Utils::saveFileToLocale(p, &bytes));
    // The length is given because the data holds a zero byte, which would end a plain C string
    // after one byte. The bytes form adds no byte order mark.
    EXPECT_EQ(read(p), std::string("\xEF\x00\x41", 3));
    // The cast selects the bytes overload; a bare nullptr would fit the lines overload just as
    // well.
    EXPECT_FALSE(Utils::saveFileToLocale(p, static_cast<const std::vector<uint8_t>*>(nullptr)));
    EXPECT_EQ(read(p).size(), 3u);
    const std::vector<std::string> lines{"one", "", "two"};
    EXPECT_TRUE(Utils::saveFileToLocale(p, &lines));
    // Each line gets a '\n', the last one included, and the empty line in the middle is kept.
    EXPECT_EQ(read(p), "\xEF\xBB\xBFone\n\ntwo\n");
    EXPECT_EQ(Utils::ReadLocalFile(p), "one\n\ntwo\n");
}

TEST_F(UtilsFileTest, FailedWriteKeepsTheOldFile) {
    const std::string p = path("keep.txt");
    write(p, "old");
    // Files may not grow past 8 bytes: the new content cannot be written whole.
    bool ok = true;
    {
        // The limit lives in its own block so that it is lifted before the checks, which may
        // themselves write output.
        testsupport::FileSizeLimit limit(8);
        // The text needs 24 bytes, 21 characters and the 3-byte mark, against the 8 allowed.
        ok = Utils::saveFileToLocale(p, std::optional<std::string>("a much longer content"), false);
    }
    EXPECT_FALSE(ok);
    // The old content survives because the new one is written to a temporary file first and
    // replaces the target only when whole.
    EXPECT_EQ(read(p), "old");
    EXPECT_TRUE(logged(engine::LogType::Warning, "saveToFile error:" + p + " , "));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "the temporary file is removed";

    // A folder that cannot be made (a file stands in its place) fails the bytes form.
    write(path("plain"), "x");
    const std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(Utils::saveFileToLocale(path("plain/x.bin"), &bytes));
    EXPECT_TRUE(logged(engine::LogType::Warning, "saveFileToLocale error:" + path("plain/x.bin") + " , "));
}

TEST_F(UtilsFileTest, DeleteReadCreateAndMove) {
    const std::string a = path("a.txt");
    write(a, "A");
    Utils::deleteFile(a);
    EXPECT_FALSE(fs::exists(a));
    // Deleting a file that is already gone is silent: it neither throws nor logs.
    Utils::deleteFile(a);
    EXPECT_TRUE(log.empty());
    // A missing file gives no value, which a caller can tell apart from an empty file.
    EXPECT_EQ(Utils::ReadLocalFile(a), std::nullopt);

    // The argument is the path of a file to come; only the folders above it are made.
    Utils::createDirectory(path("x/y/z.txt"));
    EXPECT_TRUE(fs::is_directory(dir / "x/y"));
    EXPECT_FALSE(fs::exists(dir / "x/y/z.txt"));
    write(path("f"), "file");
    // Unlike the savers, which log and return false, this call lets the exception through when a
    // file stands where a folder is needed.
    EXPECT_THROW(Utils::createDirectory(path("f/g/h.txt")), fs::filesystem_error);

    write(path("src.txt"), "new");
    write(path("to/dest.txt"), "old");
    // An empty result means success; a value means the move failed.
    EXPECT_EQ(Utils::MoveFile(path("src.txt"), path("to/dest.txt")), std::nullopt);
    EXPECT_EQ(read(dir / "to/dest.txt"), "new");
    EXPECT_FALSE(fs::exists(dir / "src.txt"));
    // The source went away with the first move, so this one must fail, and the file moved before
    // stays as it is.
    EXPECT_EQ(Utils::MoveFile(path("src.txt"), path("other/dest.txt")).has_value(), true);
    EXPECT_EQ(read(dir / "to/dest.txt"), "new");
    // Guards the log.back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().first, engine::LogType::Error);
    // Both paths must appear in the message; whatever stands before them is left open.
    EXPECT_NE(log.back().second.find(", " + path("src.txt") + " to " + path("other/dest.txt")), std::string::npos);
}

}  // namespace
