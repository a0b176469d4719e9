#include "Prefab.h"

#include "Animator.h"
#include "SceneObject.h"

namespace engine {

namespace {
void build(const PrefabNode& node, SceneObject* parent, std::shared_ptr<SceneObject>& rootOut) {
    auto obj = SceneObject::create(node.name, parent);
    obj->setLayer(node.layer);
    for (auto& c : node.children) {
        std::shared_ptr<SceneObject> ignored;
        build(c, obj.get(), ignored);
    }
    if (!node.active) obj->setActive(false);
    if (!rootOut) rootOut = obj;
}
}  // namespace

std::shared_ptr<Asset> Prefab::findCarried(const AssetType& kind) const {
    for (auto& a : carried)
        if (a && kind.isExactly(a.get())) return a;
    return nullptr;
}

std::shared_ptr<Asset> Prefab::exactOrCarried(const std::shared_ptr<Object>& o, const AssetType& kind) {
    if (!o) return nullptr;
    if (kind.isExactly(o.get())) return std::static_pointer_cast<Asset>(o);
    if (auto p = std::dynamic_pointer_cast<Prefab>(o)) return p->findCarried(kind);
    return nullptr;
}

std::shared_ptr<SceneObject> Prefab::instantiate(SceneObject* parent) const {
    if (isDestroyed()) return nullptr;
    std::shared_ptr<SceneObject> root;
    build(this->root, parent, root);
    if (hasAnimator) {
        auto anim = root->addComponent<Animator>();
        anim->runtimeAnimatorController = animatorController;
        anim->setEnabled(animatorEnabled);
    }
    return root;
}

}  // namespace engine
