#pragma once
// Stands for the engine's component: a piece of behaviour or data on a scene object,
// found by its type or its type name.
#include <memory>
#include <string>

#include "Object.h"

namespace engine {

class SceneObject;

class Component : public Object, public std::enable_shared_from_this<Component> {
public:
    /// The scene object this component is on (null once destroyed with it).
    SceneObject* sceneObject() const { return owner_; }
    std::shared_ptr<SceneObject> sceneObjectPtr() const;
    /// The type name scripts and lookups by name use.
    virtual const char* typeName() const = 0;
    const std::string& name() const;
    /// Calls a method by name, as the engine's by-name messages do; false when the
    /// component has no method of that name.
    virtual bool callMethod(const std::string& /*method*/) { return false; }

protected:
    /// Set by the renderers, so their object keeps its renderer at hand without a cast.
    bool rendererKind_ = false;

    /// Called right after the component is attached.
    virtual void onAttached() {}
    /// Called when the component is destroyed (before it is detached).
    virtual void onComponentDestroyed() {}

private:
    SceneObject* owner_ = nullptr;
    friend class SceneObject;
    friend class Player;
};

}  // namespace engine

/// Declares the type name of a component class.
#define ENGINE_COMPONENT(Name)                                            \
public:                                                                   \
    static constexpr const char* kTypeName = #Name;                       \
    const char* typeName() const override { return kTypeName; }           \
                                                                          \
private:
