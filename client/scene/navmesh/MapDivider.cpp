/*
 * Runs a queue of areas from the start area, closing each one taken; since no step adds
 * neighbours, the queue empties after the first.
 */
#include "scene/navmesh/MapDivider.h"

#include <algorithm>

#include "engine/Singletons.h"

MapDivider* MapDivider::instance() { return &engine::Singletons::get<MapDivider>(); }

std::optional<std::vector<LinkStruct>> MapDivider::findPath(int32_t startA, int32_t endA) {
    if (startA == endA) return std::nullopt;
    closeArea.clear();
    openArea.clear();
    LinkStruct first;
    first.curData = startA;
    openArea.push_back(first);
    while (!openArea.empty()) {
        // Copied before the erase, which would leave a reference to the front element invalid.
        const LinkStruct ls = openArea.front();
        openArea.erase(openArea.begin());
        if (auto found = doFindPath(ls, endA)) return found;
    }
    return std::nullopt;
}

std::optional<std::vector<LinkStruct>> MapDivider::doFindPath(const LinkStruct& ls, int32_t) {
    if (std::find(closeArea.begin(), closeArea.end(), ls.curData) == closeArea.end()) closeArea.push_back(ls.curData);
    return std::nullopt;
}
