/*
 * Decodes the complete body into a texture and applies it; the raw bytes stay in data_ until
 * dispose().
 */
#include "DownloadHandlerTexture.h"

namespace engine {

bool DownloadHandlerTexture::process(std::string& error) {
    std::string why;
    texture_ = Texture2D::decode(data_, &why);
    if (!texture_) {
        error = "texture does not decode: " + why;
        return false;
    }
    texture_->apply(true, !readable_);
    return true;
}

void DownloadHandlerTexture::dispose() {
    DownloadHandler::dispose();
    texture_.reset();
}

}  // namespace engine
