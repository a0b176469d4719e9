/*
 * Takes images through encoding, decoding and upload and checks the bytes and flags that come out.
 * PNG input comes from ImageEncoding, while JPEG and BMP input is written in memory by stb, with
 * appendTo collecting the output. Each test builds its own input, so their order does not matter.
 */
#include <stb_image_write.h>

#include "EngineWebTest.h"
#include "engine/ImageEncoding.h"
#include "engine/Texture2D.h"

using engine::ImageEncoding;
using engine::Texture2D;

namespace {

// stb may call this several times for one image, so each chunk goes at the end; ctx must point to
// a std::vector<uint8_t>.
void appendTo(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

std::vector<uint8_t> solidRgb(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(w * h) * 3);
    for (int i = 0; i < w * h; ++i) {
        px.push_back(r);
        px.push_back(g);
        px.push_back(b);
    }
    return px;
}

}  // namespace

using TextureTest = EngineWebTest;

TEST_F(TextureTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    // The third pixel is blue with alpha 0: its colour would be lost if a step multiplied colour
    // by alpha.
    const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                     1, 2, 3, 4,     250, 251, 252, 253, 9, 8, 7, 6};
    auto png = ImageEncoding::encodeToPNG(px.data(), 3, 2);
    ASSERT_FALSE(png.empty());
    auto tex = Texture2D::decode(png);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->pixels(), px);
    // Red is the top byte and alpha the lowest, so the second pixel, 0, 255, 0, 128, reads
    // 0x00FF0080.
    EXPECT_EQ(tex->getPixel32(1, 0), 0x00FF0080u);
    EXPECT_EQ(ImageEncoding::encodeToPNG(*tex), png);
}

TEST_F(TextureTest, JpegDecodes) {
    std::vector<uint8_t> jpg;
    auto rgb = solidRgb(8, 8, 200, 40, 40);
    ASSERT_TRUE(stbi_write_jpg_to_func(appendTo, &jpg, 8, 8, 3, rgb.data(), 95));
    auto tex = Texture2D::decode(jpg);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 8);
    uint32_t p = tex->getPixel32(4, 4);
    // JPEG is lossy, so red may be off by 6; the source has no alpha, and decoding must fill in
    // 255.
    EXPECT_NEAR(static_cast<int>(p >> 24), 200, 6);
    EXPECT_EQ(p & 0xFF, 0xFFu);
}

TEST_F(TextureTest, BytesThatAreNoPngOrJpegGiveNoTexture) {
    std::vector<uint8_t> bmp;
    auto rgb = solidRgb(2, 2, 1, 2, 3);
    ASSERT_TRUE(stbi_write_bmp_to_func(appendTo, &bmp, 2, 2, 3, rgb.data()));
    const uint8_t px[16] = {0};
    auto png = ImageEncoding::encodeToPNG(px, 2, 2);
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // A full PNG signature with no valid chunk behind it, so matching the first eight bytes is not
    // enough.
    std::vector<uint8_t> sigOnly = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {{"empty", {}}, {"text", {'h', 'i'}}, {"bmp", bmp}, {"png signature only", sigOnly}, {"truncated png", truncated}};
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(Texture2D::decode(c.bytes, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(TextureTest, FailedLoadImageLeavesTheTextureAsItWas) {
    Texture2D tex(4, 4);
    tex.setPixel32(0, 0, 0x11223344u);
    EXPECT_FALSE(tex.loadImage({'x'}));
    EXPECT_EQ(tex.width(), 4);
    EXPECT_EQ(tex.getPixel32(0, 0), 0x11223344u);
}

TEST_F(TextureTest, UploadRecordsMipmapsAndCanDropThePixels) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    tex->apply(true, false);
    EXPECT_TRUE(tex->hasMipmaps());
    EXPECT_TRUE(tex->isReadable());
    tex->compress(false);
    EXPECT_TRUE(tex->isCompressed());
    EXPECT_FALSE(tex->compressedHighQuality());
    // The second argument drops the pixels, after which there is nothing left to encode.
    tex->apply(false, true);
    EXPECT_FALSE(tex->isReadable());
    EXPECT_TRUE(tex->pixels().empty());
    EXPECT_TRUE(ImageEncoding::encodeToPNG(*tex).empty());
    tex->destroy();
    EXPECT_FALSE(engine::alive(tex));
}
