// The emoji image: a named material of a material bundle, shown only while it has one.
#include <gtest/gtest.h>

#include "AtlasFixture.h"
#include "ui/widgets/EmjioImage.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

class EmojiTest : public AtlasFixture {};

TEST_F(EmojiTest, MaterialArrivesOnceAndShowsTheWidget) {
    int ended = 0;
    auto e = UICreate::createEmjioImage(uiContainer.get(), "/emoji/mats", "glow", 0, 0, 40, 40);
    e->addLoadCompleteHostsideFun(EmjioImage::LoadCallback([&] { ++ended; }));
    e->setUrl("/emoji/mats", "glow");  // the same pair: no second load
    e->setEnable(true);
    EXPECT_TRUE(e->isEmpty());
    EXPECT_FALSE(e->mainContent()->activeSelf());
    ASSERT_TRUE(pump([&] { return ended == 1; }));
    EXPECT_EQ(cdn.hits("/emoji/mats.ab"), 1);
    EXPECT_FALSE(e->isEmpty());
    EXPECT_EQ(e->raw()->material()->name(), "glow");
    EXPECT_TRUE(e->mainContent()->activeSelf());
    e->setUVRect(0.5f, 0, 0.5f, 1);
    EXPECT_FLOAT_EQ(e->raw()->uvRect().x, 0.5f);

    e->setUrl("/emoji/mats", "");
    EXPECT_TRUE(e->isEmpty());
    EXPECT_FALSE(e->mainContent()->activeSelf());
    EXPECT_EQ(e->url(), "");

    // A missing material leaves the widget empty; the load end still runs.
    e->setUrl("/emoji/mats", "notmat");
    ASSERT_TRUE(pump([&] { return ended == 2; }));
    EXPECT_TRUE(e->isEmpty());
}

TEST_F(EmojiTest, SwitchingWhileLoadingKeepsOnlyTheSecondAndPoolingDisposes) {
    auto e = UICreate::createEmjioImage(uiContainer.get(), "/emoji/mats", "glow", 0, 0, 40, 40);
    int ended = 0;
    e->addLoadCompleteHostsideFun(EmjioImage::LoadCallback([&] { ++ended; }));
    e->setUrl("/emoji/other", "glow");
    ASSERT_TRUE(pump([&] { return ended == 1; }));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(e->url(), "/emoji/other");
    e->clearMat();
    EXPECT_TRUE(e->isEmpty());

    int disposed = 0;
    e->disposeCallBack = EmjioImage::VoidCallback([&] { ++disposed; });
    EXPECT_FALSE(PoolManager::returnPoolObject(e));  // no pool for emoji images
    EXPECT_TRUE(e->isPoolDispose());
    EXPECT_EQ(disposed, 1);
}

}  // namespace
