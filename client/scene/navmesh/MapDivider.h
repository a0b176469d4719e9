#pragma once
// The area-level route search beside the mesh. It has no area graph to work on and yields
// no route for any pair of areas; callers then move along the mesh path.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct LinkStruct {
    int32_t curData = 0;
    int32_t jumpPointKey = 0;
    bool rs = false;
    LinkStruct* parent = nullptr;
};

class MapDivider {
public:
    static MapDivider* instance();
    /// Always empty (null): equal areas, and every other pair for want of an area graph.
    std::optional<std::vector<LinkStruct>> findPath(int32_t startA, int32_t endA);
    /// Closes the record's area; answers null.
    std::optional<std::vector<LinkStruct>> doFindPath(const LinkStruct& ls, int32_t endA);

    std::vector<int32_t> closeArea;
    std::vector<LinkStruct> openArea;
};
