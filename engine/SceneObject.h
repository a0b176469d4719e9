#pragma once
// Stands for the engine's scene object: a named node with a layer, an active flag, a
// parent, children and components. Objects without a parent are the scene's roots.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "Transform.h"

namespace engine {

class Behaviour;
class Renderer;

class SceneObject : public Object, public std::enable_shared_from_this<SceneObject> {
public:
    /// Makes an object under `parent` (a scene root when null), on the parent's layer.
    static std::shared_ptr<SceneObject> create(const std::string& name,
                                               SceneObject* parent = nullptr);

    /// The first active object whose name (or child path from a root, "a/b") matches.
    static std::shared_ptr<SceneObject> find(const std::string& nameOrPath);
    /// Every root object of the scene, in creation order.
    static const std::vector<std::shared_ptr<SceneObject>>& roots();
    /// Destroys every object at once (tests and quitting).
    static void destroyAllRoots();

    /// Deferred destruction at the end of the current frame (at once without a Player).
    static void destroy(SceneObject* obj);
    static void destroy(Component* comp);
    /// Immediate destruction.
    static void destroyImmediate(SceneObject* obj);
    static void destroyImmediate(Component* comp);

    ~SceneObject() override;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    /// Moves the object under `parent` (a root when null or destroyed); ignored for the
    /// object itself and refused (logged as an error) for one of its descendants.
    void setParent(SceneObject* parent);
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    std::shared_ptr<SceneObject> child(int i) const;
    /// The descendant at a child path ("a/b/c"), or null; a plain name finds a direct child.
    std::shared_ptr<SceneObject> findChild(const std::string& path) const;
    SceneObject* root();
    /// Position among the parent's children (among the roots for a root); -1 once destroyed.
    int siblingIndex() const;
    /// Moves the object to position `index` among its siblings, clamped into range.
    void setSiblingIndex(int index);

    // State.
    int layer() const { return layer_; }
    void setLayer(int l);
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& t) { tag_ = t; }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    void setDontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    // Components.
    /// Adds a component. A kind of transform replaces the object's transform (taking over
    /// its local placement) unless the object's transform is of that kind already.
    template <class T, class... A>
    std::shared_ptr<T> addComponent(A&&... args) {
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto same = std::dynamic_pointer_cast<T>(transform_)) return same;
            auto c = std::make_shared<T>(std::forward<A>(args)...);
            replaceTransform(c);
            return c;
        } else {
            auto c = std::make_shared<T>(std::forward<A>(args)...);
            if constexpr (std::is_base_of_v<Behaviour, T>) c->template adoptCallbacksOf<T>();
            attach(c);
            return c;
        }
    }
    template <class T>
    std::shared_ptr<T> getComponent() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> getComponents() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(t);
        return out;
    }
    /// The first component whose type name is `typeName`, or null.
    std::shared_ptr<Component> getComponent(const std::string& typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// The first renderer among the components, kept as they are added and removed (null
    /// without one). A renderer destroyed to the end of the frame is still listed.
    Renderer* renderer() const { return renderer_; }

private:
    explicit SceneObject(const std::string& name);
    void attach(const std::shared_ptr<Component>& c);
    void replaceTransform(const std::shared_ptr<Transform>& t);
    void detachFromParent();
    void destroyNow();
    /// Marks the subtree destroyed without running any callback (engine tear-down).
    void tearDown();
    void removeComponent(Component* c);
    void activationChanged(bool wasActive);
    void ownBehaviours(std::vector<std::shared_ptr<class Behaviour>>& out) const;
    void collectBehaviours(std::vector<std::shared_ptr<class Behaviour>>& out, bool activeOnly) const;

    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Renderer* renderer_ = nullptr;
    std::shared_ptr<Transform> transform_;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroying_ = false;
    int boxColliders_ = 0;  // attached box colliders: moving such an object changes what ray casts hit
    friend class Player;
    friend class BoxCollider;
    friend class Transform;
    friend class Behaviour;
    friend struct EngineState;
};

}  // namespace engine
