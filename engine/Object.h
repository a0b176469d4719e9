#pragma once
// Stands for the engine's base object: a name, an instance id and a destroyed flag.
// Holders keep shared or weak pointers; a destroyed object stays allocated while held
// but reads as destroyed, so callers test `alive(p)` instead of comparing to null. Its
// lifetime ends when it is destroyed: delegates bound to it read as empty from then on.
#include <cstdint>
#include <memory>
#include <string>

#include "Delegate.h"

namespace engine {

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void setName(const std::string& n) { name_ = n; }
    int64_t instanceId() const { return id_; }
    bool isDestroyed() const { return destroyed_; }
    /// The life its callbacks share (see Delegate.h).
    const Lifetime& lifetime() const { return lifetime_; }

protected:
    void markDestroyed() {
        destroyed_ = true;
        lifetime_.end();
    }
    std::string name_;

private:
    int64_t id_;
    Lifetime lifetime_;
    bool destroyed_ = false;
    friend class SceneObject;
    friend class Player;
};

/// True when the pointer holds an object that has not been destroyed.
template <class T>
bool alive(const std::shared_ptr<T>& p) {
    return p && !p->isDestroyed();
}
template <class T>
bool alive(const std::weak_ptr<T>& p) {
    auto s = p.lock();
    return s && !s->isDestroyed();
}
template <class T>
bool alive(const T* p) {
    return p && !p->isDestroyed();
}

}  // namespace engine
