#pragma once
// The component of a kind on an object itself, else on the first descendant that has one
// (depth first, children in order).
#include <memory>

#include "engine/SceneObject.h"

template <class C>
std::shared_ptr<C> findInTree(engine::SceneObject* go) {
    if (!go) return nullptr;
    if (auto c = go->getComponent<C>()) return c;
    for (auto& ch : go->children())
        if (auto c = findInTree<C>(ch.get())) return c;
    return nullptr;
}
