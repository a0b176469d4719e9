/*
 * Turns stored node trees into live scene objects and finds the assets a prefab carries.
 * Instantiating a prefab builds its root node, which adds a component for each part of its data
 * that is filled in, recurses into its children, and then resolves the parts that refer to other
 * nodes by path. The prefab-level animator goes on last, once the whole tree stands. Building only
 * reads the stored data, so one prefab can yield many instances; materials, controllers and
 * profiles are handed over as shared pointers, not cloned here.
 */
#include "Prefab.h"

#include "AboutVFXGhostTrail.h"
#include "SceneModels.h"
#include "Animation.h"
#include "Animator.h"
#include "BoxCollider.h"
#include "Camera.h"
#include "Light.h"
#include "ParticleSystem.h"
#include "Renderer.h"
#include "SceneObject.h"
#include "SkeletalGraphic.h"
#include "UIParticle.h"
#include "Volume.h"

namespace engine {

std::shared_ptr<SceneObject> PrefabNode::build(SceneObject* parent) const {
    auto obj = SceneObject::create(name, parent);
    obj->setLayer(layer);
    Transform& t = obj->transform();
    t.setLocalPosition(position);
    t.setLocalEulerAngles(eulerAngles);
    t.setLocalScale(scale);
    if (light) {
        auto l = obj->addComponent<Light>();
        // The type is stored as a plain int and cast unchecked, so the stored numbers must match
        // the values of LightType; the particle scaling mode below relies on the same rule.
        l->type = static_cast<LightType>(light->type);
        l->color = light->color;
        l->intensity = light->intensity;
        l->cullingMask = light->cullingMask;
        l->setEnabled(light->enabled);
    }
    if (renderer != RendererKind::None) {
        std::shared_ptr<Renderer> r;
        if (renderer == RendererKind::Mesh)
            r = obj->addComponent<MeshRenderer>();
        else
            r = obj->addComponent<SkinnedMeshRenderer>();
        r->setSharedMaterials(materials);
    }
    if (boxCollider) {
        auto b = obj->addComponent<BoxCollider>();
        b->setCenter(boxCollider->center);
        b->setSize(boxCollider->size);
        b->setEnabled(boxCollider->enabled);
    }
    if (animator) {
        auto a = obj->addComponent<Animator>();
        a->runtimeAnimatorController = animator->controller;
        a->setEnabled(animator->enabled);
    }
    if (volume) {
        auto v = obj->addComponent<Volume>();
        v->profile = volume->profile;
        v->weight = volume->weight;
        v->setEnabled(volume->enabled);
    }
    if (legacyAnimation) {
        auto a = obj->addComponent<Animation>();
        a->clips = legacyAnimation->clips;
        a->defaultClip = legacyAnimation->defaultClip;
        a->playAutomatically = legacyAnimation->playAutomatically;
    }
    if (particleSystem) {
        auto ps = obj->addComponent<ParticleSystem>();
        ps->maxParticles = particleSystem->maxParticles;
        ps->simulationSpeed = particleSystem->simulationSpeed;
        ps->scalingMode = static_cast<ParticleSystem::ScalingMode>(particleSystem->scalingMode);
    }
    if (uiParticle) obj->addComponent<UIParticle>()->scale = uiParticle->scale;
    if (skeletal) {
        auto g = obj->addComponent<SkeletalGraphic>();
        g->animations = skeletal->animations;
        g->startingAnimation = skeletal->startingAnimation;
        g->startingLoop = skeletal->startingLoop;
        // Comes after the assignments, so that initialization finds the animations and the
        // starting animation already in place.
        g->Initialize(false);
    }
    if (camera) {
        auto c = obj->addComponent<Camera>();
        c->orthographic = camera->orthographic;
        c->fieldOfView = camera->fieldOfView;
        c->orthographicSize = camera->orthographicSize;
        c->enabled = camera->enabled;
        obj->addComponent<CameraRenderData>();
    }
    // Children must exist before the two blocks below, which look up nodes by path under this one;
    // built later, those paths would find nothing. The returned pointer is dropped, so a child
    // lives on through its parent.
    for (auto& c : children) c.build(obj.get());
    if (ghostTrail) {
        auto g = obj->addComponent<AboutVFXGhostTrail>();
        g->openGhostTrail = ghostTrail->open;
        g->ghostMaterial = ghostTrail->material;
        g->intervalTime = ghostTrail->intervalTime;
        g->lifeTime = ghostTrail->lifeTime;
        g->fadeTime = ghostTrail->fadeTime;
        // A path that finds no node, or a node without a skinned renderer, is skipped, so this
        // list can be shorter than the stored paths.
        for (const auto& path : ghostTrail->skinned)
            if (auto* t = obj->transform().find(path))
                if (auto r = t->sceneObject()->getComponent<SkinnedMeshRenderer>()) g->skinnedMesh.push_back(r);
    }
    if (sceneModels) {
        auto m = obj->addComponent<SceneModels>();
        for (const auto& path : sceneModels->renderers) {
            // An absent path gives null, an empty one means this node itself, and other text is
            // searched for below it.
            Transform* t = !path ? nullptr : path->empty() ? &obj->transform() : obj->transform().find(*path);
            // Null is pushed rather than skipped, to keep positions in step with the three text
            // lists. Paths {"", none, "Body"} give this node's renderer, null and Body's renderer,
            // so index 2 still means Body in each list.
            m->mListRenderer.push_back(t ? t->sceneObject()->getComponent<Renderer>() : nullptr);
        }
        m->mListMaterialIndex = sceneModels->materialIndex;
        m->mListProperty = sceneModels->properties;
        m->mListTextureName = sceneModels->textureNames;
    }
    // Switched off only after its components and children are in place; each child applies its own
    // flag in its own build.
    if (!active) obj->setActive(false);
    return obj;
}

std::shared_ptr<Asset> Prefab::findCarried(const AssetType& kind) const {
    // Null entries are passed over, and with several assets of the kind the earliest in the list
    // wins.
    for (auto& a : carried)
        if (a && kind.isExactly(a.get())) return a;
    return nullptr;
}

std::shared_ptr<Asset> Prefab::exactOrCarried(const std::shared_ptr<Object>& o, const AssetType& kind) {
    if (!o) return nullptr;
    // Tested before the prefab case, so asking for the prefab kind returns the object itself. The
    // search goes one level deep: prefabs among the carried assets are not opened in turn.
    if (kind.isExactly(o.get())) return std::static_pointer_cast<Asset>(o);
    if (auto p = std::dynamic_pointer_cast<Prefab>(o)) return p->findCarried(kind);
    return nullptr;
}

std::shared_ptr<SceneObject> Prefab::instantiate(SceneObject* parent) const {
    if (isDestroyed()) return nullptr;
    // The local variable hides the member of the same name, even within its own initializer, hence
    // the explicit this.
    std::shared_ptr<SceneObject> root = this->root.build(parent);
    if (hasAnimator) {
        auto anim = root->addComponent<Animator>();
        anim->runtimeAnimatorController = animatorController;
        anim->setEnabled(animatorEnabled);
    }
    return root;
}

}  // namespace engine
