#pragma once
// Stands for the engine's prefab (a stored scene object that bundles hold): a tree of named
// nodes, an optional animator with its controller on the root, and the assets its
// components carry (a sound, a font, a profile). Instances are real scene objects.
#include <memory>
#include <string>
#include <vector>

#include "AnimatorController.h"
#include "Asset.h"

namespace engine {

class SceneObject;

/// One node of a prefab's tree.
struct PrefabNode {
    std::string name;
    int layer = 0;
    bool active = true;
    std::vector<PrefabNode> children;
};

class Prefab : public Asset {
    ENGINE_ASSET(Prefab)
public:
    /// The root node; its name is the instances' name.
    PrefabNode root;
    /// The root carries an Animator.
    bool hasAnimator = false;
    bool animatorEnabled = true;
    std::shared_ptr<AnimatorController> animatorController;
    /// Assets carried by the prefab's components.
    std::vector<std::shared_ptr<Asset>> carried;

    /// The first carried asset of exactly that kind, or null.
    std::shared_ptr<Asset> findCarried(const AssetType& kind) const;
    /// The object itself when it is of exactly that kind, else what it carries of that kind
    /// when it is a prefab, else null.
    static std::shared_ptr<Asset> exactOrCarried(const std::shared_ptr<Object>& o, const AssetType& kind);

    /// A new scene object tree under `parent` (a scene root when null); null once destroyed.
    std::shared_ptr<SceneObject> instantiate(SceneObject* parent = nullptr) const;
};

}  // namespace engine
