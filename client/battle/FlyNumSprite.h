#pragma once
// The pooled sprite image of a floating combat text: one sign, word or digit sprite.
#include <string>

#include "ui/widgets/AtlasImage.h"

class FlyNumSprite : public AtlasImage {
public:
    static constexpr const char* kPoolType = "FlyNumSprite";

    explicit FlyNumSprite(engine::SceneObject* parent);

    void buildShowItem() override;
    std::string getPoolType() override { return kPoolType; }
    /// Both values non-zero: that size; otherwise the sprite's own size (now, or once the
    /// sprite is in).
    void SetDimensions(int32_t w, int32_t h) override;
};
