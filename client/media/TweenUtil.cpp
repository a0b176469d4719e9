#include "media/TweenUtil.h"

#include "engine/Singletons.h"

namespace {
struct TweenState {
    int frames = 0;
};
}  // namespace

int& TweenUtil::frames() { return engine::Singletons::get<TweenState>().frames; }

void TweenUtil::onEnterFrame(float /*deltaTime*/) { ++frames(); }
