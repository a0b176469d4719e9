#include "battle/EffectUitl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/RectTransform.h"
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

/// Room made in an empty dictionary before a swap (a model's material count, about).
constexpr size_t FIRST_CAPACITY = 64;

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

/// What the shader walk needs of one object, found in one pass over its components.
struct Parts {
    bool marked = false;
    bool particles = false;
    engine::Renderer* renderer = nullptr;
};

/// Type names compared by text: a name's literal may have another address in another unit.
bool isType(const char* type, const char* name) {
    return type == name || (type[0] == name[0] && std::strcmp(type, name) == 0);
}

Parts partsOf(const SceneObject& o) {
    Parts p;
    // The usual object holds its transform and at most one live renderer, nothing else: the
    // renderer the object keeps at hand is the answer, with no look at the components.
    engine::Renderer* kept = o.renderer();
    if (o.components().size() == (kept ? 2u : 1u) && (!kept || !kept->isDestroyed())) {
        p.renderer = kept;
        return p;
    }
    const engine::Component* own = &o.transform();  // (a transform kind is none of these)
    for (const auto& c : o.components()) {
        if (!c || c.get() == own || c->isDestroyed()) continue;
        const char* type = c->typeName();
        if (isType(type, NeverChangeShader::kTypeName)) p.marked = true;
        else if (isType(type, engine::ParticleSystem::kTypeName)) p.particles = true;
        else if (p.renderer) continue;
        else if (isType(type, engine::MeshRenderer::kTypeName) || isType(type, engine::SkinnedMeshRenderer::kTypeName))
            p.renderer = static_cast<engine::Renderer*>(c.get());
        else if (!isType(type, engine::Transform::kTypeName) && !isType(type, engine::RectTransform::kTypeName))
            p.renderer = dynamic_cast<engine::Renderer*>(c.get());
    }
    return p;
}

/// One swap or restore: the dictionary with a cursor, since keys are met in increasing order.
struct ShaderWalk {
    EffectUitl::ShaderDic& dic;
    const std::shared_ptr<engine::Shader>& shader;
    const EffectUitl::MaterialCallBack& cb;
    bool showPar;
    const std::shared_ptr<engine::Shader>& parShader;
    size_t cursor;

    void material(const std::shared_ptr<engine::Material>& m, int32_t k) {
        while (cursor < dic.size() && dic[cursor].first < k) ++cursor;
        const bool found = cursor < dic.size() && dic[cursor].first == k;
        if (shader) {
            if (!found) dic.emplace(dic.begin() + static_cast<std::ptrdiff_t>(cursor), k, m->shader());
            else if (dic[cursor].second != m->shader() && m->shader() != shader) dic[cursor].second = m->shader();
            m->setShader(shader);
            if (cb) cb(m);
        } else if (found) {
            m->setShader(dic[cursor].second);
            if (cb) cb(m);
        }
    }

    // Keys count on in 64 bits: materials met past the last 32-bit key are left alone.
    int64_t run(SceneObject& o, int64_t key) {
        const Parts p = partsOf(o);
        if (p.marked) return key;
        const bool hasMaterials = p.renderer && !p.renderer->sharedMaterials().empty();
        if (!p.particles) {
            if (hasMaterials)
                for (const auto& m : p.renderer->materials()) {
                    const int64_t k = key++;
                    if (m && k <= std::numeric_limits<int32_t>::max()) material(m, static_cast<int32_t>(k));
                }
        } else if (parShader) {
            if (hasMaterials)
                for (const auto& m : p.renderer->materials())
                    if (m) m->setShader(parShader);
        } else {
            o.setActive(showPar);
        }
        for (const auto& c : o.children())
            if (c) key = run(*c, key);
        return key;
    }
};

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
    if (shader && shaderDic.empty()) shaderDic.reserve(FIRST_CAPACITY);
    auto first = std::lower_bound(shaderDic.begin(), shaderDic.end(), start,
                                  [](const auto& e, int32_t k) { return e.first < k; });
    ShaderWalk walk{shaderDic, shader, callBack, showPar, parShader, static_cast<size_t>(first - shaderDic.begin())};
    const int64_t next = walk.run(*t->sceneObject(), start);
    return static_cast<int32_t>(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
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
