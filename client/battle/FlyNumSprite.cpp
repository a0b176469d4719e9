#include "battle/FlyNumSprite.h"

// The image is built by the base constructor; only the name is this class's own.
FlyNumSprite::FlyNumSprite(engine::SceneObject* parent) : AtlasImage(parent) {
    if (content) content->setName("FlyNumSprite");
}

void FlyNumSprite::buildShowItem() {
    AtlasImage::buildShowItem();
    if (content) content->setName("FlyNumSprite");
}

void FlyNumSprite::SetDimensions(int32_t w, int32_t h) {
    if (w != 0 && h != 0) {
        AtlasImage::SetDimensions(w, h);
        return;
    }
    // No size of its own: a later sprite load sizes the image to the sprite.
    AtlasImage::SetDimensions(0, 0);
    resetSize();
}
