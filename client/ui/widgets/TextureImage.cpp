#include "ui/widgets/TextureImage.h"

TextureImage::TextureImage(engine::SceneObject* parent) : content_(engine::SceneObject::create("TextureImage", parent)) {}

TextureImage::~TextureImage() { dispose(); }

void TextureImage::setUrl(const std::string& url, int32_t priority, bool) {
    url_ = url;
    priority_ = priority;
    loaded = false;
}

void TextureImage::addLoadCompleteHostsideFun(const engine::Delegate<void()>& f) {
    for (auto& c : loadCallbacks_)
        if (c == f) return;
    loadCallbacks_.push_back(f);
}

void TextureImage::completeLoad() {
    if (disposed_) return;
    loaded = true;
    auto list = loadCallbacks_;
    for (auto& c : list) c();
}

void TextureImage::releaseTexture() {
    loaded = false;
    ++releases;
}

void TextureImage::setVisible(bool on) {
    if (engine::alive(content_)) content_->setActive(on);
}

bool TextureImage::visible() const { return engine::alive(content_) && content_->activeSelf(); }

void TextureImage::setName(const std::string& n) {
    if (engine::alive(content_)) content_->setName(n);
}

void TextureImage::dispose() {
    if (disposed_) return;
    disposed_ = true;
    endLifetime();
    loadCallbacks_.clear();
    if (engine::alive(content_)) engine::SceneObject::destroy(content_.get());
    content_.reset();
}
