#pragma once
// Stands for the engine scene a bundle carries (asset kind "Scene"): its name and the node
// trees of its root objects. Loading it additively makes a `Scene` (SceneManager).
#include <vector>

#include "Asset.h"
#include "Prefab.h"

namespace engine {

class SceneAsset : public Asset {
    ENGINE_ASSET(SceneAsset)
public:
    std::vector<PrefabNode> roots;
};

}  // namespace engine
