#pragma once
// Stands for the engine's interface image: a graphic showing a sprite, drawn whole
// (simple), in nine pieces by its border (sliced), repeated at its size (tiled) or cut by a
// fill amount along an axis or around a centre (filled). Quads run lower-left, upper-left,
// upper-right, lower-right; a radial piece is a triangle kept as a quad with its last two
// corners equal.
#include <memory>

#include "Graphic.h"
#include "Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s);
    ImageType type() const { return type_; }
    void setType(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    /// 0: from the left (bottom for vertical fills); 1: from the right (top).
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o);
    float fillAmount() const { return fillAmount_; }
    /// Clamped into 0..1.
    void setFillAmount(float a);
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    /// Kept at 0.01 or more.
    void setPixelsPerUnitMultiplier(float m);

    std::shared_ptr<Texture> mainTexture() const override;
    /// Sizes the rectangle to the sprite's rectangle.
    void setNativeSize();

protected:
    void onPopulateMesh(UIMesh& mesh) override;

private:
    void populateRadial(UIMesh& mesh, const Rect& r, const Rect& uv) const;

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    float ppuMultiplier_ = 1;
};

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t);
    /// The part of the texture shown, in 0..1 of its size.
    Rect uvRect() const { return uvRect_; }
    void setUVRect(const Rect& r);
    std::shared_ptr<Texture> mainTexture() const override { return texture_; }

protected:
    void onPopulateMesh(UIMesh& mesh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
