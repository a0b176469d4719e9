// Texture images over the loader (sizes, uv, rounded clip, shader, errors) and the blurred
// screen image with its temporary render texture, natively and from Lua.
#include <gtest/gtest.h>

#include "../ui_widgets/AtlasFixture.h"
#include "ScriptFixture.h"
#include "core/GlobalVar.h"
#include "engine/ImageEncoding.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

// Adds the window manager and two helpers to the atlas fixture: one puts generated PNGs on the
// test server, the other builds images under uiContainer. ScriptFixture wraps it again for the Lua
// test.
class TextureImageTest : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        WindowMananger::init();
    }
    void serve(const std::string& path, int w, int h) {
        // Four bytes a pixel, all 255: opaque white. The tests read only the size.
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
        const auto png = ImageEncoding::encodeToPNG(rgba.data(), w, h);
        cdn.put(path, std::string(png.begin(), png.end()));
    }
    std::shared_ptr<TextureImage> image(const std::string& url, int32_t w, int32_t h) {
        return UICreate::createImage(uiContainer.get(), url, 0, 0, w, h);
    }
};

TEST_F(TextureImageTest, SizesFollowTheStoredSizeOrTheTexture) {
    serve("/bg/wide.png", 200, 100);
    serve("/bg/half.png", 256, 128);
    auto a = UIComponent::make<TextureImage>(uiContainer.get());
    // With resetBgSize the stored height stays and the width follows the texture's shape: 150 *
    // 200 / 100 = 300. The 0 by 0 image below takes the texture's size times its uv part: 256 *
    // 0.5 = 128 wide and 128 * 1 high.
    a->SetDimensions(100, 150);
    a->resetBgSize = true;
    a->setUrl("/bg/wide.png");
    auto b = UIComponent::make<TextureImage>(uiContainer.get());
    b->SetDimensions(0, 0);
    b->setUVRect(Vector4{0, 0, 1, 0.5f});  // width from the fourth component
    EXPECT_EQ(b->uvRect(), (Rect{0, 0, 0.5f, 1}));
    b->setUrl("/bg/half.png");
    EXPECT_FALSE(a->mainContent()->activeSelf());
    ASSERT_TRUE(pump([&] { return a->bLoadedState() && b->bLoadedState(); }));
    EXPECT_EQ(a->width(), 300);
    EXPECT_EQ(a->height(), 150);
    EXPECT_EQ(b->width(), 128);
    EXPECT_EQ(b->height(), 128);
    EXPECT_TRUE(a->mainContent()->activeSelf());
    EXPECT_EQ(a->rawImage()->texture()->wrapMode, TextureWrapMode::Clamp);
    a->setUrl("/bg/wide.png");  // the same path: nothing
    EXPECT_EQ(cdn.hits("/bg/wide.png"), 1);
}

TEST_F(TextureImageTest, RoundClipIsStoredAndAppliedWithTheRealAspect) {
    serve("/bg/r.png", 300, 200);
    Shader::addBuiltIn("UI/RoundClip");
    auto a = image("", 300, 200);
    a->setShader("UI/RoundClip");
    auto first = a->rawImage()->material();
    ASSERT_NE(first, nullptr);
    // Set before any texture exists, so the values must be kept and still hold once the picture
    // arrives. The last component is 1 at 300 by 200 and 0 at 200 by 300.
    a->setRoundSize(0, 0.5f, 0.5f, 0.2f);
    EXPECT_EQ(a->showRadius(), (Vector4{0, 0, 0.2f, 1}));
    a->setUrl("/bg/r.png");
    ASSERT_TRUE(pump([&] { return a->bLoadedState(); }));
    EXPECT_EQ(a->showRadius(), (Vector4{0, 0, 0.2f, 1}));
    // Holding the pointer in first keeps the object readable after the image has let go of it.
    EXPECT_TRUE(first->isDestroyed());  // the earlier own material is released
    a->SetDimensions(200, 300);
    a->setRoundSize(0, 0.5f, 0.5f, 0.2f);
    EXPECT_EQ(a->showRadius().w, 0);
    EXPECT_EQ(a->rawImage()->material()->shader()->name(), "UI/RoundClip");
}

TEST_F(TextureImageTest, ErrorsAndRefusedPathsRunTheCallbacksOnce) {
    cdn.put("/bg/bad.png", "not an image");
    int done = 0;
    auto a = image("", 10, 10);
    a->addLoadCompleteHostsideFun(TextureImage::LoadCallback([&] { ++done; }));
    // The download succeeds but the bytes don't decode; the callback must still run, or a waiting
    // caller would hang.
    a->setUrl("/bg/bad.png");
    ASSERT_TRUE(pump([&] { return done == 1; }));
    EXPECT_FALSE(a->bLoadedState());
    // A refused path never reaches the loader, so the callback has already run when setUrl
    // returns, with no pump in between.
    a->setUrl("../outside.png");
    EXPECT_EQ(done, 2);
    EXPECT_EQ(a->url(), "");
    EXPECT_TRUE(a->isEmptyTexture());
}

TEST_F(TextureImageTest, GivenTexturesAndThePoolCycle) {
    auto a = image("", 10, 10);
    auto tex = std::make_shared<Texture2D>(4, 4);
    // A texture handed in directly counts as loaded at once, without a url or a pump.
    a->setTexture(tex);
    EXPECT_TRUE(a->bLoadedState());
    EXPECT_TRUE(a->mainContent()->activeSelf());
    a->setEnable(false);
    EXPECT_FALSE(a->mainContent()->activeSelf());
    a->setEnable(true);
    a->setUVRect(0.1f, 0.2f, 0.3f, 0.4f);
    // Returning to the pool must wipe the uv part, texture and rounding, or the next user would
    // inherit them. Content then stays hidden until a new texture comes.
    a->doWhenReturnPool();
    EXPECT_EQ(a->uvRect(), (Rect{0, 0, 1, 1}));
    EXPECT_TRUE(a->isEmptyTexture());
    EXPECT_EQ(a->roundSize, 0);
    a->doWhenGetOutPool();
    EXPECT_FALSE(a->mainContent()->activeSelf());
}

TEST_F(TextureImageTest, BlurImageOwnsOneTemporaryTexture) {
    // The count is shared by the whole process, so the test compares with its starting value.
    const int live = RenderTexture::liveTemporaryCount();
    auto s = UICreate::createScreenShotBlurImg(uiContainer.get(), 0, 0, 0, 0);
    EXPECT_EQ(s->width(), 720);
    EXPECT_EQ(s->height(), 1280);
    EXPECT_EQ(RenderTexture::liveTemporaryCount(), live + 1);
    auto rt = std::dynamic_pointer_cast<RenderTexture>(s->texture());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->depth(), 16);
    EXPECT_FALSE(s->rawImage()->enabled());
    s->SetDimensions(100, 0);
    EXPECT_EQ(s->height(), 1280);
    // The test still holds rt, so the count drops because dispose gives the texture back, not
    // because the last pointer goes away.
    s->dispose();
    EXPECT_EQ(RenderTexture::liveTemporaryCount(), live);
}

using TextureScriptTest = ScriptFixture<TextureImageTest>;

TEST_F(TextureScriptTest, ScriptsDriveTextureImages) {
    serve("/bg/s.png", 64, 32);
    // Three assignments of one path through the different overloads give a single load, so done
    // ends at 1. The 0 by 0 size lets the width come from the texture.
    lua->run(R"(
        done = 0
        owner = {}
        img = UICreate.createImage(root, "", 0, 0, 0, 0)
        img:addLoadCompleteFun(owner, function(t) done = done + 1 end)
        img.url = "/bg/s.png"
        img:setUrl("/bg/s.png", 50)
        img:setUrl("/bg/s.png", 50, false)
    )");
    ASSERT_TRUE(pump([&] { return lua->text("done") == "1"; }));
    // The variable empty is read between clearTexture and setTexture, because the blur texture
    // makes the image loaded again.
    lua->run(R"(
        img:setUVRect(0, 0, 0.5, 0.5)
        img:setUVRect({x = 0, y = 0, z = 1, w = 1})
        img:setShader("")
        img:setRoundSize(1, 0.5, 0.5, 0.1)
        img.resetBgSize = true
        img:clearLoadRes(false)
        img:resetTexture()
        img:clearTexture()
        empty = img.isEmptyTexture
        blur = UICreate.createScreenShotBlurImg(root, 0, 0, 0, 0)
        img:setTexture(blur.texture)
        img:removeLoadCompleteFun(owner, nil)
        other = TextureImage.new(root)
        sb = ScreenShotBlurImg.new(root)
    )");
    lua->check({
        {"img.width", "64"},
        {"empty", "true"},
        {"img.bLoadedState", "true"},
        {"img.resetBgSize", "true"},
        {"img.url", ""},
        {"blur.texture ~= nil", "true"},
        {"sb.width", "720"},
        {"other.isEmptyTexture", "true"},
    });
}

}  // namespace
