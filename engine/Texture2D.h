#pragma once
// Stands for the engine's 2D texture: RGBA pixels, 8 bits per channel, rows from the top.
// Images are decoded from PNG or JPEG bytes; bytes that do not decode give no texture.
// Upload, mip maps and compression are recorded only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Math.h"
#include "Texture.h"

namespace engine {

class Texture2D : public Texture {
    ENGINE_ASSET(Texture2D)
public:
    /// A texture of `width` x `height` pixels, all zero (clamped to 0..16384 each).
    Texture2D(int width, int height);

    /// Decodes PNG or JPEG bytes; null (and `error` set) when they are not an image or their
    /// header gives a side over 8192 pixels (such a picture is not decoded).
    /// Pictures larger than this on either side, by their header, are refused before decoding.
    static constexpr int kMaxDecodeSide = 8192;
    static std::shared_ptr<Texture2D> decode(const uint8_t* data, size_t size, std::string* error = nullptr);
    static std::shared_ptr<Texture2D> decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// Replaces size and pixels with the decoded image; false leaves the texture as it was.
    bool loadImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

    /// RGBA bytes, width*height*4, first row is the top row. Empty once destroyed.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// The pixel at (x, y), y from the top; transparent black outside the texture.
    uint32_t getPixel32(int x, int y) const;
    /// Sets the pixel at (x, y) to 0xRRGGBBAA; ignored outside the texture or when unreadable.
    void setPixel32(int x, int y, uint32_t rgba);

    /// Uploads the pixels (recorded); with `makeNoLongerReadable` the pixels are dropped.
    void apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    struct PixelRead {
        Rect source;
        int destX, destY;
    };
    /// Reads of the active render target into this texture (recorded; no pixels move).
    std::vector<PixelRead> reads;
    void readPixels(const Rect& source, int destX, int destY) { reads.push_back({source, destX, destY}); }
    /// Compresses the texture (recorded).
    void compress(bool highQuality);

    bool isReadable() const { return readable_; }
    bool hasMipmaps() const { return mipmaps_; }
    int applyCount() const { return applyCount_; }
    bool isCompressed() const { return compressed_; }
    bool compressedHighQuality() const { return compressedHigh_; }

protected:
    void onDestroyed() override;

private:
    std::vector<uint8_t> pixels_;
    bool readable_ = true;
    bool mipmaps_ = false;
    int applyCount_ = 0;
    bool compressed_ = false;
    bool compressedHigh_ = false;
};

}  // namespace engine
