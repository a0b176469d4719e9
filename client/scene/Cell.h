#pragma once
// A navigation-mesh cell as far as the path search's open list needs it: its place in the
// mesh's cell list and the search's costs. The mesh itself adds the triangle and its links.
#include <cstdint>

class Cell {
public:
    /// Position in the mesh's cell list.
    int32_t index = 0;
    /// Cost so far in the search.
    int32_t f = 0;
    /// Heuristic of the search.
    int32_t h = 0;
};
