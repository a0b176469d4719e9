#include "battle/EffectUitl.h"

#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "resources/NeverChangeShader.h"

namespace {

using engine::SceneObject;

bool hasParticles(const SceneObject& o) { return o.getComponent<engine::ParticleSystem>() != nullptr; }

/// The renderer's materials when it has any (own copies, as the engine hands them out).
const std::vector<std::shared_ptr<engine::Material>>* materialsOf(const SceneObject& o) {
    auto r = o.getComponent<engine::Renderer>();
    if (!r || r->sharedMaterials().empty()) return nullptr;
    return &r->materials();
}

/// The colour a material's main colour is set under.
constexpr const char* MAIN_COLOR = "_Color";

/// Depth first over the descendants of `o` (not `o` itself).
template <class F>
void eachDescendant(SceneObject& o, const F& f) {
    for (const auto& c : o.children()) {
        if (!c) continue;
        f(*c);
        eachDescendant(*c, f);
    }
}

template <class F>
void eachInTree(SceneObject& o, const F& f) {
    f(o);
    eachDescendant(o, f);
}

int32_t swap(SceneObject& o, EffectUitl::ShaderDic& dic, const std::shared_ptr<engine::Shader>& shader, int32_t key,
             const EffectUitl::MaterialCallBack& cb, bool showPar, const std::shared_ptr<engine::Shader>& parShader) {
    if (o.getComponent<NeverChangeShader>()) return key;
    if (!hasParticles(o)) {
        if (const auto* mats = materialsOf(o))
            for (const auto& m : *mats) {
                const int32_t k = key++;
                if (!m) continue;
                auto it = dic.find(k);
                if (shader) {
                    if (it == dic.end()) dic.emplace(k, m->shader());
                    else if (it->second != m->shader() && m->shader() != shader) it->second = m->shader();
                    m->setShader(shader);
                    if (cb) cb(m);
                } else if (it != dic.end()) {
                    m->setShader(it->second);
                    if (cb) cb(m);
                }
            }
    } else if (parShader) {
        if (const auto* mats = materialsOf(o))
            for (const auto& m : *mats)
                if (m) m->setShader(parShader);
    } else {
        o.setActive(showPar);
    }
    for (const auto& c : o.children())
        if (c) key = swap(*c, dic, shader, key, cb, showPar, parShader);
    return key;
}

}  // namespace

void EffectUitl::transLayer(SceneObject* go, int32_t layer) {
    if (!go) return;
    go->setLayer(layer);
    eachDescendant(*go, [&](SceneObject& o) {
        auto r = o.getComponent<engine::Renderer>();
        if (r && r->enabled && o.activeInHierarchy()) o.setLayer(layer);
    });
}

int32_t EffectUitl::setShader(engine::Transform* t, ShaderDic& shaderDic, const std::shared_ptr<engine::Shader>& shader,
                              int32_t start, const MaterialCallBack& callBack, bool showPar,
                              const std::shared_ptr<engine::Shader>& parShader) {
    if (!t || !t->sceneObject()) return start;
    return swap(*t->sceneObject(), shaderDic, shader, start, callBack, showPar, parShader);
}

void EffectUitl::setShaderParam(engine::Transform* t, const MaterialCallBack& callBack) {
    if (!t || !t->sceneObject() || !callBack) return;
    eachInTree(*t->sceneObject(), [&](SceneObject& o) {
        if (hasParticles(o)) return;
        if (const auto* mats = materialsOf(o))
            for (const auto& m : *mats)
                if (m) callBack(m);
    });
}

void EffectUitl::setColor(engine::Transform* t, const engine::Color& color, bool isAlpha) {
    if (!t || !t->sceneObject()) return;
    eachDescendant(*t->sceneObject(), [&](SceneObject& o) {
        if (hasParticles(o)) {
            o.setActive(!isAlpha);
            return;
        }
        auto r = o.getComponent<engine::Renderer>();
        if (r && r->sharedMaterial()) r->material()->setColor(MAIN_COLOR, color);
    });
}

void EffectUitl::resetAddDepth(engine::Transform* t, int32_t addDepth) {
    if (!t || !t->sceneObject()) return;
    eachDescendant(*t->sceneObject(), [&](SceneObject& o) {
        auto r = o.getComponent<engine::Renderer>();
        if (r && r->sharedMaterial()) r->material()->renderQueue = addDepth;
    });
}

void EffectUitl::setParticleState(SceneObject* go, bool val) {
    if (go && hasParticles(*go)) go->setActive(val);
}

void EffectUitl::setParticleScaleMode(SceneObject* go, bool isUI) {
    if (!go) return;
    eachInTree(*go, [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& p : o.getComponents<engine::ParticleSystem>()) {
            if (isUI) {
                p->scalingMode = engine::ParticleSystem::ScalingMode::Hierarchy;
                o.transform().setLocalScale({1, 1, 1});
            } else {
                p->scalingMode = engine::ParticleSystem::ScalingMode::Local;
            }
        }
    });
}
