#include "Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Mathf.h"
#include "SafeMath.h"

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

namespace {
constexpr float kReferencePixelsPerUnit = 100;
// Tiles beyond this many are not drawn one by one: the tile grows instead.
constexpr int kMaxTiles = 4096;
constexpr float kPi = 3.14159265358979323846f;

// The point where the ray from c at `deg` degrees leaves the rectangle.
Vector2 edgePoint(const Rect& r, Vector2 c, float deg) {
    const float a = deg * kPi / 180;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

// Degrees from a0 going clockwise to a, in [0, 360).
float clockwiseFrom(float a0, float a) {
    float d = std::fmod(a0 - a, 360.0f);
    if (d < 0) d += 360;
    return d;
}
}  // namespace

void Image::onPopulateMesh(UIMesh& mesh) {
    mesh.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // The sprite's uv rectangle in its texture (the whole texture without one).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float tw = 0, th = 0;
    if (sprite_ && sprite_->texture && sprite_->texture->width() > 0 && sprite_->texture->height() > 0) {
        tw = static_cast<float>(sprite_->texture->width());
        th = static_cast<float>(sprite_->texture->height());
        u0 = sprite_->rect.x / tw;
        v0 = sprite_->rect.y / th;
        u1 = sprite_->rect.xMax() / tw;
        v1 = sprite_->rect.yMax() / th;
    }
    // Units per sprite pixel.
    const float unit = sprite_ && sprite_->pixelsPerUnit > 0
                           ? kReferencePixelsPerUnit / sprite_->pixelsPerUnit / ppuMultiplier_
                           : 1.0f / ppuMultiplier_;
    auto quad = [&](float x0, float y0, float x1, float y1, float qu0, float qv0, float qu1, float qv1) {
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        mesh.addQuad(vertex(x0, y0, qu0, qv0), vertex(x0, y1, qu0, qv1), vertex(x1, y1, qu1, qv1),
                     vertex(x1, y0, qu1, qv0));
    };
    const bool bordered = sprite_ && tw > 0 &&
                          (sprite_->border[0] > 0 || sprite_->border[1] > 0 || sprite_->border[2] > 0 ||
                           sprite_->border[3] > 0);
    if (type_ == ImageType::Sliced && bordered) {
        // Nine pieces: the corners keep their size, the edges stretch along, the centre both
        // ways. Borders larger than the rectangle shrink in proportion.
        float l = sprite_->border[0] * unit, b = sprite_->border[1] * unit;
        float rr = sprite_->border[2] * unit, t = sprite_->border[3] * unit;
        if (l + rr > r.width && l + rr > 0) {
            const float k = r.width / (l + rr);
            l *= k, rr *= k;
        }
        if (b + t > r.height && b + t > 0) {
            const float k = r.height / (b + t);
            b *= k, t *= k;
        }
        const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
        const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
        const float us[4] = {u0, u0 + sprite_->border[0] / tw, u1 - sprite_->border[2] / tw, u1};
        const float vs[4] = {v0, v0 + sprite_->border[1] / th, v1 - sprite_->border[3] / th, v1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
        return;
    }
    if (type_ == ImageType::Tiled && sprite_ && tw > 0) {
        // The sprite repeats at its own size from the lower-left corner; the last row and
        // column are cut, with their texture coordinates.
        float tileW = sprite_->rect.width * unit, tileH = sprite_->rect.height * unit;
        if (tileW <= 0 || tileH <= 0) return;
        while ((r.width / tileW) * (r.height / tileH) > kMaxTiles) tileW *= 2, tileH *= 2;
        // Tiles are counted, not stepped to the edge: far from the origin a step smaller
        // than the coordinates' precision would never arrive.
        const auto count = [](float length, float tile) {
            return std::clamp(safe::ceilClamped<int>((length - 1e-4f) / tile), 0, kMaxTiles);
        };
        const int rows = count(r.height, tileH), cols = count(r.width, tileW);
        for (int j = 0; j < rows; ++j) {
            const float y = r.y + static_cast<float>(j) * tileH;
            const float y1 = std::min(y + tileH, r.yMax());
            const float fv = (y1 - y) / tileH;
            for (int i = 0; i < cols; ++i) {
                const float x = r.x + static_cast<float>(i) * tileW;
                const float x1 = std::min(x + tileW, r.xMax());
                const float fu = (x1 - x) / tileW;
                quad(x, y, x1, y1, u0, v0, u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv);
            }
        }
        return;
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
        } else {
            populateRadial(mesh, r, {u0, v0, u1 - u0, v1 - v0});
            return;
        }
    }
    mesh.addQuad(vertex(r.x, r.y, u0, v0), vertex(r.x, r.yMax(), u0, v1), vertex(r.xMax(), r.yMax(), u1, v1),
                 vertex(r.xMax(), r.y, u1, v0));
}

void Image::populateRadial(UIMesh& mesh, const Rect& r, const Rect& uv) const {
    // A sector swept clockwise from the origin's side: around the centre (360), the middle
    // of an edge (180) or a corner (90). Each piece is a triangle from the centre to two
    // points of the border, kept as a quad whose last two corners are the same.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    Vector2 c;
    float start = 0, sweep = 0;
    if (fillMethod_ == FillMethod::Radial360) {
        c = r.center();
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = starts[o];
        sweep = 360;
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vector2 centres[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};  // bottom, left, top, right
        const float starts[4] = {180, 90, 0, -90};
        c = centres[o];
        start = starts[o];
        sweep = 180;
    } else {
        const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        const float starts[4] = {90, 0, -90, 180};  // bottom-left, top-left, top-right, bottom-right
        c = corners[o];
        start = starts[o];
        sweep = 90;
    }
    const float end = sweep * std::min(fillAmount_, 1.0f);
    std::vector<float> cuts{0};
    for (Vector2 k : {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.y}}) {
        if ((k - c).sqrMagnitude() < 1e-8f) continue;
        const float d = clockwiseFrom(start, std::atan2(k.y - c.y, k.x - c.x) * 180 / kPi);
        if (d > 1e-3f && d < end - 1e-3f) cuts.push_back(d);
    }
    cuts.push_back(end);
    std::sort(cuts.begin(), cuts.end());
    auto at = [&](Vector2 p) {
        const float fu = r.width > 0 ? (p.x - r.x) / r.width : 0, fv = r.height > 0 ? (p.y - r.y) / r.height : 0;
        return vertex(p.x, p.y, uv.x + uv.width * fu, uv.y + uv.height * fv);
    };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] <= 1e-4f) continue;
        const Vector2 a = edgePoint(r, c, start - cuts[i]), b = edgePoint(r, c, start - cuts[i + 1]);
        mesh.addQuad(at(c), at(a), at(b), at(b));
    }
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
