// The clipping container: background over the loader, masks and padding, the inner object,
// alpha forwarding and the release of its children, natively and from Lua.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "../ui_widgets/AtlasFixture.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/MaskContainer.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

// The tests share the atlas fixture's loader: they ask a container for sprites, pump frames until
// one shows, and count requests at the cdn to tell a real load from a reuse.
class MaskContainerTest : public AtlasFixture {
protected:
    // ScriptFixture runs the same init again on top of this one for the script tests, so it has to
    // stand a second call.
    void SetUp() override {
        AtlasFixture::SetUp();
        WindowMananger::init();
    }
    std::shared_ptr<MaskContainer> container(const std::string& atlas = "", const std::string& sprite = "") {
        return UICreate::createUIMaskContainer(uiContainer.get(), atlas, sprite, 0, 0, 0, 0);
    }
    // Both a container without an image and an image without a sprite answer an empty name, so a
    // pump can poll this from the start.
    std::string shown(MaskContainer& m) {
        const auto& s = m.image() ? m.image()->sprite() : nullptr;
        return s ? s->name() : "";
    }
};

TEST_F(MaskContainerTest, WithoutNamesNothingIsRequestedAndAMaskClips) {
    auto m = container();
    EXPECT_EQ(m->image(), nullptr);
    EXPECT_EQ(m->mainContent()->name(), "MaskContainer");
    m->addRectMask2D();
    m->setPadding(10, 20, 30, 40);
    // The arguments are stored in another order: the first becomes x, the fourth y, the second z
    // and the third w.
    EXPECT_EQ(m->rectMask2D()->padding, (Vector4{10, 40, 20, 30}));
    m->addMask();
    EXPECT_TRUE(m->mask()->showMaskGraphic);
    // A load started by mistake gets a few frames to reach the cdn before the count is read.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(cdn.hits("/uiatlas/atlas_a.ab"), 0);
    m->dispose();
}

TEST_F(MaskContainerTest, BackgroundLoadsOnceAndTheSameSpriteIsAppliedAgain) {
    auto m = container();
    m->addImage();
    m->setAltas("atlas_a", "x");
    m->setAltas("atlas_a", "big");  // the same atlas still loading: requested again
    // The later name wins although both were asked for during one load, and the two requests share
    // a single download.
    ASSERT_TRUE(pump([&] { return shown(*m) == "big"; }));
    EXPECT_EQ(cdn.hits("/uiatlas/atlas_a.ab"), 1);
    EXPECT_EQ(m->width(), 8);
    EXPECT_EQ(m->height(), 6);
    // Clearing the size first makes the 8 x 6 below proof that the sprite was applied again.
    m->SetDimensions(0, 0);
    m->setAltas("atlas_a", "big");
    EXPECT_EQ(m->width(), 8);  // applied and sized at once, without a load
    m->setAltas("atlas_a", "nosuch");
    EXPECT_EQ(m->atlas(), "");
    EXPECT_EQ(shown(*m), "big");  // a missing sprite keeps what showed
    m->dispose();
}

TEST_F(MaskContainerTest, DisposeReturnsPooledWidgetsUnderSubAndDestroysTheRest) {
    auto m = container();
    m->buildSub();
    ASSERT_NE(m->sub(), nullptr);
    EXPECT_EQ(m->sub()->name(), "sub");
    m->setSubRectPivot(0, 1);
    EXPECT_EQ(m->subRect()->pivot(), (Vector2{0, 1}));
    auto img = UICreate::createUIAtlasImage(m->sub(), "", "", 0, 0, 10, 10);
    auto plain = SceneObject::create("plain", m->sub());
    // A returned widget may sit in the idle list or still be waiting, so the sum of both is
    // compared, and it is taken before the dispose.
    const size_t idle = PoolManager::idleCount("AtlasImage") + PoolManager::waitCount();
    m->dispose();
    frame();
    EXPECT_TRUE(plain->isDestroyed());
    EXPECT_FALSE(img->isPoolDispose());
    EXPECT_TRUE(img->isReturnToPool());
    EXPECT_EQ(PoolManager::idleCount("AtlasImage") + PoolManager::waitCount(), idle + 1);
}

using MaskScriptTest = ScriptFixture<MaskContainerTest>;

TEST_F(MaskScriptTest, ScriptsDriveTheContainer) {
    // The callback sees 0.5 and 0.25 but not the 1 set after its removal, hence two entries. It is
    // handed the owner as its first argument. The second container is made with new and given no
    // size, so its width stays 0 even after a reset.
    lua->run(R"(
        m = UICreate.createUIMaskContainer(root, "", "", 5, 6, 200, 100)
        seen = {}
        owner = {}
        m:addAlphaChangeFun(owner, function(t, a) seen[#seen + 1] = a; seenOwner = (t == owner) end)
        m.alpha = 0.5
        plainAlpha = m.alpha
        m:addImage()
        m.alpha = 0.25
        m:removeAlphaChangeFun()
        m.alpha = 1
        m:buildSub()
        m:setSubRectPivot(0.5, 0.5)
        m:refreshTouchPosInverseSubTf()
        m:addRectMask2D()
        m:setPadding(1, 2, 3, 4)
        m:addMask()
        m:setAltas("", "")
        m:setAltas("", "", 5)
        m:resetSize()
        n = MaskContainer.new(root)
        n:resetSize()
        tp = LuaUtil.getTouchPosInverseTf(m.subRect)
    )");
    lua->check({
        {"#seen", "2"},
        {"seen[1]", "0.5"},
        {"seen[2]", "0.25"},
        {"seenOwner", "true"},
        {"plainAlpha", "0.5"},
        {"m.sub.name", "sub"},
        {"m.subRect.pivot.x", "0.5"},
        {"type(m.touchSubRectPx)", "number"},
        {"type(m.touchSubRectPy)", "number"},
        {"type(tp)", "table"},
        {"m.dispathUIClickEvent", "true"},
        {"n.width", "0"},
        {"m.posX", "5.0"},
    });
}

}  // namespace
