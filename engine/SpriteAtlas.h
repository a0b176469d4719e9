#pragma once
// Stands for the engine's sprite atlas: a packed texture and the sprites cut from it.
#include <memory>
#include <string>
#include <vector>

#include "Sprite.h"

namespace engine {

class SpriteAtlas : public Asset {
    ENGINE_ASSET(SpriteAtlas)
public:
    /// The packed texture (may be null).
    std::shared_ptr<Texture2D> texture;

    void addSprite(std::shared_ptr<Sprite> s) { sprites_.push_back(std::move(s)); }
    /// The sprite of that name, or null.
    std::shared_ptr<Sprite> getSprite(const std::string& name) const;
    const std::vector<std::shared_ptr<Sprite>>& getSprites() const { return sprites_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    /// True when the sprite belongs to this atlas.
    bool canBindTo(const Sprite* s) const;

protected:
    void onDestroyed() override;

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
