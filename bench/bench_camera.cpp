// The orbit camera's update with the occlusion test on (the centre ray and the four
// near-plane corner rays) among 1,000 box colliders on the occluder layer, beside a plain
// loop of the same five ray-box slab tests over the same boxes (peer).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "scene/camera/HoverController.h"

namespace {

using engine::Vector3;

constexpr int kBoxes = 1000;

// Two opposite corners of an axis-aligned box, with lo the smaller on each axis; the plain loop
// tests these numbers and needs no engine object.
struct Box {
    Vector3 lo, hi;
};

// The fixed seed gives both benchmarks the same 1,000 boxes. Each call also creates the matching
// collider objects in the engine's scene, so a caller must clear them itself. A cube of side 2
// centred at (10, 1, -4) is returned as lo (9, 0, -5) and hi (11, 2, -3).
std::vector<Box> placeBoxes() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-200, 200), size(0.5f, 3);
    std::vector<Box> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        // Height is squeezed to a tenth of the spread, -20 to 20, which keeps the boxes in a flat
        // band around the orbit.
        const Vector3 c{pos(rng), pos(rng) * 0.1f, pos(rng)};
        const float s = size(rng);
        auto o = engine::SceneObject::create("box");
        o->setLayer(8);
        o->transform().setPosition(c);
        o->addComponent<engine::BoxCollider>()->setSize({s, s, s});
        boxes.push_back({c - Vector3{s, s, s} * 0.5f, c + Vector3{s, s, s} * 0.5f});
    }
    return boxes;
}

/// The slab test: the entry distance along a unit direction within `len`, or -1.
float slab(const Box& b, const Vector3& o, const Vector3& d, float len) {
    // t0 to t1 is the stretch of the ray that lies inside every slab tested so far. It starts as
    // the whole ray, so boxes behind the origin or beyond len drop out, and an origin inside a box
    // gives 0.
    float t0 = 0, t1 = len;
    const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    const float lo[3] = {b.lo.x, b.lo.y, b.lo.z}, hi[3] = {b.hi.x, b.hi.y, b.hi.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of planes can't be divided by its direction; it misses
        // unless its origin lies between them, and then the axis sets no limit.
        if (std::fabs(dd[a]) < 1e-12f) {
            if (oo[a] < lo[a] || oo[a] > hi[a]) return -1;
            continue;
        }
        // With planes at 4 and 6 and the origin at 0, direction 1 gives 4 and 6. Direction -1
        // gives -4 and -6, swapped to -6 and -4, so t1 falls below t0 and the box is a miss.
        float n = (lo[a] - oo[a]) / dd[a], f = (hi[a] - oo[a]) / dd[a];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return -1;
    }
    return t0;
}

void BM_OrbitUpdateWithOcclusion(benchmark::State& state) {
    placeBoxes();
    auto camObj = engine::SceneObject::create("cam");
    camObj->addComponent<engine::Camera>();
    auto look = engine::SceneObject::create("look");
    HoverController hc(camObj, look);
    auto& d = *hc.data();
    // These limits contain the tilt of 30 and the distance of 40 set below, the same pose numbers
    // that the plain loop works from.
    d.minTiltAngle = -80;
    d.maxTiltAngle = 80;
    d.minDistance = 5;
    d.maxDistance = 60;
    d.canChangeDistance = true;
    d.maxPanAngle = 360;
    hc.checkCameraOcclusion = true;
    hc.setCheckSide(true);
    hc.isCheckClosestSwitch = false;
    hc.setTiltAngle(30);
    hc.setDistance(40);
    float pan = 0;
    for (auto _ : state) {
        // The pan moves one degree per pass and goes from 359 back to 0, so the timing covers 360
        // directions instead of one repeated ray.
        pan = pan >= 359 ? 0 : pan + 1;
        hc.setPanAngle(pan);
        benchmark::DoNotOptimize(hc.update(true));
    }
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

void BM_PlainRayBoxLoop(benchmark::State& state) {
    // Only the returned corners are used here, so the scene objects are destroyed before the
    // timing starts.
    const auto boxes = placeBoxes();
    engine::SceneObject::destroyAllRoots();
    float pan = 0;
    for (auto _ : state) {
        pan = pan >= 359 ? 0 : pan + 1;
        // Degrees to radians, then a point on a sphere of radius 40. At tilt 30 and pan 0 it is
        // (0, 20, -34.64).
        const float t = 30 * 0.017453292f, p = pan * 0.017453292f;
        const Vector3 at{-40 * std::cos(t) * std::sin(p), 40 * std::sin(t), -40 * std::cos(t) * std::cos(p)};
        const float len = at.magnitude();
        const Vector3 dir = at / len;
        const Vector3 offsets[5] = {{0, 0, 0}, {0.1f, 0.1f, 0}, {-0.1f, 0.1f, 0}, {0.1f, -0.1f, 0}, {-0.1f, -0.1f, 0}};
        float best = -1;
        for (const auto& off : offsets)
            for (const auto& b : boxes) {
                const float h = slab(b, off, dir, len);
                // A negative h is a miss and a negative best means nothing hit yet, so both signs
                // are checked before the nearer distance is kept.
                if (h >= 0 && (best < 0 || h < best)) best = h;
            }
        benchmark::DoNotOptimize(best);
    }
    engine::Singletons::destroyAll();
}

}  // namespace

int main(int argc, char** argv) {
    // Neither benchmark reads the argument passed here; both take the box count from kBoxes
    // itself.
    return runSideBySide(argc, argv,
                         {{"orbit update with occlusion, 1000 boxes", "BM_OrbitUpdateWithOcclusion",
                           BM_OrbitUpdateWithOcclusion, "BM_PlainRayBoxLoop", BM_PlainRayBoxLoop, {kBoxes}}},
                         benchmark::kMicrosecond);
}
