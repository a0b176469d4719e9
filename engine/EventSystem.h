#pragma once
// Stands for the engine's interface event system: each frame (in the pre-update phase) it
// turns the injected touches into pointer events on the interface objects under them.
//
// Hits come from the graphic raycasters of the canvases, sorted by canvas sorting order,
// then by drawing order (the later drawn first). Handlers are found from the hit object up
// the hierarchy, on enabled components. A press goes to the press handler; the release goes
// to the same object, and a click only when the object under the release has that same
// click handler. A drag begins once the pointer moved more than the drag threshold from
// where it was pressed.
#include <memory>
#include <vector>

#include "Behaviour.h"
#include "Camera.h"
#include "Math.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct RaycastResult {
    std::shared_ptr<SceneObject> gameObject;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;
    bool isValid() const { return gameObject != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Vector2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;
    /// The camera of the canvas hit at the press (null for an overlay canvas).
    const Camera* pressEventCamera = nullptr;
    /// The camera of the canvas under the pointer now.
    const Camera* enterEventCamera = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object that took the press, the drag and the pointer's hover.
    std::shared_ptr<SceneObject> pointerPress;
    std::shared_ptr<SceneObject> pointerDrag;
    std::shared_ptr<SceneObject> pointerEnter;
    /// The object the current raycast hit (what is under the pointer).
    SceneObject* currentRaycastObject() const { return pointerCurrentRaycast.gameObject.get(); }
};

// Handler interfaces a component implements to hear pointer events.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};

/// Hit-tests the graphics of the canvas on its object.
class GraphicRaycaster : public Behaviour {
    ENGINE_COMPONENT(GraphicRaycaster)
public:
    /// Layers that block (kept for the settings; graphics are never blocked).
    int blockingMask = -1;
    /// Adds the hits at the screen point, with their drawing order.
    void raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
};

class EventSystem : public Behaviour {
    ENGINE_COMPONENT(EventSystem)
public:
    static EventSystem* current();
    int pixelDragThreshold = 5;
    bool sendNavigationEvents = true;

    /// Every hit at the screen point, front first.
    std::vector<RaycastResult> raycastAll(Vector2 screenPoint) const;
    /// The pointer record of a finger, or null when the finger is up.
    const PointerEventData* pointer(int fingerId) const;
    /// Runs the pointer events of this frame's touches (the pre-update step).
    void process();

    void onEnable() override;
    void onDisable() override;

    /// The object at or above `from` with an enabled component implementing H, or null.
    template <class H>
    static SceneObject* findHandler(SceneObject* from, H** handler = nullptr);

private:
    void press(PointerEventData& e);
    void move(PointerEventData& e);
    void release(PointerEventData& e);
    void hover(PointerEventData& e, SceneObject* target);
    std::vector<std::unique_ptr<PointerEventData>> pointers_;
};

/// Marks the component that provides input to the event system (the touches are read by
/// the event system itself).
class StandaloneInputModule : public Behaviour {
    ENGINE_COMPONENT(StandaloneInputModule)
};

}  // namespace engine

#include "SceneObject.h"

namespace engine {

template <class H>
SceneObject* EventSystem::findHandler(SceneObject* from, H** handler) {
    for (SceneObject* o = from; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->isDestroyed()) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && !b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (handler) *handler = h;
                return o;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
