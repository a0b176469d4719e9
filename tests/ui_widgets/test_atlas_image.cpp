// The atlas image over the real loader: one load per atlas, sprite switches, fallbacks,
// sizes, the pressed sprite, refused urls and the pool cycle.
#include <gtest/gtest.h>

#include "AtlasFixture.h"
#include "engine/Sprite.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WindowMananger.h"

namespace {

using namespace engine;

// Adds the window manager to the loader fixture. It is started after the base SetUp, once paths
// and server are in place.
class AtlasImageTest : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        WindowMananger::init();
    }
    std::shared_ptr<AtlasImage> image() { return UIComponent::make<AtlasImage>(uiContainer.get()); }
    // A missing sprite reads as "-", so a failed check prints a name instead of dereferencing
    // null.
    std::string shown(AtlasImage& a) {
        auto s = a.image()->sprite();
        return s ? s->name() : "-";
    }
};

// Two requests are made before any frame runs. They share one download, the later sprite name
// wins, and the load callback runs once for both.
TEST_F(AtlasImageTest, SecondSpriteOfALoadingAtlasNeedsNoSecondLoad) {
    auto a = image();
    EXPECT_FALSE(a->mainContent()->activeSelf());
    int loaded = 0;
    a->addLoadCompleteHostsideFun(AtlasImage::LoadCallback([&] { ++loaded; }));
    a->setAltas("atlas_a", "x");
    a->setAltas("atlas_a", "y");
    // Enabling during the load is remembered rather than applied: the content stays hidden until
    // the sprite is there.
    a->setEnable(true);
    EXPECT_FALSE(a->mainContent()->activeSelf());  // still loading
    ASSERT_TRUE(pump([&] { return a->bLoadedState(); }));
    EXPECT_EQ(cdn.hits("/uiatlas/atlas_a.ab"), 1);
    EXPECT_EQ(shown(*a), "y");
    EXPECT_TRUE(a->mainContent()->activeSelf());
    EXPECT_EQ(loaded, 1);
    // The first sprite sizes a widget of size 0 x 0; a larger one keeps that size.
    EXPECT_EQ(a->width(), 1);
    // The atlas is already loaded, so the new sprite shows within the call and no frames are
    // pumped. The width stays 1 from the first sprite until resetSize takes the 8 x 6 of "big".
    a->setAltas("atlas_a", "big");
    EXPECT_EQ(shown(*a), "big");
    EXPECT_EQ(a->width(), 1);
    a->resetSize();
    EXPECT_EQ(a->width(), 8);
    EXPECT_EQ(a->height(), 6);
    a->setAltas("atlas_a", "big");  // the same request: nothing runs
    // One call came from the first load and one from the switch to "big"; the repeated request
    // adds none.
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(a->bLoadedState());
}

// The default is tried when the wanted sprite is missing from its atlas. If the default lacks its
// sprite too, the widget ends empty and hidden rather than trying again.
TEST_F(AtlasImageTest, MissingSpriteFallsBackOnceToADifferentDefault) {
    auto a = image();
    a->setDefault("atlas_b", "z");
    a->setAltas("atlas_a", "nope");
    ASSERT_TRUE(pump([&] { return a->bLoadedState(); }));
    EXPECT_EQ(a->atlas(), "atlas_b");
    EXPECT_EQ(shown(*a), "z");

    auto b = image();
    b->setDefault("atlas_b", "nope");
    b->setAltas("atlas_a", "nope");
    ASSERT_TRUE(pump([&] { return b->atlas().empty(); }));
    // A few more frames give a repeated fallback time to reach the server before the hits are
    // counted.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(cdn.hits("/uiatlas/atlas_b.ab"), 1);  // only the first widget's fallback
    EXPECT_FALSE(b->mainContent()->activeSelf());
    EXPECT_FALSE(b->bLoadedState());
}

// The end callback runs on failure as well as on success, so code waiting for it is released
// either way.
TEST_F(AtlasImageTest, RefusedOrFailingUrlTakesTheErrorPath) {
    cdn.fault("/uiatlas/gone.ab", LoopbackCdn::Fault::NotFound);
    auto a = image();
    int ended = 0;
    a->addLoadCompleteHostsideFun(AtlasImage::LoadCallback([&] { ++ended; }));
    a->setAltas("gone", "x");
    ASSERT_TRUE(pump([&] { return ended == 1; }));
    EXPECT_TRUE(a->atlas().empty());
    // After three failures the loader refuses the url: the request still ends at once.
    for (int i = 0; i < 2; ++i) {
        a->setAltas("gone", "x");
        // The first request left the count at 1, so the two passes wait for 2 and then 3.
        ASSERT_TRUE(pump([&] { return ended == 2 + i; }));
    }
    a->setDefault("atlas_b", "z");
    a->setAltas("gone", "x");
    // The refusal is handled inside the call, so the fallback atlas is already recorded before a
    // frame runs. Its sprite still has to be pumped for.
    EXPECT_EQ(a->atlas(), "atlas_b");
    ASSERT_TRUE(pump([&] { return a->bLoadedState(); }));
    EXPECT_EQ(shown(*a), "z");
}

TEST_F(AtlasImageTest, PressedSpriteTypesAndThePoolCycle) {
    auto a = UICreate::createUIAtlasImage(uiContainer.get(), "atlas_a", "x", 0, 0, 100, 100);
    ASSERT_TRUE(pump([&] { return a->bLoadedState(); }));
    // The size given at creation stays; only a widget of size 0 x 0 takes the sprite's.
    EXPECT_EQ(a->width(), 100);
    a->setClickSprite("press");
    a->addClickFuntion(UIEventListener::VoidDelegatData([](PointerEventData*) {}));
    touchDown(centreOf(*a));
    EXPECT_EQ(shown(*a), "press");
    touchUp(centreOf(*a));
    EXPECT_EQ(shown(*a), "x");
    // A pressed sprite that the atlas lacks leaves the normal one on show during the press.
    a->setClickSprite("missing");
    touchDown(centreOf(*a));
    EXPECT_EQ(shown(*a), "x");
    touchUp(centreOf(*a));

    // Values outside the enumerations are replaced, not stored: 7 becomes type 1 and -1 becomes
    // fill method 0.
    a->setTypeValue(7);
    a->setFillMethodValue(-1);
    EXPECT_EQ(a->type(), 1);
    EXPECT_EQ(a->fillMethod(), 0);
    a->setType(3);
    EXPECT_EQ(a->image()->type(), ImageType::Filled);
    a->setType(1);
    EXPECT_FLOAT_EQ(a->image()->pixelsPerUnitMultiplier(), 100);

    EXPECT_TRUE(PoolManager::returnPoolObject(a));
    // The frame runs the pool's step, which comes between returning the image and getting the same
    // object back.
    frame();
    // Created at 0 x 0, so the reused image takes its width of 3 from sprite "z" and not the 100
    // of its former use.
    auto b = UICreate::createUIAtlasImage(uiContainer.get(), "atlas_b", "z", 0, 0, 0, 0);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->parent(), nullptr);  // a reused image records no parent
    EXPECT_EQ(b->mainContent()->parent(), uiContainer.get());
    EXPECT_FALSE(b->mainContent()->activeSelf());
    EXPECT_TRUE(b->clickSprite().empty());
    ASSERT_TRUE(pump([&] { return b->bLoadedState(); }));
    EXPECT_EQ(b->width(), 3);
    EXPECT_EQ(b->image()->fillAmount(), 1);
}

}  // namespace
