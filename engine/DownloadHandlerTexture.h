#pragma once
// Stands for the engine's texture download handler: the body is decoded into a texture
// when it has ended; a body that does not decode fails the request (no placeholder).
#include <memory>

#include "DownloadHandler.h"
#include "Texture2D.h"

namespace engine {

class DownloadHandlerTexture : public DownloadHandler {
public:
    /// `readable`: the pixels stay readable after the upload.
    explicit DownloadHandlerTexture(bool readable = true) : readable_(readable) {}
    /// The decoded texture; null until done and when the body was no image.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void dispose() override;

protected:
    bool process(std::string& error) override;
    bool wantsErrorBody() const override { return false; }

private:
    bool readable_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
