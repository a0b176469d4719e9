// The pack map read once from "gameInfo.os" of the app package; a missing file still ends
// the step, except on a desktop player, which loads without an error handler.
#include "WebFixture.h"
#include "core/MsgUtil.h"
#include "engine/EngineState.h"
#include "resources/LoadManager.h"
#include "update/PackFileManager.h"

namespace {

class PackFileManagerTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        MsgUtil::addEventListener("FILE_PACK_INIT", funcDelegate([this](const std::any&) { ++inits; }));
    }
    void settle() {
        for (int i = 0; i < 100; ++i) {
            engine::WebRequests::waitForActivity(2);
            clock.advance(0.02);
            frame();
            LoadManager::getInstance()->OnFrame(0);
        }
    }
    int inits = 0;
};

TEST_F(PackFileManagerTest, MapIsReadOnceWithUnsafePackNamesLeftOut) {
    std::ofstream(root / "app" / "gameInfo.os") << R"({"hero.ab":"pack1.os","n":3,"bad":"../up.os"})";
    auto* p = PackFileManager::getInstance();
    EXPECT_FALSE(p->getPackFileName("hero.ab").has_value()) << "no map yet";
    p->initPackConfig();
    settle();
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(p->getPackFileName("hero.ab").value_or("none"), "pack1.os");
    EXPECT_EQ(p->getPackFileName("n").value_or("none"), "3");
    EXPECT_FALSE(p->getPackFileName("bad").has_value());
    EXPECT_FALSE(p->getPackFileName("other").has_value());
    p->initPackConfig();
    settle();
    EXPECT_EQ(inits, 1) << "a second call loads nothing";
}

TEST_F(PackFileManagerTest, MissingFileEndsTheStepButNotOnADesktopPlayer) {
    auto* p = PackFileManager::getInstance();
    p->initPackConfig();
    settle();
    EXPECT_EQ(inits, 1);
    ASSERT_TRUE(p->packDic.has_value());
    EXPECT_TRUE(p->packDic->empty());

    p->packDic.reset();
    engine::EngineState::get().platform = "WindowsPlayer";
    p->initPackConfig();
    settle();
    EXPECT_EQ(inits, 1) << "no error handler on a desktop player";
    engine::EngineState::get().platform = "LinuxPlayer";
}

}  // namespace
