#pragma once
// Stands for the engine's asset object (what bundles hold): an Object with a kind that
// can be destroyed by its owner. A destroyed asset drops its content and reads as destroyed.
#include <memory>

#include "AssetType.h"
#include "Object.h"

namespace engine {

class Asset : public Object {
public:
    static const AssetType& staticType();
    /// The exact kind of this asset.
    virtual const AssetType& type() const { return staticType(); }

    /// Destroys the asset: its content is released and it reads as destroyed.
    void destroy();
    /// Destroys any engine object: an asset at once, a scene object or component the way
    /// SceneObject::destroy does (deferred inside a frame). Null does nothing.
    static void destroyObject(Object* o);

protected:
    /// Releases the content when destroyed (pixels, bytes, lists).
    virtual void onDestroyed() {}
};

}  // namespace engine

/// Declares the kind of an asset class (defined in AssetType.cpp).
#define ENGINE_ASSET(Name)                                                      \
public:                                                                         \
    static const ::engine::AssetType& staticType();                             \
    const ::engine::AssetType& type() const override { return staticType(); }   \
                                                                                \
private:
