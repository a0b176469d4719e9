#pragma once
// The result of large scene backdrops (code 18): a texture as for images, then uploaded with
// mip maps and compressed at normal quality.
#include "resources/TextureLoadParam.h"

class TextureLoadSceneParam : public TextureLoadParam {
public:
    bool isDone() override { return LoadParam::isDone(); }
    void _decodeRes(engine::WebRequest& www) override;
    void initByBytes(const std::vector<uint8_t>& bytes) override;

private:
    void compressTexture();
};
