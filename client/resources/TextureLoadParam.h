#pragma once
// The result of image files (codes 1 and 11): a texture, decoded by the platform or from
// PNG/JPEG bytes (uploaded with mip maps, pixels kept readable). Bytes that do not decode
// fail the load; no placeholder texture is cached.
#include <memory>

#include "resources/LoadParam.h"

namespace engine {
class Texture2D;
}

class TextureLoadParam : public LoadParam {
public:
    bool isDone() override { return true; }
    bool checkRes() override;
    void _decodeRes(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;
    void Destroy(bool removeAll) override;

    const std::shared_ptr<engine::Texture2D>& texture2d() const { return _texture2d; }

protected:
    /// Takes the platform's texture or decodes the body; false when there is none.
    bool takeTexture(engine::WebRequest& www);
    bool decodeBytes(const std::vector<uint8_t>& bytes);

    std::shared_ptr<engine::Texture2D> _texture2d;
};
