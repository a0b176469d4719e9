#pragma once
// Stands for the engine's image encoding: textures and raw RGBA pixels to PNG bytes.
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

class ImageEncoding {
public:
    /// PNG bytes of a readable texture; empty when it is unreadable, destroyed or empty.
    static std::vector<uint8_t> encodeToPNG(const Texture2D& texture);
    /// PNG bytes of `width` x `height` RGBA pixels, rows from the top; empty on failure.
    static std::vector<uint8_t> encodeToPNG(const uint8_t* rgba, int width, int height);
};

}  // namespace engine
