#include "SceneObject.h"

#include <algorithm>

#include "Behaviour.h"
#include "Debug.h"
#include "EngineState.h"
#include "Player.h"

namespace engine {

SceneObject::SceneObject(const std::string& name) { name_ = name; }

SceneObject::~SceneObject() = default;

std::shared_ptr<SceneObject> SceneObject::create(const std::string& name, SceneObject* parent) {
    std::shared_ptr<SceneObject> obj(new SceneObject(name));
    obj->transform_ = std::make_shared<Transform>();
    obj->transform_->owner_ = obj.get();
    obj->components_.push_back(obj->transform_);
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
    auto list = std::move(EngineState::get().roots);
    EngineState::get().roots.clear();
    for (auto& r : list) r->destroyNow();
}

namespace {
std::shared_ptr<SceneObject> findInTree(const std::shared_ptr<SceneObject>& node, const std::string& name) {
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
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        auto slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (auto& r : roots) {
            if (r->name() != first || !r->activeInHierarchy()) continue;
            if (rest.empty()) return r;
            auto hit = r->findChild(rest);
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
    for (const SceneObject* n = this; n; n = n->parent_)
        if (!n->active_ || n->isDestroyed()) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    activationChanged(was);
}

void SceneObject::activationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    std::vector<std::shared_ptr<Behaviour>> list;
    collectBehaviours(list, false);
    for (auto& b : list) {
        if (!b->sceneObject()->activeInHierarchy() && now) continue;
        try {
            if (now) {
                if (!b->awoken_) {
                    b->awoken_ = true;
                    b->awake();
                }
                if (b->enabled_) b->onEnable();
            } else if (b->awoken_ && b->enabled_) {
                b->onDisable();
            }
        } catch (const std::exception& e) {
            Debug::logException(e.what());
        }
    }
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent == parent_ || parent == this) return;
    bool was = activeInHierarchy();
    auto self = shared_from_this();
    detachFromParent();
    if (parent && !parent->isDestroyed()) {
        parent_ = parent;
        parent->children_.push_back(self);
    } else {
        EngineState::get().roots.push_back(self);
    }
    activationChanged(was);
}

void SceneObject::detachFromParent() {
    auto self = shared_from_this();
    auto& list = parent_ ? parent_->children_ : EngineState::get().roots;
    auto it = std::find(list.begin(), list.end(), self);
    if (it != list.end()) list.erase(it);
    parent_ = nullptr;
}

void SceneObject::attach(const std::shared_ptr<Component>& c) {
    c->owner_ = this;
    components_.push_back(c);
    c->onAttached();
    if (auto b = std::dynamic_pointer_cast<Behaviour>(c)) {
        if (activeInHierarchy()) {
            b->awoken_ = true;
            try {
                b->awake();
                if (b->enabled_) b->onEnable();
            } catch (const std::exception& e) {
                Debug::logException(e.what());
            }
        }
    }
}

std::shared_ptr<Component> SceneObject::getComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->isDestroyed() && typeName == c->typeName()) return c;
    return nullptr;
}

void SceneObject::collectBehaviours(std::vector<std::shared_ptr<Behaviour>>& out, bool activeOnly) const {
    if (activeOnly && !active_) return;
    for (auto& c : components_)
        if (!c->isDestroyed())
            if (auto b = std::dynamic_pointer_cast<Behaviour>(c)) out.push_back(b);
    for (auto& ch : children_) ch->collectBehaviours(out, activeOnly);
}

void SceneObject::removeComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

void SceneObject::destroyNow() {
    if (isDestroyed()) return;
    auto self = shared_from_this();
    std::vector<std::shared_ptr<Behaviour>> list;
    collectBehaviours(list, false);
    for (auto& b : list) {
        if (!b->awoken_) continue;
        try {
            if (b->enabled_ && b->sceneObject()->activeInHierarchy()) b->onDisable();
            b->onDestroy();
        } catch (const std::exception& e) {
            Debug::logException(e.what());
        }
    }
    // Children first, then this object's own components.
    auto kids = children_;
    for (auto& k : kids) k->destroyNow();
    for (auto& c : components_) {
        c->onComponentDestroyed();
        c->markDestroyed();
        c->owner_ = nullptr;
    }
    components_.clear();
    children_.clear();
    detachFromParent();
    markDestroyed();
}

void SceneObject::destroy(SceneObject* obj) {
    if (!obj || obj->isDestroyed()) return;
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
    auto keep = comp->shared_from_this();
    if (auto* b = dynamic_cast<Behaviour*>(comp)) {
        if (b->awoken_) {
            try {
                if (b->enabled_ && b->sceneObject() && b->sceneObject()->activeInHierarchy()) b->onDisable();
                b->onDestroy();
            } catch (const std::exception& e) {
                Debug::logException(e.what());
            }
        }
    }
    comp->onComponentDestroyed();
    comp->markDestroyed();
    if (comp->owner_) comp->owner_->removeComponent(comp);
    comp->owner_ = nullptr;
}

}  // namespace engine
