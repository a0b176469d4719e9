#pragma once
// Stands for the engine's canvas update: once per frame, in the pre-render phase (after the
// after-frame callbacks), the queued layout rebuilds run, then every dirty graphic rebuilds
// its mesh. Also the layout rebuild registry that layout components queue themselves in.
#include <functional>
#include <memory>
#include <vector>

#include "Delegate.h"

namespace engine {

class Component;
class Graphic;

class CanvasUpdateRegistry : public LifetimeOwner {
public:
    static CanvasUpdateRegistry& instance();
    CanvasUpdateRegistry();
    ~CanvasUpdateRegistry();

    /// Queues a layout rebuild of the component; it runs once at the next canvas update,
    /// unless the component is gone or inactive by then.
    void markLayoutForRebuild(const std::shared_ptr<Component>& owner, std::function<void()> rebuild);
    /// Queues the graphic for a mesh rebuild.
    void registerGraphicForRebuild(const std::shared_ptr<Graphic>& g);
    size_t pendingLayouts() const { return layouts_.size(); }
    size_t pendingGraphics() const { return graphics_.size(); }

    /// The canvas update: layouts, then placement of root canvases, then meshes.
    void performUpdate();

private:
    struct LayoutEntry {
        std::weak_ptr<Component> owner;
        std::function<void()> rebuild;
    };
    std::vector<LayoutEntry> layouts_;
    std::vector<std::weak_ptr<Graphic>> graphics_;
};

}  // namespace engine
