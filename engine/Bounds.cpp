/*
 * Tests a ray against the box by narrowing one parameter range axis by axis; the box is hit when
 * some of the range is left.
 */
#include "Bounds.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

bool Bounds::intersectRay(const Ray& ray, float* distance) const {
    // Slabs: the ray's parameter range inside each pair of faces, intersected.
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    Vector3 lo3 = min(), hi3 = max();
    const float lo[3] = {lo3.x, lo3.y, lo3.z};
    const float hi[3] = {hi3.x, hi3.y, hi3.z};
    float tMin = 0, tMax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by about zero, so only its origin
        // decides.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // tMin starts at 0, which drops boxes behind the origin: from x = 5 towards +x, a box over
        // 1..3 gives -4..-2, and tMax = -2 is below 0.
        tMin = std::fmax(tMin, t1);
        tMax = std::fmin(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (distance) *distance = tMin;
    return true;
}

}  // namespace engine
