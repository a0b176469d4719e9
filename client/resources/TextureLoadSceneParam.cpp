/*
 * Adds a compression step to both texture entry points, run only when decoding succeeded.
 */
#include "resources/TextureLoadSceneParam.h"

#include "engine/Texture2D.h"

void TextureLoadSceneParam::compressTexture() {
    if (!_texture2d) return;
    // A texture taken from the handler has not been applied yet, so this comes before compressing.
    _texture2d->apply(true, false);
    _texture2d->compress(false);
}

void TextureLoadSceneParam::_decodeRes(engine::WebRequest& www) {
    if (takeTexture(www)) compressTexture();
}

void TextureLoadSceneParam::initByBytes(const std::vector<uint8_t>& bytes) {
    if (decodeBytes(bytes)) compressTexture();
}
