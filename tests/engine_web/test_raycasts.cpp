// Ray casts against box colliders read a snapshot of the scene's boxes with world-space
// bounds in front of the exact test. These tests hold every answer equal, bit for bit, to a
// plain walk of the hierarchy that runs the exact test on every box, over random scenes
// (nested, rotated, mirrored, squashed and far-off boxes, every layer, inactive objects,
// disabled colliders) and rays aimed at corners, along edges and faces, from inside, along
// the axes, while the scene changes between casts in every way that changes what a ray hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"

namespace {

using namespace engine;

// The reference: every enabled box of every active object on a layer in the mask, in
// hierarchy order, tested where its object's world-to-local matrix puts the ray.
struct Reference {
    struct Hit {
        BoxCollider* box;
        float distance;
    };
    // Slab test in the box's own space: each axis gives the stretch of the ray between two
    // opposite faces, and the ray hits if the three stretches overlap. Returns the distance at
    // which it enters, or -1 for no hit.
    static float enter(const BoxCollider& box, const Vector3& origin, const Vector3& dir) {
        const Transform& t = box.sceneObject()->transform();
        // The local direction is not normalized again, so distances stay in world units. For a
        // unit box scaled by 4 at z = 10 and a ray along z from 0, the local origin is -2.5 and
        // the direction 0.25, which gives (-0.5 + 2.5) / 0.25 = 8.
        const Vector3 o = t.inverseTransformPoint(origin), d = t.inverseTransformVector(dir);
        const Vector3 c = box.center(), s = box.size();
        // The absolute value lets a negative size act like the positive one; without it lo and hi
        // would trade places.
        const float lo[3] = {c.x - std::fabs(s.x) / 2, c.y - std::fabs(s.y) / 2, c.z - std::fabs(s.z) / 2};
        const float hi[3] = {c.x + std::fabs(s.x) / 2, c.y + std::fabs(s.y) / 2, c.z + std::fabs(s.z) / 2};
        const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
        float in = -std::numeric_limits<float>::infinity(), out = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces never crosses them, and dividing by its direction
            // would blow up. It misses if it starts outside the slab; otherwise this axis sets no
            // limit. Starting exactly on a face counts as inside.
            if (std::fabs(ds[i]) < 1e-12f) {
                if (os[i] < lo[i] || os[i] > hi[i]) return -1;
                continue;
            }
            float a = (lo[i] - os[i]) / ds[i], b = (hi[i] - os[i]) / ds[i];
            // A ray going in the negative direction meets the high face first, so the two
            // distances are swapped.
            if (a > b) std::swap(a, b);
            in = std::max(in, a);
            out = std::min(out, b);
            if (in > out) return -1;
        }
        // A negative entry means the ray starts inside the box or past it, and neither is a hit. A
        // start exactly on the face gives 0, which is one.
        return in >= 0 ? in : -1;
    }
    static void walk(SceneObject& obj, const Vector3& o, const Vector3& d, float len, int mask, std::vector<Hit>& out) {
        // An inactive object ends the walk for its whole subtree, whereas a layer outside the mask
        // skips only the object's own boxes and still visits its children.
        if (obj.isDestroyed() || !obj.activeSelf()) return;
        if ((mask & (1 << (obj.layer() & 31))) != 0)
            for (auto& c : obj.components()) {
                auto* box = dynamic_cast<BoxCollider*>(c.get());
                if (!box || box->isDestroyed() || !box->enabled()) continue;
                const float dist = enter(*box, o, d);
                // The lower bound drops the -1 that stands for a miss. The upper bound is
                // inclusive, so a box exactly at the ray's length is hit.
                if (dist >= 0 && dist <= len) out.push_back({box, dist});
            }
        for (auto& c : obj.children()) walk(*c, o, d, len, mask, out);
    }
    static std::vector<Hit> all(const Vector3& o, const Vector3& direction, float len, int mask) {
        std::vector<Hit> out;
        // A zero direction can't be normalized, and a NaN length would fail each later comparison,
        // so both end here with no hits.
        if (direction.magnitude() <= 0 || std::isnan(len) || len < 0) return out;
        const Vector3 d = direction.normalized();
        for (auto& r : SceneObject::roots()) walk(*r, o, d, len, mask, out);
        // The sort must be stable: boxes at equal distance keep the order of the walk, which is
        // the order the engine is held to.
        std::stable_sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
        return out;
    }
};

// Stricter than ==, which takes 0.0 and -0.0 as equal. A fast path that rounds differently in the
// last bit is caught.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Holds a random scene, the changes made to it and the rays cast at it. build fills objects and
// boxes, change alters the scene and notes where it did so in touched and aims, and randomRay uses
// those notes to aim at places where an outdated snapshot would give a wrong answer.
class RaycastTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Scene roots are shared by the whole process, so one test's objects would otherwise be
        // hit by the next test's rays.
        SceneObject::destroyAllRoots();
        Singletons::destroyAll();
    }

    // Scene, changes and rays all draw from this one generator, so a seed replays the same run. An
    // added or removed draw alters everything that follows it.
    std::mt19937 rng{1};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Gives 0 to n - 1. n must be at least 1, so callers check for empty lists first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(float p) { return uniform(0, 1) < p; }

    // These references keep destroyed objects and boxes in memory, so the code below can still ask
    // them isDestroyed().
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::vector<std::shared_ptr<BoxCollider>> boxes;

    Vector3 randomScale() {
        // Half of the draws are the odd cases 0 to 3; the other half is an even scale between 0.3
        // and 3.
        switch (pick(8)) {
        case 0: return {uniform(-3, -0.2f), uniform(0.2f, 3), uniform(0.2f, 3)};  // mirrored
        case 1: return {uniform(1e-3f, 1e-2f), uniform(0.5f, 2), uniform(50, 200)};  // squashed
        // A zero scale has no inverse, so this tries how both sides treat a matrix that can't be
        // inverted.
        case 2: return {0, 1, 1};                                                 // flat
        case 3: return {2e4f, 2e4f, 2e4f};                                        // huge
        default: return Vector3{1, 1, 1} * uniform(0.3f, 3);
        }
    }

    void addBox(SceneObject& obj) {
        auto box = obj.addComponent<BoxCollider>();
        if (chance(0.3f)) box->setCenter({uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)});
        if (chance(0.05f)) box->setCenter({1000, -2000, 500});  // far from its object
        const int kind = pick(10);
        // One box in ten is flat along x and one in ten has a negative width.
        box->setSize(kind == 0   ? Vector3{0, 1, 1}
                     : kind == 1 ? Vector3{-2, 1, 3}
                                 : Vector3{uniform(0.2f, 4), uniform(0.2f, 4), uniform(0.2f, 4)});
        if (chance(0.1f)) box->setEnabled(false);
        boxes.push_back(box);
    }

    // A scene of `count` objects, each under a random earlier one or a root; most have a box.
    void build(int count) {
        for (int i = 0; i < count; ++i) {
            // The first object is always a root, as there is nothing to put it under. Later ones
            // can go under any earlier object, so chains grow deep and their rotations and scales
            // pile up.
            SceneObject* parent = !objects.empty() && chance(0.6f) ? objects[pick(int(objects.size()))].get() : nullptr;
            auto obj = SceneObject::create("o" + std::to_string(i), parent);
            auto& t = obj->transform();
            t.setLocalPosition({uniform(-30, 30), uniform(-10, 10), uniform(-30, 30)});
            if (chance(0.7f)) t.setLocalEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
            if (chance(0.5f)) t.setLocalScale(randomScale());
            // Replaces the position set above. At tens of thousands of units floats are coarse, so
            // bounds that are too tight would lose hits here.
            if (chance(0.1f)) t.setLocalPosition({uniform(-3e4f, 3e4f), 0, uniform(-3e4f, 3e4f)});
            // Half of the objects share layer 8, so the mask with only that bit still finds plenty
            // of boxes.
            obj->setLayer(chance(0.5f) ? 8 : pick(32));
            if (chance(0.08f)) obj->setActive(false);
            if (chance(0.85f)) addBox(*obj);
            if (chance(0.1f)) addBox(*obj);  // a second box on the same object
            objects.push_back(obj);
        }
    }

    // A world-space corner, edge midpoint or face centre of a live box.
    Vector3 featureOf(const BoxCollider& box) {
        const Vector3 c = box.center(), h = box.size() * 0.5f;
        // Each axis takes -1, 0 or 1 half-sizes. Three non-zero picks give a corner, two an edge
        // midpoint, one a face centre, and none the box's own centre.
        const float pick3[3] = {float(pick(3) - 1), float(pick(3) - 1), float(pick(3) - 1)};
        const Vector3 local{c.x + h.x * pick3[0], c.y + h.y * pick3[1], c.z + h.z * pick3[2]};
        return box.sceneObject()->transform().transformPoint(local);
    }

    struct Ray {
        Vector3 origin, dir;
        float length;
        int mask;
    };

    Ray randomRay() {
        // These range from every layer to none; the last has bits 31 and 8, so it also tries the
        // sign bit.
        static const int masks[] = {-1, Physics::DefaultRaycastLayers, 1 << 8, 0, int(0x80000100u)};
        Ray r{{uniform(-40, 40), uniform(-15, 15), uniform(-40, 40)}, {}, 0, masks[pick(5)]};
        // Mostly at the boxes of what changed last, so each change is seen.
        std::vector<BoxCollider*> live;
        const bool nearChange = !touched.empty() && chance(0.7f);
        // Disabled boxes and boxes of inactive objects stay in the list on purpose, since rays
        // aimed at them must pass through.
        for (auto& b : boxes)
            if (!b->isDestroyed() && b->sceneObject() && (!nearChange || touchedSubtree(*b->sceneObject())))
                live.push_back(b.get());
        // A snapshot that missed a move or removal would still report the box at its old place.
        // The huge length makes sure the ray gets that far.
        if (!aims.empty() && chance(0.3f)) {  // where a changed box was before
            r.dir = aims[pick(int(aims.size()))] - r.origin;
            r.length = 1e9f;
            return r;
        }
        // With no box to aim at, only case 0 will do; the other cases pick from live, which must
        // not be empty.
        switch (live.empty() ? 0 : pick(7)) {
        case 0: r.dir = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)}; break;
        case 1: r.dir = featureOf(*live[pick(int(live.size()))]) - r.origin; break;  // at a corner, edge or face
        case 2: {  // along an edge or across a face, starting outside the box
            BoxCollider& b = *live[pick(int(live.size()))];
            const Vector3 a = featureOf(b), z = featureOf(b);
            r.dir = z - a;
            // Starts three steps before a, so the ray passes a at 3 and z at 4 times the
            // direction. If both picks are the same point, the direction is zero and neither side
            // may report a hit.
            r.origin = a - r.dir * 3;
            break;
        }
        case 3: {  // along an axis
            const Vector3 axes[] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
            r.dir = axes[pick(3)];
            const Vector3 f = featureOf(*live[pick(int(live.size()))]);
            // Starts at 50 on the side the ray comes from. The y axis points down, so its start is
            // at +50 while the others are at -50.
            r.origin = r.dir.x != 0 ? Vector3{-50, f.y, f.z} : (r.dir.y != 0 ? Vector3{f.x, 50, f.z} : Vector3{f.x, f.y, -50});
            break;
        }
        // Starts on the surface, where the entry distance is about 0 and rounding decides whether
        // it counts as a hit.
        case 4: r.origin = featureOf(*live[pick(int(live.size()))]), r.dir = {uniform(-1, 1), 1, uniform(-1, 1)}; break;
        // Origin plus direction lands within 5 units of the world's centre, 25000 units away, so
        // only the two longest lengths below get there.
        case 5: r.origin = {2e4f, 0, -1.5e4f}, r.dir = Vector3{-2e4f, uniform(-5, 5), 1.5e4f}; break;  // from far off
        default: {  // from a box's centre
            BoxCollider& b = *live[pick(int(live.size()))];
            // A box that holds the start strictly inside it enters at a negative distance, so it
            // must not be reported, while boxes further along may be.
            r.origin = b.sceneObject()->transform().transformPoint(b.center());
            r.dir = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
        }
        }
        const float lengths[] = {100, 1e9f, std::numeric_limits<float>::infinity(), 0, uniform(0, 60)};
        r.length = lengths[pick(5)];
        return r;
    }

    // Casts `rays` random rays both ways and holds every answer equal to the reference.
    int hits = 0, casts = 0;
    // A failed ASSERT leaves only this function, so the calling test carries on with its next
    // round. The text in when names the seed and the changes needed to replay a failure.
    void expectSameAnswers(int rays, const std::string& when) {
        casts += rays;
        for (int i = 0; i < rays; ++i) {
            const Ray r = randomRay();
            const auto want = Reference::all(r.origin, r.dir, r.length, r.mask);
            const auto got = Physics::raycastAll(r.origin, r.dir, r.length, r.mask);
            // The sizes must match before the loop below may index both lists.
            ASSERT_EQ(got.size(), want.size()) << when << ", ray " << i;
            for (size_t k = 0; k < got.size(); ++k) {
                ASSERT_EQ(got[k].collider, want[k].box) << when << ", ray " << i << ", hit " << k;
                ASSERT_TRUE(sameBits(got[k].distance, want[k].distance)) << when << ", ray " << i;
            }
            RaycastHit hit;
            // The single cast is checked on its own: it must find the first of the sorted hits,
            // also when several are equally near.
            const bool any = Physics::raycast(r.origin, r.dir, hit, r.length, r.mask);
            ASSERT_EQ(any, !want.empty()) << when << ", ray " << i;
            if (any) {
                ASSERT_EQ(hit.collider, want[0].box) << when << ", ray " << i;
                ASSERT_TRUE(sameBits(hit.distance, want[0].distance)) << when << ", ray " << i;
                // Counts rays that hit something, not boxes, for the ratio checked at the end of
                // the test.
                ++hits;
            }
        }
    }

    // The objects the last changes were made to, with their old places' neighbours.
    std::vector<std::weak_ptr<SceneObject>> touched;
    // World points on and in the boxes as they were before the change.
    std::vector<Vector3> aims;
    // Walks up from each box to see whether obj is its object or an ancestor, because moving a
    // parent moves the boxes below it too. It has to run before the change, while the transforms
    // still give the old places.
    void aimAt(SceneObject& obj) {
        for (auto& b : boxes)
            if (!b->isDestroyed() && b->sceneObject())
                for (SceneObject* n = b->sceneObject(); n; n = n->parent())
                    if (n == &obj) {
                        aims.push_back(featureOf(*b));
                        aims.push_back(b->sceneObject()->transform().transformPoint(b->center()));
                        break;
                    }
    }
    // True if obj or an ancestor was changed. The parents are followed as they are now, so an
    // object moved under a touched one counts as well.
    bool touchedSubtree(SceneObject& obj) {
        for (auto& w : touched)
            if (auto t = w.lock())
                for (SceneObject* n = &obj; n; n = n->parent())
                    if (n == t.get()) return true;
        return false;
    }

    SceneObject* liveObject() {
        std::vector<SceneObject*> live;
        // Inactive objects count as live, so a later change can switch them on again.
        for (auto& o : objects)
            if (!o->isDestroyed()) live.push_back(o.get());
        return live.empty() ? nullptr : live[pick(int(live.size()))];
    }

    // One change of the kinds that change what rays hit.
    std::string change() {
        SceneObject* obj = liveObject();
        if (!obj) return "nothing left";
        // All notes are taken before the switch, since afterwards the object may be destroyed or
        // have another parent. Noting the old parent also brings the boxes of its other children
        // into aim.
        touched.push_back(obj->weak_from_this());
        aimAt(*obj);
        if (obj->parent()) touched.push_back(obj->parent()->weak_from_this());
        switch (pick(12)) {
        case 0: obj->transform().setLocalPosition(obj->transform().localPosition() + Vector3{uniform(-5, 5), 0, 1}); return "moved";
        case 1: obj->transform().setLocalEulerAngles({0, uniform(0, 360), 0}); return "turned";
        case 2: obj->transform().setLocalScale(randomScale()); return "scaled";
        case 3: obj->setActive(!obj->activeSelf()); return "toggled";
        case 4: obj->setLayer(pick(32)); return "layer";
        case 5: {
            auto box = obj->getComponent<BoxCollider>();
            // Objects without a box still count as a change, one that must leave the answers as
            // they were.
            if (!box) return "no box";
            const int what = pick(3);
            if (what == 0) box->setEnabled(!box->enabled());
            if (what == 1) box->setSize(box->size() * uniform(0.5f, 2));
            if (what == 2) box->setCenter(box->center() + Vector3{1, 0, 0});
            return "box set";
        }
        case 6: SceneObject::destroyImmediate(obj); return "destroyed";
        case 7: {
            auto box = obj->getComponent<BoxCollider>();
            if (box) SceneObject::destroyImmediate(box.get());
            return "box removed";
        }
        case 8: {
            SceneObject* to = chance(0.3f) ? nullptr : liveObject();
            // The new parent is noted too, so rays also go to the boxes the object now sits among.
            if (to) touched.push_back(to->weak_from_this());
            obj->setParent(to);  // refused under its own descendants
            return "reparented";
        }
        case 9: obj->setSiblingIndex(0); return "reordered";
        case 10: addBox(*obj); return "box added";
        default:
            obj->addComponent<RectTransform>();  // a new kind of transform takes over the placement
            return "new transform";
        }
    }
};

TEST_F(RaycastTest, AnswersMatchAFullWalkOverRandomScenesAsTheyChange) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // Seeding again makes each scene depend on its seed alone, not on the draws made for the
        // scene before.
        rng.seed(seed);
        build(150);
        expectSameAnswers(400, "seed " + std::to_string(seed) + ", built");
        for (int round = 0; round < 40; ++round) {
            std::string what;
            // Cleared every round, so the rays follow only the one or two changes made just now.
            touched.clear();
            aims.clear();
            for (int k = pick(2) + 1; k > 0; --k) what += change() + " ";
            expectSameAnswers(30, "seed " + std::to_string(seed) + ", round " + std::to_string(round) + ": " + what);
        }
        SceneObject::destroyAllRoots();
        objects.clear();
        boxes.clear();
    }
    // There are 6 x (400 + 40 x 30) = 9600 casts, so more than 1920 must hit. Without this, rays
    // that all missed would pass every comparison.
    EXPECT_GT(hits, casts / 5) << "the rays should hit often enough to mean something";
}

TEST_F(RaycastTest, EquallyNearBoxesComeInHierarchyOrder) {
    // Four boxes with the same face at z = 4.5: two on one object, one on a child, one on a
    // later root; reordering the roots reorders the answers.
    auto a = SceneObject::create("a");
    a->transform().setPosition({0, 0, 5});
    a->addComponent<BoxCollider>();
    // Wider in x and y but still 1 deep, so its front stays at 5 - 0.5 = 4.5, level with the first
    // box.
    a->addComponent<BoxCollider>()->setSize({2, 2, 1});
    auto child = SceneObject::create("child", a.get());
    auto childBox = child->addComponent<BoxCollider>();
    auto b = SceneObject::create("b");
    b->transform().setPosition({0, 0, 5});
    auto bBox = b->addComponent<BoxCollider>();

    auto order = [] {
        std::vector<std::string> names;
        for (auto& h : Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100)) names.push_back(h.sceneObject()->name());
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "a", "child", "b"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    // A tie within one object goes to the component added first.
    EXPECT_EQ(hit.collider, a->getComponents<BoxCollider>()[0].get());

    // Nothing moves here, only the order of the roots changes, so a snapshot refreshed only on
    // movement would still answer in the old order.
    b->setSiblingIndex(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "a", "a", "child"}));
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, bBox.get());
    // Both parents stand at z = 5, so the child's box stays level with the others and only its
    // place in the hierarchy changes.
    child->setParent(b.get());
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "child", "a", "a"}));
}

TEST_F(RaycastTest, BoxesThatOutliveTheirObjectsAreNotHit) {
    // A box held elsewhere after its object went, and one whose engine state was torn down.
    auto obj = SceneObject::create("gone");
    obj->transform().setPosition({0, 0, 5});
    std::shared_ptr<BoxCollider> held = obj->addComponent<BoxCollider>();
    RaycastHit hit;
    // The first cast proves that the box can be hit and lets a snapshot take it in before the
    // object goes.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    SceneObject::destroyImmediate(obj.get());
    obj.reset();
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));

    auto again = SceneObject::create("torn");
    again->transform().setPosition({0, 0, 5});
    held = again->addComponent<BoxCollider>();
    // Drops only the test's own reference. The scene still holds the object, as the hit that
    // follows shows.
    again.reset();
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    Singletons::destroyAll();
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    // Frees the last reference held here; the next cast must not reach the box through an old
    // pointer.
    held.reset();
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
}

TEST_F(RaycastTest, RaysThatAreNotFiniteHitNothing) {
    auto obj = SceneObject::create("box");
    obj->transform().setPosition({0, 0, 5});
    obj->addComponent<BoxCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 origin, dir;
        float length;
    } cases[] = {{{nan, 0, 0}, {0, 0, 1}, 100}, {{0, 0, 0}, {0, nan, 1}, 100}, {{0, 0, 0}, {0, 0, 1}, nan},
                 {{0, 0, -inf}, {0, 0, 1}, inf}, {{0, 0, 0}, {0, 0, 0}, 100}, {{0, 0, 0}, {0, 0, 1}, -1}};
    // The expected answer comes from the reference instead of a fixed "no hit", so the engine must
    // agree with it on each odd input.
    for (const auto& c : cases) {
        RaycastHit hit;
        // As a mask, -5 has every bit set but bit 2. The engine calls leave the mask out and use
        // their default.
        EXPECT_EQ(Physics::raycast(c.origin, c.dir, hit, c.length), !Reference::all(c.origin, c.dir, c.length, -5).empty());
        EXPECT_EQ(Physics::raycastAll(c.origin, c.dir, c.length).size(), Reference::all(c.origin, c.dir, c.length, -5).size());
    }
}

}  // namespace
