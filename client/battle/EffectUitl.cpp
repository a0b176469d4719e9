#include "battle/EffectUitl.h"

#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace {
void renderersOnLayer(engine::SceneObject& obj, int layer) {
    if (obj.getComponent<engine::Renderer>()) obj.setLayer(layer);
    for (auto& c : obj.children()) renderersOnLayer(*c, layer);
}
}  // namespace

void EffectUitl::transLayer(engine::SceneObject* obj, int layer) {
    if (!obj || obj->isDestroyed()) return;
    obj->setLayer(layer);
    renderersOnLayer(*obj, layer);
}
