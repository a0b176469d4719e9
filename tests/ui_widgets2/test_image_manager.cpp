// The upload check of picked pictures: limits from the "const" table, the file and event
// forms, the cut-out, and the data-folder rule, natively and from Lua.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "../host/HostFixture.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/ImageEncoding.h"
#include "engine/Texture2D.h"
#include "resources/LoadManager.h"
#include "script/CommonConfig.h"
#include "ui/widgets/ImageManager.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

class ImageManagerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        buildAndBind(R"(
            function addLuaWindow() end
            limits = {img_width = 400, img_height = 600, img_size = 100}
            function getConfigInLuaInt(tab, row, field) return limits[row] or 0 end
        )");
        // Each test case runs in its own process, in parallel: a folder of its own.
        std::string dir = (fs::temp_directory_path() / "imgcheck-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        root = dir;
        fs::create_directories(root / "data");
        fs::create_directories(root / "outside");
        Application::setPersistentDataPath((root / "data").string());
        Debug::setSink([](LogType, const std::string&) {});
        MsgUtil::addEventListener(ImageManager::kEvent, funcDelegate([this](const std::any& a) {
                                      events.push_back(std::any_cast<std::string>(a));
                                  }));
    }
    void TearDown() override {
        Debug::setSink(nullptr);
        HostFixture::TearDown();
        fs::remove_all(root);
    }
    /// A PNG of w x h whose pixel (x, y from the top) carries x and y, written under data.
    std::string picture(const std::string& name, int w, int h, const fs::path& dir = {}) {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = uint8_t(x);
                p[1] = uint8_t((x >> 8) | ((y >> 8) << 4));
                p[2] = uint8_t(y);
                p[3] = 255;
            }
        const auto png = ImageEncoding::encodeToPNG(rgba.data(), w, h);
        const fs::path path = (dir.empty() ? root / "data" : dir) / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
        return path.string();
    }
    fs::path root;
    std::vector<std::string> events;
};

TEST_F(ImageManagerTest, FileCheckCodes) {
    auto* m = ImageManager::getInstance();
    const std::string junk = (root / "data" / "junk.png").string();
    std::ofstream(junk) << "not a picture";
    struct Case {
        std::string path;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {picture("ok.png", 400, 600), 0},
        {picture("thin.png", 8, 500), 1},  // too small answers 1 here
        {picture("wide.png", 401, 10), 1},
        {junk, 1},
        {(root / "data" / "missing.png").string(), 4},
        {picture("far.png", 20, 20, root / "outside"), 4},
        {(root / "data" / ".." / "outside" / "far.png").string(), 4},
        {"", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(m->checkImg(c.path), c.code) << c.path;
    // More than img_size KiB of file.
    const std::string big = (root / "data" / "big.png").string();
    std::ofstream(big, std::ios::binary) << std::string(100 * 1024 + 1, 'x');
    EXPECT_EQ(m->checkImg(big), 2);
    m->pickedImageFolder = (root / "outside").string();
    EXPECT_EQ(m->checkImg((root / "outside" / "far.png").string()), 0);
    // A size limit near int's end reads what the file holds, no buffer of the limit's size.
    CommonConfig::commonIntDic()["img_size"] = 2147483647;
    EXPECT_EQ(m->checkImg(big), 1);
    EXPECT_EQ(m->checkImg((root / "data" / "ok.png").string()), 0);
}

TEST_F(ImageManagerTest, OversizedHeaderIsRefusedUndecoded) {
    // A PNG signature and a header chunk claiming 9000 x 16; no pixel data follows.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0,    0,   0x23, 0x28, 0, 0, 0, 16, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    std::string err;
    EXPECT_EQ(Texture2D::decode(png, &err), nullptr);
    EXPECT_NE(err.find("9000x16 is out of range"), std::string::npos) << err;
    EXPECT_EQ(ImageManager::getInstance()->checkPic(png), 1);
}

TEST_F(ImageManagerTest, EventFormRefusalsAndEmptyPath) {
    auto* m = ImageManager::getInstance();
    m->checkImgNew("");
    m->checkImgNew(picture("far.png", 20, 20, root / "outside"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "|4");
    EXPECT_EQ(events[1], (root / "outside" / "far.png").string() + "|4");
}

TEST_F(ImageManagerTest, EventFormJudgesTheLoadedPicture) {
    auto* m = ImageManager::getInstance();
    const std::string thin = picture("thin.png", 8, 500), big = picture("big.png", 200, 200),
                      ok = picture("ok.png", 100, 100);
    m->checkImgNew(thin);
    m->checkImgNew(big);  // 160,000 pixel bytes over 100 KiB
    m->checkImgNew(ok);
    for (int i = 0; i < 400 && events.size() < 3; ++i) {
        player->runFrame();
        LoadManager::getInstance()->OnFrame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{big + "|2", ok + "|0", thin + "|3"}));
}

TEST_F(ImageManagerTest, CutSamplesTheNearestShownPixelFromTheBottom) {
    auto* m = ImageManager::getInstance();
    const std::string src = picture("square.png", 300, 300);
    const auto png = m->cutImage(src, 150, 150, 10, 20, 40, 30);
    auto tex = Texture2D::decode(png);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 40);
    EXPECT_EQ(tex->height(), 30);
    // Target (i, j) from the bottom takes source (2 (10 + i), 2 (20 + j)) from the bottom.
    auto sourceOf = [&](int i, int j) {
        const uint32_t px = tex->getPixel32(i, 29 - j);  // 0xRRGGBBAA, y from the top
        const int g = int((px >> 16) & 0xFF);
        const int x = int(px >> 24) | (g & 0xF) << 8;
        const int yTop = int((px >> 8) & 0xFF) | (g >> 4) << 8;
        return std::pair<int, int>(x, 299 - yTop);
    };
    EXPECT_EQ(sourceOf(0, 0), (std::pair<int, int>(20, 40)));
    EXPECT_EQ(sourceOf(39, 29), (std::pair<int, int>(98, 98)));
    EXPECT_TRUE(m->cutImage(src, 0, 150, 0, 0, 10, 10).empty());
    EXPECT_TRUE(m->cutImage(src, 150, 150, 0, 0, 0, 10).empty());
    EXPECT_FALSE(m->cutImage(src, 150, 150, 140, 140, 50, 50).empty());  // clamped to the picture
    // An offset at int's end samples the picture's last column and row.
    auto edge = Texture2D::decode(m->cutImage(src, 150, 150, 2147483647, 2147483647, 2, 2));
    ASSERT_NE(edge, nullptr);
    const uint32_t px = edge->getPixel32(1, 0);
    const int g = int((px >> 16) & 0xFF);
    EXPECT_EQ(int(px >> 24) | (g & 0xF) << 8, 299);  // the last column
    EXPECT_EQ(int((px >> 8) & 0xFF) | (g >> 4) << 8, 0);  // the top row
    // A cut larger than any picture read is refused before its pixels are made.
    EXPECT_TRUE(m->cutImage(src, 16, 16, 0, 0, 40000, 40000).empty());
    EXPECT_TRUE(m->cutImage(src, 16, 16, 0, 0, 8193, 1).empty());
}

TEST_F(ImageManagerTest, ScriptsCallTheCheck) {
    const std::string ok = picture("ok.png", 20, 20);
    run("im = ImageManager.getInstance() a = im:checkImg('" + ok + "') im:checkImgNew('') b = im:checkPic('xx')"
        " c = #im:cutImage('" + ok + "', 20, 20, 0, 0, 5, 5)");
    run("assert(a == 0 and b == 1 and c > 0)");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "|4");
}

}  // namespace
