/*
 * Keeps RGBA pixels in memory, either zeroed at a given size or decoded from PNG or JPEG bytes
 * through stb_image. Both loadImage and the vector form of decode end in the pointer form, which
 * checks signature, length and header size before it decodes a pixel. Neither apply nor
 * onDestroyed resets width and height when dropping the pixels, so pixel access tests the buffer
 * as well as the bounds.
 */
#include "Texture2D.h"

#include <climits>

#include <stb_image.h>

namespace engine {

namespace {
constexpr int kMaxSide = 16384;

int clampSide(int v) { return v < 0 ? 0 : (v > kMaxSide ? kMaxSide : v); }

bool isPng(const uint8_t* d, size_t n) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Comes before the loop so that shorter input is not read past its end.
    if (n < 8) return false;
    for (int i = 0; i < 8; ++i)
        if (d[i] != sig[i]) return false;
    return true;
}

bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// Callers may pass no string. Success leaves the string as it was, so the returned value tells the
// outcome, not the text.
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
}  // namespace

Texture2D::Texture2D(int width, int height) {
    width_ = clampSide(width);
    height_ = clampSide(height);
    // A side clamped to 0 gives an empty buffer; two sides of 16384 take 16384 * 16384 * 4 bytes,
    // which is 1 GiB.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::decode(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size == 0) {
        setError(error, "image data is empty");
        return nullptr;
    }
    if (!isPng(data, size) && !isJpeg(data, size)) {
        setError(error, "image data is neither PNG nor JPEG");
        return nullptr;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        setError(error, "image data is too large");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    const int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        setError(error, std::string("image header does not decode: ") + stbi_failure_reason());
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxDecodeSide || h > kMaxDecodeSide) {
        setError(error, "image size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* px = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!px) {
        setError(error, std::string("image does not decode: ") + stbi_failure_reason());
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(0, 0);
    tex->width_ = w;
    tex->height_ = h;
    tex->pixels_.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::decode(const std::vector<uint8_t>& bytes, std::string* error) {
    return decode(bytes.data(), bytes.size(), error);
}

bool Texture2D::loadImage(const std::vector<uint8_t>& bytes, std::string* error) {
    if (isDestroyed()) {
        setError(error, "texture is destroyed");
        return false;
    }
    // Decoding goes into a separate texture, so size and pixels here change only after it has
    // succeeded.
    auto decoded = decode(bytes, error);
    if (!decoded) return false;
    width_ = decoded->width_;
    height_ = decoded->height_;
    pixels_ = std::move(decoded->pixels_);
    readable_ = true;
    return true;
}

uint32_t Texture2D::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Bytes 11 22 33 44
    // (hex) there read as 0x11223344.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return (uint32_t{pixels_[i]} << 24) | (uint32_t{pixels_[i + 1]} << 16) | (uint32_t{pixels_[i + 2]} << 8) |
           uint32_t{pixels_[i + 3]};
}

void Texture2D::setPixel32(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = static_cast<uint8_t>(rgba >> 24);
    pixels_[i + 1] = static_cast<uint8_t>(rgba >> 16);
    pixels_[i + 2] = static_cast<uint8_t>(rgba >> 8);
    pixels_[i + 3] = static_cast<uint8_t>(rgba);
}

void Texture2D::apply(bool updateMipmaps, bool makeNoLongerReadable) {
    if (isDestroyed()) return;
    ++applyCount_;
    // Once set, the flag stays: a later call with false does not clear it.
    mipmaps_ = mipmaps_ || updateMipmaps;
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
        // clear() alone keeps the capacity; this asks for the memory back.
        pixels_.shrink_to_fit();
    }
}

void Texture2D::compress(bool highQuality) {
    if (isDestroyed()) return;
    compressed_ = true;
    compressedHigh_ = highQuality;
}

void Texture2D::onDestroyed() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    readable_ = false;
}

}  // namespace engine
