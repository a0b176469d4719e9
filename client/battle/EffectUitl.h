#pragma once
// Effect helpers used outside battles.
namespace engine {
class SceneObject;
}

class EffectUitl {
public:
    /// Puts the object and the object of every renderer beneath it on the layer.
    static void transLayer(engine::SceneObject* obj, int layer);
};
