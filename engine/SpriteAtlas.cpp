/*
 * Looks sprites up by name or identity and controls their lifetime: destroying the atlas also
 * destroys its sprites, even those still held elsewhere.
 */
#include "SpriteAtlas.h"

namespace engine {

std::shared_ptr<Sprite> SpriteAtlas::getSprite(const std::string& name) const {
    // The first live match wins when names repeat.
    for (auto& s : sprites_)
        if (s && !s->isDestroyed() && s->name() == name) return s;
    return nullptr;
}

bool SpriteAtlas::canBindTo(const Sprite* s) const {
    for (auto& own : sprites_)
        if (own.get() == s) return true;
    return false;
}

void SpriteAtlas::onDestroyed() {
    for (auto& s : sprites_)
        if (s) s->destroy();
    sprites_.clear();
    texture.reset();
}

}  // namespace engine
