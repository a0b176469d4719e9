#pragma once
// Orders cells by their search cost f, larger first.
#include <cstdint>

#include "scene/navmesh/Cell.h"

struct SortClass {
    static int32_t compare(const Cell* a, const Cell* b) {
        const int64_t d = static_cast<int64_t>(b->f) - a->f;
        return d > 0 ? 1 : (d < 0 ? -1 : 0);
    }
};
