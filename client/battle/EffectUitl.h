#pragma once
// Render operations on a scene object tree: layer moves, shader swap and restore (the grey
// look), colour, render queue and particle switches. No state of its own.
//
// Shader keys: each (renderer in walk order, material index) of one walk gets its own key,
// starting from `start` and counting up, so a swap and the restore of the same tree find
// every material's own shader again, however deep or wide the tree. Subtrees under a
// NeverChangeShader object are skipped and take no keys.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include <memory>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"

class EffectUitl {
public:
    /// Remembered shaders by key, kept sorted by key (a walk meets its keys in increasing
    /// order, so lookups and additions move one cursor forward).
    using ShaderDic = std::vector<std::pair<int32_t, std::shared_ptr<engine::Shader>>>;
    using MaterialCallBack = std::function<void(const std::shared_ptr<engine::Material>&)>;

    /// Moves `go` and the objects of the active renderers below it to `layer`.
    static void transLayer(engine::SceneObject* go, int32_t layer);
    /// With `shader`: remembers each material's shader under its key (a second swap keeps
    /// the first one) and puts `shader` on it; without: gives remembered shaders back.
    /// Particle objects get `parShader` when given, else are shown or hidden by `showPar`.
    /// Returns the key after the last one used; keys stop at the end of int32 (materials
    /// past it are left alone).
    static int32_t setShader(engine::Transform* t, ShaderDic& shaderDic, const std::shared_ptr<engine::Shader>& shader,
                             int32_t start, const MaterialCallBack& callBack, bool showPar,
                             const std::shared_ptr<engine::Shader>& parShader);
    /// Calls back with every material of the non-particle renderers of the tree.
    static void setShaderParam(engine::Transform* t, const MaterialCallBack& callBack);
    /// Below `t`: particle objects shown (`isAlpha` false) or hidden; other renderers' own
    /// material gets the main colour "_Color".
    static void setColor(engine::Transform* t, const engine::Color& color, bool isAlpha);
    /// Below `t`: every renderer's own material gets the render queue.
    static void resetAddDepth(engine::Transform* t, int32_t addDepth);
    /// Shows or hides `go` when it carries a particle system itself.
    static void setParticleState(engine::SceneObject* go, bool val);
    /// Active particle systems below `go`: hierarchy scaling at scale 1 for the interface,
    /// local scaling otherwise.
    static void setParticleScaleMode(engine::SceneObject* go, bool isUI);
    static void resetShader(engine::Transform*) {}
};
