#pragma once
// Scene-object helpers shared by the client.
#include <memory>
#include <vector>

#include "engine/SceneObject.h"

class Utils {
public:
    /// The components of type T on `parent` and all its descendants, depth-first: an
    /// object's own component (its first of that type) before its children's, children in
    /// order. Empty for a missing or destroyed parent.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetComponentsInChildren(const std::shared_ptr<engine::SceneObject>& parent) {
        std::vector<std::shared_ptr<T>> out;
        collect<T>(parent, out);
        return out;
    }

private:
    template <class T>
    static void collect(const std::shared_ptr<engine::SceneObject>& obj, std::vector<std::shared_ptr<T>>& out) {
        if (!engine::alive(obj)) return;
        if (auto c = obj->getComponent<T>()) out.push_back(std::move(c));
        for (const auto& child : obj->children()) collect<T>(child, out);
    }
};
