/*
 * Maintains the object tree, the components on each object and the order in which behaviours hear
 * awake, enable, disable and destroy. A parent, or the root list, owns its objects through shared
 * pointers, while `parent_` and a component's `owner_` are raw back pointers that have to be
 * cleared when the link ends. Behaviour callbacks can change the tree while it is being worked on,
 * so the code around them updates its state first, walks copied lists and checks again after each
 * call. Changes that can affect ray casts are reported to Physics.
 */
#include "SceneObject.h"

#include <algorithm>

#include "Behaviour.h"
#include "Debug.h"
#include "EngineState.h"
#include "Physics.h"
#include "Player.h"
#include "Renderer.h"

namespace engine {

SceneObject::SceneObject(const std::string& name) { name_ = name; }

SceneObject::~SceneObject() {
    // Components are shared and may outlive the object, so their raw back pointer is cleared here.
    for (auto& c : components_) c->owner_ = nullptr;
    if (boxColliders_ > 0) Physics::sceneChanged();
}

std::shared_ptr<SceneObject> SceneObject::create(const std::string& name, SceneObject* parent) {
    std::shared_ptr<SceneObject> obj(new SceneObject(name));
    obj->transform_ = std::make_shared<Transform>();
    obj->transform_->owner_ = obj.get();
    // The transform is held twice. Destruction empties `components_` but leaves `transform_` set,
    // so `transform()` still has something to return on a destroyed object.
    obj->components_.push_back(obj->transform_);
    // A destroyed parent is treated like none: the object becomes a root on the default layer.
    if (parent && !parent->isDestroyed()) {
        obj->parent_ = parent;
        obj->layer_ = parent->layer_;
        parent->children_.push_back(obj);
    } else {
        EngineState::get().roots.push_back(obj);
    }
    return obj;
}

const std::vector<std::shared_ptr<SceneObject>>& SceneObject::roots() { return EngineState::get().roots; }

void SceneObject::destroyAllRoots() {
    // Moved out first because each `destroyNow` takes its object off the root list, which would
    // upset a loop running over that list.
    auto list = std::move(EngineState::get().roots);
    EngineState::get().roots.clear();
    for (auto& r : list) r->destroyNow();
}

namespace {
std::shared_ptr<SceneObject> findInTree(const std::shared_ptr<SceneObject>& node, const std::string& name) {
    // An inactive node hides its whole subtree. The search is depth first, so a match deep under
    // the first child comes before the second child itself.
    if (!node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (auto& c : node->children())
        if (auto hit = findInTree(c, name)) return hit;
    return nullptr;
}
}  // namespace

std::shared_ptr<SceneObject> SceneObject::find(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    auto roots = EngineState::get().roots;
    if (nameOrPath.find('/') != std::string::npos) {
        // "/a/b/c" becomes root "a" and rest "b/c". "/a" leaves the rest empty and so matches
        // roots only, whereas plain "a" searches the whole tree.
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (auto& r : roots) {
            if (r->name() != first || !r->activeInHierarchy()) continue;
            if (rest.empty()) return r;
            auto hit = r->findChild(rest);
            // An inactive or missing hit does not end the search; another root of the same name
            // may still hold the path.
            if (hit && hit->activeInHierarchy()) return hit;
        }
        return nullptr;
    }
    for (auto& r : roots)
        if (auto hit = findInTree(r, nameOrPath)) return hit;
    return nullptr;
}

std::shared_ptr<SceneObject> SceneObject::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

std::shared_ptr<SceneObject> SceneObject::findChild(const std::string& path) const {
    if (path.empty()) return nullptr;
    const SceneObject* node = this;
    std::shared_ptr<SceneObject> hit;
    size_t start = 0;
    // For "b/c" the first round takes "b" and sets `start` to 2, and the second takes "c" and
    // stops. Each level settles on the first child of that name without going back: if that "b"
    // has no "c", the result is null even when a later "b" has one. Inactive children count as
    // well.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        hit = nullptr;
        for (auto& c : node->children_)
            if (c->name() == part) {
                hit = c;
                break;
            }
        if (!hit) return nullptr;
        node = hit.get();
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return hit;
}

SceneObject* SceneObject::root() {
    SceneObject* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool SceneObject::activeInHierarchy() const {
    // One switched-off or destroyed ancestor is enough to make the object inactive, whatever its
    // own flag says.
    for (const SceneObject* n = this; n; n = n->parent_)
        if (!n->active_ || n->isDestroyed()) return false;
    return true;
}

void SceneObject::setLayer(int l) {
    if (layer_ == l) return;
    // Children keep their own layer; they take the parent's only when they are created.
    layer_ = l;
    Physics::sceneChanged();
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    // Taken before the flag flips, because `activationChanged` compares the old state with the
    // new. An object under an inactive parent is inactive both times, so no callback runs.
    bool was = activeInHierarchy();
    active_ = on;
    Physics::sceneChanged();
    activationChanged(was);
}

void SceneObject::activationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Only this object and the descendants whose own flags are on change state.
    std::vector<std::shared_ptr<Behaviour>> list;
    // This object's behaviours are taken whatever its flag, since it may just have been switched
    // off. Descendants with their own flag off are skipped with their subtrees: they were inactive
    // before and still are.
    ownBehaviours(list);
    for (auto& ch : children_) ch->collectBehaviours(list, true);
    for (auto& b : list) {
        // An earlier callback in this loop may have destroyed or detached this one; the list's
        // shared pointer only keeps the memory alive.
        if (b->isDestroyed() || !b->sceneObject()) continue;
        // A callback may have changed the hierarchy again; follow its current state.
        bool active = b->sceneObject()->activeInHierarchy();
        if (now && active) {
            // `awake` runs once in a behaviour's life, at its first activation and even when it is
            // disabled. `enabled_` is read after it, so a behaviour that disables itself in
            // `awake` gets no `onEnable`.
            if (!b->awoken_) {
                b->awoken_ = true;
                Debug::guarded([&] { b->awake(); });
            }
            Player::sync(*b);
            if (b->enabled_ && b->dying_ == Behaviour::Dying::No) Debug::guarded([&] { b->onEnable(); });
        } else if (!now && !active && b->awoken_) {
            Player::sync(*b);
            if (b->enabled_ && b->dying_ == Behaviour::Dying::No) Debug::guarded([&] { b->onDisable(); });
        }
    }
}

void SceneObject::setParent(SceneObject* parent) {
    if (isDestroyed()) return;
    if (parent && parent->isDestroyed()) parent = nullptr;
    if (parent == parent_ || parent == this) return;
    // Walks up from the new parent. Meeting this object would mean a cycle, in which upward walks
    // such as `root()` would never end.
    for (SceneObject* n = parent; n; n = n->parent_) {
        if (n == this) {
            Debug::logError("SceneObject::setParent: '" + name_ + "' cannot be moved under its own descendant");
            return;
        }
    }
    bool was = activeInHierarchy();
    // Between leaving the old list and entering the new one, this may be the only owning pointer.
    auto self = shared_from_this();
    Physics::sceneChanged();
    detachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self);
    } else {
        EngineState::get().roots.push_back(self);
    }
    transform_->parentChanged();
    // Comes last, so callbacks already see the new parent. The object's layer is not changed by
    // the move.
    activationChanged(was);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : EngineState::get().roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // A destroyed object has no parent and is not among the roots, so it ends up here.
    return -1;
}

void SceneObject::setSiblingIndex(int index) {
    int from = siblingIndex();
    if (from < 0) return;
    auto& list = parent_ ? parent_->children_ : EngineState::get().roots;
    // The list holds at least this object, so the upper bound is never negative. The index is the
    // final position: moving A to 2 in A B C D first leaves B C D, then gives B C A D.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (to == from) return;
    auto self = list[static_cast<size_t>(from)];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, self);
    Physics::sceneChanged();  // ray casts report equally near boxes in hierarchy order
}

void SceneObject::detachFromParent() {
    // Erasing the list entry may drop the last other owner, and `parent_` is still written
    // afterwards.
    auto self = shared_from_this();
    auto& list = parent_ ? parent_->children_ : EngineState::get().roots;
    auto it = std::find(list.begin(), list.end(), self);
    if (it != list.end()) list.erase(it);
    parent_ = nullptr;
}

void SceneObject::attach(const std::shared_ptr<Component>& c) {
    c->owner_ = this;
    components_.push_back(c);
    // The cast is unchecked and relies on `rendererKind_` being set on renderers only. The first
    // one added stays the object's renderer.
    if (!renderer_ && c->rendererKind_) renderer_ = static_cast<Renderer*>(c.get());
    c->onAttached();
    if (auto b = std::dynamic_pointer_cast<Behaviour>(c)) {
        // On an inactive object nothing is called yet; `activationChanged` wakes the behaviour
        // when the object first becomes active.
        if (activeInHierarchy()) {
            b->awoken_ = true;
            Debug::guarded([&] { b->awake(); });
            Player::sync(*b);
            if (b->enabled_ && b->dying_ == Behaviour::Dying::No) Debug::guarded([&] { b->onEnable(); });
        }
    }
}

void SceneObject::replaceTransform(const std::shared_ptr<Transform>& t) {
    if (isDestroyed()) return;
    t->owner_ = this;
    // The local placement is copied while the old transform is still in use, before it is marked
    // destroyed below.
    t->copyLocalFrom(*transform_);
    auto it = std::find(components_.begin(), components_.end(), transform_);
    // The new transform takes the old one's slot, so the component order stays the same.
    if (it != components_.end()) *it = t;
    transform_->markDestroyed();
    transform_->owner_ = nullptr;
    transform_ = t;
    t->onAttached();
    // The children's placement now resolves through the new transform.
    t->parentChanged();
    for (auto& ch : children_) ch->transform_->parentChanged();
    Physics::sceneChanged();  // the new transform may place the object's boxes apart
}

std::shared_ptr<Component> SceneObject::getComponent(const std::string& typeName) const {
    // Compares exact type names, so a base class name does not find a derived component, unlike
    // the template version, which goes by dynamic cast.
    for (auto& c : components_)
        if (!c->isDestroyed() && typeName == c->typeName()) return c;
    return nullptr;
}

void SceneObject::ownBehaviours(std::vector<std::shared_ptr<Behaviour>>& out) const {
    for (auto& c : components_)
        if (!c->isDestroyed())
            if (auto b = std::dynamic_pointer_cast<Behaviour>(c)) out.push_back(b);
}

void SceneObject::collectBehaviours(std::vector<std::shared_ptr<Behaviour>>& out, bool activeOnly) const {
    // Tests only each object's own flag, not its ancestors; the caller has to know that the top is
    // active.
    if (activeOnly && !active_) return;
    ownBehaviours(out);
    for (auto& ch : children_) ch->collectBehaviours(out, activeOnly);
}

void SceneObject::removeComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
    // `c` is only compared after the erase, not dereferenced. If it was the object's renderer, the
    // next one in component order takes its place.
    if (c == renderer_) {
        renderer_ = nullptr;
        for (auto& k : components_)
            if (k->rendererKind_) {
                renderer_ = static_cast<Renderer*>(k.get());
                break;
            }
    }
}

void SceneObject::destroyNow() {
    // `isDestroyed()` turns true only at the end, so `destroying_` is what stops a callback from
    // starting the destruction again.
    if (isDestroyed() || destroying_) return;
    destroying_ = true;
    Physics::sceneChanged();
    auto self = shared_from_this();
    // Each behaviour hears onDisable (when it was enabled) and onDestroy exactly once:
    // this object's first disable, then the children go, then this object's destroy.
    std::vector<std::shared_ptr<Behaviour>> own;
    ownBehaviours(own);
    // Taken once, before any callback can switch the object off, so both notifications get the
    // same answer.
    bool wasActive = activeInHierarchy();
    for (auto& b : own)
        if (!b->isDestroyed()) b->notifyDisabling(wasActive);
    // Loops over a copy because each child removes itself from `children_` as it goes.
    for (auto kids = children_; auto& k : kids) k->destroyNow();
    for (auto& b : own)
        if (!b->isDestroyed()) b->notifyDestroyed(wasActive);
    // Children made by the callbacks above go too.
    for (auto kids = children_; auto& k : kids) k->destroyNow();
    auto comps = std::move(components_);
    components_.clear();
    renderer_ = nullptr;
    for (auto& c : comps) {
        // Runs while `owner_` is still set, so the component can reach its object for the last
        // time.
        c->onComponentDestroyed();
        c->markDestroyed();
        c->owner_ = nullptr;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->stopRunning();
        // Must be the last use of `c`, since the pointer is given away here.
        Player::holdThroughPass(std::move(c));
    }
    children_.clear();
    detachFromParent();
    markDestroyed();
}

void SceneObject::tearDown() {
    if (isDestroyed()) return;
    // Marked first, unlike in `destroyNow`, as no callbacks need to find the object alive. The
    // object is not taken out of its parent's list or the root list; that is left to the caller.
    markDestroyed();
    Physics::sceneChanged();
    for (auto& k : children_) {
        k->tearDown();
        // A child that was already destroyed returns early from `tearDown`, so its back pointer is
        // cleared here as well.
        k->parent_ = nullptr;
    }
    for (auto& c : components_) {
        c->markDestroyed();
        c->owner_ = nullptr;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->stopRunning();
        Player::holdThroughPass(c);
    }
    components_.clear();
    renderer_ = nullptr;
    children_.clear();
    parent_ = nullptr;
}

void SceneObject::destroy(SceneObject* obj) {
    if (!obj || obj->isDestroyed()) return;
    // The queue is given a shared pointer rather than the raw one, so the request does not depend
    // on a bare address.
    if (auto* p = Player::current())
        p->queueDestroy(obj->shared_from_this());
    else
        obj->destroyNow();
}

void SceneObject::destroy(Component* comp) {
    if (!comp || comp->isDestroyed()) return;
    if (dynamic_cast<Transform*>(comp)) return;  // a transform goes with its object only
    if (auto* p = Player::current())
        p->queueDestroy(comp->shared_from_this());
    else
        destroyImmediate(comp);
}

void SceneObject::destroyImmediate(SceneObject* obj) {
    if (obj) obj->destroyNow();
}

void SceneObject::destroyImmediate(Component* comp) {
    if (!comp || comp->isDestroyed() || dynamic_cast<Transform*>(comp)) return;
    // `removeComponent` drops the object's reference, which may be the last one, and `comp` is
    // still used after that.
    auto keep = comp->shared_from_this();
    if (auto* b = dynamic_cast<Behaviour*>(comp))
        b->notifyDestroyed(b->sceneObject() && b->sceneObject()->activeInHierarchy());
    if (comp->isDestroyed()) return;  // its onDestroy destroyed it already
    comp->onComponentDestroyed();
    comp->markDestroyed();
    if (auto* b = dynamic_cast<Behaviour*>(comp)) b->stopRunning();
    // Done after the component is marked destroyed and stopped. It also picks a new renderer for
    // the object when this was the current one.
    if (comp->owner_) comp->owner_->removeComponent(comp);
    comp->owner_ = nullptr;
    Player::holdThroughPass(std::move(keep));
}

}  // namespace engine
