#include "Image.h"

#include <algorithm>

#include "Mathf.h"

namespace engine {

void Image::setSprite(std::shared_ptr<Sprite> s) {
    if (change(sprite_, std::move(s))) setAllDirty();
}

void Image::setType(ImageType t) {
    if (change(type_, std::move(t))) setVerticesDirty();
}

void Image::setFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    fillOrigin_ = 0;
    setVerticesDirty();
}

void Image::setFillOrigin(int o) {
    if (change(fillOrigin_, std::move(o))) setVerticesDirty();
}

void Image::setFillAmount(float a) {
    a = Mathf::clamp01(a);
    if (change(fillAmount_, std::move(a))) setVerticesDirty();
}

void Image::setPixelsPerUnitMultiplier(float m) {
    m = std::max(0.01f, m);
    if (change(ppuMultiplier_, std::move(m))) setVerticesDirty();
}

std::shared_ptr<Texture> Image::mainTexture() const { return sprite_ ? sprite_->texture : nullptr; }

void Image::setNativeSize() {
    if (!sprite_ || !rectTransform()) return;
    rectTransform()->setSizeDelta({sprite_->rect.width, sprite_->rect.height});
}

void Image::onPopulateMesh(UIMesh& mesh) {
    mesh.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // The sprite's uv rectangle in its texture (the whole texture without one).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite_ && sprite_->texture && sprite_->texture->width() > 0 && sprite_->texture->height() > 0) {
        const float tw = static_cast<float>(sprite_->texture->width());
        const float th = static_cast<float>(sprite_->texture->height());
        u0 = sprite_->rect.x / tw;
        v0 = sprite_->rect.y / th;
        u1 = sprite_->rect.xMax() / tw;
        v1 = sprite_->rect.yMax() / th;
    }
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod_ == FillMethod::Horizontal) {
            const float cut = r.width * (1 - fillAmount_), ucut = (u1 - u0) * (1 - fillAmount_);
            if (fillOrigin_ == 1) {
                r.x += cut;
                u0 += ucut;
            }
            r.width -= cut;
            if (fillOrigin_ != 1) u1 -= ucut;
        } else if (fillMethod_ == FillMethod::Vertical) {
            const float cut = r.height * (1 - fillAmount_), vcut = (v1 - v0) * (1 - fillAmount_);
            if (fillOrigin_ == 1) {
                r.y += cut;
                v0 += vcut;
            }
            r.height -= cut;
            if (fillOrigin_ != 1) v1 -= vcut;
        }
    }
    mesh.addQuad(vertex(r.x, r.y, u0, v0), vertex(r.x, r.yMax(), u0, v1), vertex(r.xMax(), r.yMax(), u1, v1),
                 vertex(r.xMax(), r.y, u1, v0));
}

void RawImage::setTexture(std::shared_ptr<Texture> t) {
    if (change(texture_, std::move(t))) setAllDirty();
}

void RawImage::setUVRect(const Rect& r) {
    if (change(uvRect_, std::move(r))) setVerticesDirty();
}

void RawImage::onPopulateMesh(UIMesh& mesh) {
    mesh.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect& r = rt->rect();
    const Rect& uv = uvRect_;
    mesh.addQuad(vertex(r.x, r.y, uv.x, uv.y), vertex(r.x, r.yMax(), uv.x, uv.yMax()),
                 vertex(r.xMax(), r.yMax(), uv.xMax(), uv.yMax()), vertex(r.xMax(), r.y, uv.xMax(), uv.y));
}

}  // namespace engine
