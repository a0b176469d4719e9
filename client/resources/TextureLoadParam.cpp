/*
 * Obtains a texture from a finished request or from raw bytes and owns it until Destroy. Both
 * entry points end in _texture2d, and a failure is reported through setDecodeError while that
 * field stays null.
 */
#include "resources/TextureLoadParam.h"

#include "engine/DownloadHandlerTexture.h"
#include "engine/Texture2D.h"
#include "engine/WebRequest.h"

bool TextureLoadParam::checkRes() { return engine::alive(_texture2d); }

bool TextureLoadParam::takeTexture(engine::WebRequest& www) {
    // The handler's type decides: a texture handler has already decoded the image, while other
    // handlers leave the body to decodeBytes.
    if (auto h = std::dynamic_pointer_cast<engine::DownloadHandlerTexture>(www.downloadHandler())) {
        _texture2d = h->texture();
        if (!_texture2d) setDecodeError("no texture was decoded");
        return _texture2d != nullptr;
    }
    return decodeBytes(bodyOf(www));
}

bool TextureLoadParam::decodeBytes(const std::vector<uint8_t>& bytes) {
    std::string error;
    _texture2d = engine::Texture2D::decode(bytes, &error);
    if (!_texture2d) {
        setDecodeError("image does not decode: " + error);
        return false;
    }
    _texture2d->apply(true, false);
    return true;
}

void TextureLoadParam::_decodeRes(engine::WebRequest& www) { takeTexture(www); }

void TextureLoadParam::initByBytes(const std::vector<uint8_t>& bytes) { decodeBytes(bytes); }

void TextureLoadParam::Destroy(bool removeAll) {
    // The texture is destroyed explicitly, because dropping this pointer alone would leave it
    // alive for other holders.
    if (_texture2d) _texture2d->destroy();
    _texture2d.reset();
    LoadParam::Destroy(removeAll);
}
