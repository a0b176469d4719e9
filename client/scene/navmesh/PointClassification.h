#pragma once
// Result codes of the navigation geometry: point sides of a line and segment intersections.
#include <cstdint>

struct PointClassification {
    /// Side-test epsilon of the path smoothing.
    static constexpr float EPSILON = 1e-5f;
    static constexpr int32_t SIDE_AB = 0;
    static constexpr int32_t SIDE_BC = 1;
    static constexpr int32_t SIDE_CA = 2;
    // Line2D::classifyPoint
    static constexpr int32_t RIGHT_SIDE = 1;
    static constexpr int32_t LEFT_SIDE = 2;
    static constexpr int32_t ON_LINE = 3;
    // Line2D::intersection
    static constexpr int32_t COLLINEAR = 0;
    static constexpr int32_t LINES_INTERSECT = 1;
    static constexpr int32_t SEGMENTS_INTERSECT = 2;
    static constexpr int32_t A_BISECTS_B = 3;
    static constexpr int32_t B_BISECTS_A = 4;
    static constexpr int32_t PARALELL = 5;
};
