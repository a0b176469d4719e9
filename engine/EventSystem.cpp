/*
 * Turns each frame's touches into pointer events. process() keeps one PointerEventData per finger
 * from its Began touch to its end and passes it to press(), move() or release(). Each of these
 * raycasts at the finger's position, takes the front hit and updates the hover, then sends events
 * through sendTo() or sendUp(). The record carries the pressed, dragged and hovered objects
 * between frames, so later events reach the objects chosen at the press even when the finger has
 * left them.
 */
#include "EventSystem.h"

#include <algorithm>

#include "Canvas.h"
#include "Debug.h"
#include "Graphic.h"
#include "Input.h"
#include "Player.h"

namespace engine {

namespace {

// Non-owning. The system enabled last holds it; process() returns at once in a system that is not
// the current one.
EventSystem* g_current = nullptr;

// Walks depth first, parent before children and siblings in order, so a graphic's index in `out`
// is its drawing order. `top` exempts the starting object, which has a canvas and raycaster
// itself, from the nested canvas test.
void collect(SceneObject& o, const Canvas& canvas, bool top, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    // A nested canvas with a raycaster of its own answers for its subtree.
    if (!top && o.getComponent<Canvas>() && o.getComponent<GraphicRaycaster>()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->isDestroyed()) out.push_back(g);
    for (auto& ch : o.children()) collect(*ch, canvas, false, out);
}

void findRaycasters(SceneObject& o, std::vector<GraphicRaycaster*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto r = o.getComponent<GraphicRaycaster>())
        if (r->isActiveAndEnabled()) out.push_back(r.get());
    for (auto& ch : o.children()) findRaycasters(*ch, out);
}

const Camera* cameraOf(const RaycastResult& r) {
    if (!r.graphic) return nullptr;
    Canvas* c = r.graphic->canvas();
    return c ? c->eventCamera() : nullptr;
}

// Calls `f` on every enabled component of the object itself implementing H.
template <class H, class F>
void sendTo(SceneObject* o, F f) {
    if (!o) return;
    // Iterates over a copy, so a handler that adds or removes components does not invalidate the
    // loop.
    auto comps = o->components();
    for (auto& c : comps) {
        if (c->isDestroyed()) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !b->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) Debug::guarded([&] { f(*h); });
    }
}

// Finds the nearest object at or above `from` that implements H and calls only its first matching
// component, whereas sendTo() calls every one on a fixed object. Returns that object, or null when
// there is none.
template <class H, class F>
SceneObject* sendUp(SceneObject* from, F f) {
    H* h = nullptr;
    SceneObject* o = EventSystem::findHandler<H>(from, &h);
    if (o && h) Debug::guarded([&] { f(*h); });
    return o;
}

// Gives the pointer record an owning reference, so the object outlives a handler that removes it
// from the scene.
std::shared_ptr<SceneObject> shared(SceneObject* o) { return o ? o->shared_from_this() : nullptr; }

}  // namespace

void GraphicRaycaster::raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    if (!sceneObject()) return;
    auto canvas = sceneObject()->getComponent<Canvas>();
    if (!canvas) return;
    std::vector<Graphic*> graphics;
    collect(*sceneObject(), *canvas, true, graphics);
    const Camera* cam = canvas->eventCamera();
    for (size_t i = 0; i < graphics.size(); ++i) {
        Graphic* g = graphics[i];
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!g->raycast(screenPoint, cam)) continue;
        RaycastResult r;
        r.gameObject = g->sceneObject()->shared_from_this();
        r.graphic = g;
        r.sortingOrder = canvas->sortingOrder;
        // Graphics that were skipped or missed still count: if the first and third of three are
        // hit, their depths are 0 and 2.
        r.depth = static_cast<int>(i);
        out.push_back(std::move(r));
    }
}

EventSystem* EventSystem::current() { return g_current; }

void EventSystem::onEnable() {
    g_current = this;
    Player::addStep(FramePhase::PreUpdate, FrameStep::bind<&EventSystem::process>(this));
}

void EventSystem::onDisable() {
    Player::removeStep(FramePhase::PreUpdate, FrameStep::bind<&EventSystem::process>(this));
    if (g_current == this) g_current = nullptr;
    pointers_.clear();
}

std::vector<RaycastResult> EventSystem::raycastAll(Vector2 screenPoint) const {
    std::vector<GraphicRaycaster*> casters;
    for (auto& root : SceneObject::roots()) findRaycasters(*root, casters);
    std::vector<RaycastResult> hits;
    for (auto* c : casters) c->raycast(screenPoint, hits);
    // Hits given as (order, depth) of (0,7), (1,0), (1,3) come out as (1,3), (1,0), (0,7). Full
    // ties keep the order in which the raycasters were found.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

const PointerEventData* EventSystem::pointer(int fingerId) const {
    for (auto& p : pointers_)
        if (p->pointerId == fingerId) return p.get();
    return nullptr;
}

void EventSystem::process() {
    if (g_current != this) return;
    for (const Touch& t : Input::touches()) {
        PointerEventData* e = nullptr;
        for (auto& p : pointers_)
            if (p->pointerId == t.fingerId) e = p.get();
        if (t.phase == TouchPhase::Began) {
            if (!e) {
                // Records sit behind unique_ptr, so their addresses stay fixed when the vector
                // grows.
                pointers_.push_back(std::make_unique<PointerEventData>());
                e = pointers_.back().get();
                e->pointerId = t.fingerId;
            }
            e->delta = t.position - e->position;
            e->position = t.position;
            press(*e);
            continue;
        }
        // A finger whose Began touch this system did not see has no record and is ignored until it
        // is pressed again.
        if (!e) continue;
        e->delta = t.position - e->position;
        e->position = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            release(*e);
            std::erase_if(pointers_, [&](auto& p) { return p->pointerId == t.fingerId; });
        } else {
            move(*e);
        }
    }
}

// Moving from a button A to a button B in the same panel sends exit to A and enter to B, while the
// panel and its ancestors hear nothing. A null target exits the whole chain up to the root.
void EventSystem::hover(PointerEventData& e, SceneObject* target) {
    SceneObject* old = e.pointerEnter.get();
    if (old == target) return;
    // Exit the objects the pointer left and enter the ones it reached, below the object
    // both paths share.
    SceneObject* common = nullptr;
    for (SceneObject* a = old; a && !common; a = a->parent())
        for (SceneObject* b = target; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (SceneObject* a = old; a && a != common; a = a->parent())
        sendTo<IPointerExitHandler>(a, [&](IPointerExitHandler& h) { h.onPointerExit(e); });
    e.pointerEnter = shared(target);
    std::vector<SceneObject*> entered;
    for (SceneObject* b = target; b && b != common; b = b->parent()) entered.push_back(b);
    // The list was gathered from the target upwards; walking it backwards enters the outermost
    // object first, the reverse of the exit order.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        sendTo<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.onPointerEnter(e); });
}

void EventSystem::press(PointerEventData& e) {
    auto hits = raycastAll(e.position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.enterEventCamera = cameraOf(e.pointerCurrentRaycast);
    SceneObject* hit = e.currentRaycastObject();
    // Hover is updated before the press is sent, so an object hears enter before down.
    hover(e, hit);
    e.pressPosition = e.position;
    e.delta = {};
    e.eligibleForClick = true;
    e.dragging = false;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.pressEventCamera = e.enterEventCamera;
    SceneObject* pressed = sendUp<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
    // Without a press handler, the click handler's object is remembered instead, so that release()
    // can still click it.
    if (!pressed) pressed = findHandler<IPointerClickHandler>(hit);
    e.pointerPress = shared(pressed);
    SceneObject* drag = findHandler<IDragHandler>(hit);
    e.pointerDrag = shared(drag);
    // Sent at the press, before it is known whether the finger will move far enough to drag.
    if (drag)
        sendTo<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(e); });
}

void EventSystem::move(PointerEventData& e) {
    auto hits = raycastAll(e.position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.enterEventCamera = cameraOf(e.pointerCurrentRaycast);
    hover(e, e.currentRaycastObject());
    if (!e.pointerDrag) return;
    if (!e.dragging) {
        const float t = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 5, a move of (3,3) gives 18 < 25
        // and waits; (3,4) gives 25 and begins the drag.
        if ((e.position - e.pressPosition).sqrMagnitude() < t * t) return;
        sendTo<IBeginDragHandler>(e.pointerDrag.get(), [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
        e.dragging = true;
        // A drag of another object ends the press: that object hears the release now.
        if (e.pointerPress && e.pointerPress != e.pointerDrag) {
            sendTo<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
            e.pointerPress.reset();
        }
        // Once a drag has begun the press can no longer click, even if the finger returns to the
        // same object.
        e.eligibleForClick = false;
    }
    // A resting finger sends no drag event. pointerDrag is tested again because the handlers above
    // receive the record and may clear it.
    if (e.delta.sqrMagnitude() > 0 && e.pointerDrag)
        sendTo<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.onDrag(e); });
}

// The order is up, click, end drag, then exit. The record's press and drag fields are cleared only
// after their handlers have run, so these can still read them.
void EventSystem::release(PointerEventData& e) {
    auto hits = raycastAll(e.position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* hit = e.currentRaycastObject();
    if (e.pointerPress) {
        // This copy keeps the object alive and known for the click, even if the up handler resets
        // e.pointerPress.
        auto pressed = e.pointerPress;
        sendTo<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
        // The click handler is looked up again from what is under the finger now, so lifting it
        // elsewhere sends up without a click.
        if (e.eligibleForClick && findHandler<IPointerClickHandler>(hit) == pressed.get())
            sendTo<IPointerClickHandler>(pressed.get(), [&](IPointerClickHandler& h) { h.onPointerClick(e); });
    }
    if (e.pointerDrag && e.dragging)
        sendTo<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.onEndDrag(e); });
    e.dragging = false;
    e.pointerPress.reset();
    e.pointerDrag.reset();
    hover(e, nullptr);
}

}  // namespace engine
