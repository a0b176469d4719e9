#include "CanvasUpdateRegistry.h"

#include <algorithm>

#include "Behaviour.h"
#include "Canvas.h"
#include "Debug.h"
#include "Graphic.h"
#include "Player.h"
#include "SceneObject.h"
#include "Singletons.h"

namespace engine {

CanvasUpdateRegistry& CanvasUpdateRegistry::instance() { return Singletons::get<CanvasUpdateRegistry>(); }

CanvasUpdateRegistry::CanvasUpdateRegistry() {
    Player::addStep(FramePhase::PreRender, FrameStep::bind<&CanvasUpdateRegistry::performUpdate>(this));
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() {
    Player::removeStep(FramePhase::PreRender, FrameStep::bind<&CanvasUpdateRegistry::performUpdate>(this));
}

void CanvasUpdateRegistry::markLayoutForRebuild(const std::shared_ptr<Component>& owner,
                                                std::function<void()> rebuild) {
    if (!owner || !rebuild) return;
    for (auto& e : layouts_)
        if (e.owner.lock() == owner) return;
    layouts_.push_back({owner, std::move(rebuild)});
}

void CanvasUpdateRegistry::registerGraphicForRebuild(const std::shared_ptr<Graphic>& g) {
    if (!g || g->queued_) return;
    g->queued_ = true;
    graphics_.push_back(g);
}

namespace {

bool live(const Component& c) {
    if (c.isDestroyed() || !c.sceneObject() || !c.sceneObject()->activeInHierarchy()) return false;
    auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->enabled();
}

void placeCanvases(SceneObject& o) {
    if (auto c = o.getComponent<Canvas>())
        if (c->isRootCanvas()) {
            c->updatePlacement();
            return;
        }
    for (auto& ch : o.children()) placeCanvases(*ch);
}

}  // namespace

void CanvasUpdateRegistry::performUpdate() {
    // Layouts first: a rebuild may queue another layout or dirty a graphic; both run now.
    for (size_t i = 0; i < layouts_.size(); ++i) {
        auto owner = layouts_[i].owner.lock();
        if (!owner || !live(*owner)) continue;
        auto fn = layouts_[i].rebuild;
        Debug::guarded([&] { fn(); });
    }
    layouts_.clear();
    for (auto& root : SceneObject::roots()) placeCanvases(*root);
    std::vector<std::weak_ptr<Graphic>> pending;
    pending.swap(graphics_);
    for (auto& w : pending) {
        auto g = w.lock();
        if (!g || g->isDestroyed()) continue;
        if (!live(*g)) {
            graphics_.push_back(g);  // rebuilt once it is shown again
            continue;
        }
        g->queued_ = false;
        Debug::guarded([&] { g->rebuild(); });
    }
}

}  // namespace engine
