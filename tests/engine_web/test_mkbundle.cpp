/*
 * Builds asset bundles from folders written for each test, through BundleBuilder inside the test
 * process and through the mkbundle command in a shell. What comes out is checked as raw bytes, as
 * assets loaded back by the engine, or as the text of the error. The fixture gives each test a
 * temporary folder for its sources and output, and removes it afterwards.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EngineWebTest.h"
#include "engine/AssetBundle.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "tools/mkbundle/BundleBuilder.h"

namespace fs = std::filesystem;

class MkbundleTest : public EngineWebTest {
protected:
    void SetUp() override {
        EngineWebTest::SetUp();
        // Process id plus test name keeps tests that run at the same time in separate processes
        // out of each other's folders.
        dir = fs::temp_directory_path() / ("mkbundle_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        EngineWebTest::TearDown();
        // With an error code, remove_all reports a failure instead of throwing, so a leftover file
        // can't break the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path folder(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        fs::path f = dir / name;
        fs::create_directories(f);
        // The stream is a temporary, so each file is flushed and closed before the builder reads
        // it. Binary mode keeps line ends as written.
        for (auto& [n, body] : files) std::ofstream(f / n, std::ios::binary) << body;
        return f;
    }
    fs::path dir;
};

TEST_F(MkbundleTest, SameFolderGivesTheBytesBuiltAtBuildTime) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BundleBuilder::buildToMemory(std::string(RPG_FIXTURE_BUNDLES) + "/basic", bytes, error)) << error;
    // The match is byte for byte, so output that varied between runs, such as a timestamp, would
    // fail here.
    EXPECT_EQ(bytes, readFile(RPG_FIXTURE_BUNDLE_BASIC));
}

TEST_F(MkbundleTest, CommandBuildsABundleThatOpensWithItsAssets) {
    auto src = folder("src", {{"manifest.json", R"({"name":"cmd","assets":[
            {"name":"note","kind":"TextAsset","file":"note.txt"},
            {"name":"pic","kind":"Texture2D","file":"pic.png","source":"pic.ppm"}]})"},
                              {"note.txt", "note text"},
                              {"pic.ppm", "P3 1 1 15\n15 0 0\n"}});
    // Nothing here creates "out", so the command has to make the missing folder itself.
    auto out = dir / "out" / "cmd.ab";
    std::string cmd = std::string(RPG_MKBUNDLE) + " " + src.string() + " " + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto b = engine::AssetBundle::loadFromFile(out.string());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->loadAsset<engine::TextAsset>("note")->text(), "note text");
    // Red is 15 of a maximum of 15, which scales to FF. The packed value runs red, green, blue,
    // alpha.
    EXPECT_EQ(b->loadAsset<engine::Texture2D>("pic")->getPixel32(0, 0), 0xFF0000FFu);

    std::string bad = std::string(RPG_MKBUNDLE) + " " + (dir / "none").string() + " " + out.string() + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}

TEST_F(MkbundleTest, FoldersThatCannotBeBuiltAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* errorHas;
    } cases[] = {
        {"no manifest", {{"a.txt", "x"}}, "manifest.json"},
        {"damaged manifest", {{"manifest.json", "{"}}, "not valid JSON"},
        {"missing file", {{"manifest.json", R"({"assets":[{"name":"a","kind":"TextAsset","file":"a.txt"}]})"}}, "a.txt"},
        {"file outside folder",
         {{"manifest.json", R"({"assets":[{"name":"a","kind":"TextAsset","file":"../a.txt"}]})"}},
         "outside"},
        {"bad image source",
         {{"manifest.json", R"({"assets":[{"name":"a","kind":"Texture2D","file":"a.png","source":"a.ppm"}]})"},
          {"a.ppm", "P3 2 2 255 1 2 3"}},
         "short"},
    };
    for (auto& c : cases) {
        auto f = folder(c.what, c.files);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(BundleBuilder::buildToMemory(f.string(), bytes, error)) << c.what;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(MkbundleTest, PlainTextImagesBecomePngWithScaledChannels) {
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(BundleBuilder::ppmToPng("P3\n# comment\n2 1\n3\n3 0 0  0 1 2\n", png, error)) << error;
    auto tex = engine::Texture2D::decode(png);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->getPixel32(0, 0), 0xFF0000FFu);
    // With a maximum of 3, sample 1 becomes 255 / 3 = 85 (55 hex) and 2 becomes 170 (AA hex).
    EXPECT_EQ(tex->getPixel32(1, 0), 0x0055AAFFu);
    // P6 is the binary form of the format, and only plain-text P3 is taken. The next case has a
    // width of zero.
    EXPECT_FALSE(BundleBuilder::ppmToPng("P6 1 1 255 xxx", png, error));
    EXPECT_FALSE(BundleBuilder::ppmToPng("P3 0 1 255", png, error));
}
