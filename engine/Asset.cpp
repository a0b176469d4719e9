/*
 * Ends an asset's life once and sends scene objects and components to SceneObject::destroy
 * instead.
 */
#include "Asset.h"

#include "Component.h"
#include "SceneObject.h"

namespace engine {

void Asset::destroy() {
    if (isDestroyed()) return;
    // The hook runs before the mark, while the asset still reads as alive.
    onDestroyed();
    markDestroyed();
}

void Asset::destroyObject(Object* o) {
    if (!o) return;
    if (auto* a = dynamic_cast<Asset*>(o)) {
        a->destroy();
    } else if (auto* so = dynamic_cast<SceneObject*>(o)) {
        SceneObject::destroy(so);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        SceneObject::destroy(c);
    }
}

}  // namespace engine
