// Transforms: local and world placement through parents, the cached world matrix and its
// invalidation, point and direction mapping, look-at, reparenting and sibling order; and
// rectangle transforms as a kind of transform laid out in the parent's rectangle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "NearVector.h"

namespace {

using namespace engine;

// Singletons are torn down on both sides of a test, so neither leftovers from earlier code nor
// objects made here reach the next one.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Singletons::destroyAll(); }
    void TearDown() override { Singletons::destroyAll(); }
};

TEST_F(TransformTest, WorldPlacementComposesEveryParentAndMapsBack) {
    auto parent = SceneObject::create("parent");
    auto child = SceneObject::create("child", parent.get());
    Transform& p = parent->transform();
    Transform& c = child->transform();
    p.setLocalPosition({10, 0, 0});
    p.setLocalEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    c.setLocalPosition({1, 0, 0});
    // Scaled to (2, 0, 0), turned to (0, 0, -2), moved by (10, 0, 0).
    EXPECT_TRUE(near3(c.position(), {10, 0, -2}));
    // The inverse undoes the steps in reverse: subtract (10, 0, 0), turn (0, 0, -2) back to (2, 0,
    // 0), halve to (1, 0, 0).
    EXPECT_TRUE(near3(p.inverseTransformPoint({10, 0, -2}), {1, 0, 0}));
    // A direction is turned but neither scaled nor moved; the vector below is also scaled, hence
    // its length of 2.
    EXPECT_TRUE(near3(p.transformDirection({1, 0, 0}), {0, 0, -1}));
    EXPECT_TRUE(near3(p.transformVector({1, 0, 0}), {0, 0, -2}));
    EXPECT_TRUE(near3(p.inverseTransformDirection({0, 0, -1}), {1, 0, 0}));
    EXPECT_TRUE(near3(c.forward(), {1, 0, 0}));
    EXPECT_TRUE(near3(c.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near3(c.eulerAngles(), {0, 90, 0}, 1e-3f));

    // World setters convert through the parent before storing: the parent's own position becomes
    // local zero.
    c.setPosition({10, 0, 0});
    EXPECT_TRUE(near3(c.localPosition(), {0, 0, 0}));
    // To face the world's way under a parent turned by 90, the child must turn by -90, which reads
    // back as 270.
    c.setRotation(Quaternion::identity());
    EXPECT_TRUE(near3(c.localEulerAngles(), {0, 270, 0}, 1e-3f));
    c.setEulerAngles({0, 90, 0});
    EXPECT_TRUE(c.localRotation().approximately(Quaternion::identity()));
}

TEST_F(TransformTest, AChangeAnywhereAboveRefreshesTheCachedWorldMatrixBelow) {
    auto a = SceneObject::create("a");
    auto b = SceneObject::create("b", a.get());
    auto c = SceneObject::create("c", b.get());
    c->transform().setLocalPosition({0, 0, 1});
    // This read comes before the steps so that a world matrix is already cached; without it a
    // missing invalidation could go unnoticed.
    EXPECT_TRUE(near3(c->transform().position(), {0, 0, 1}));
    struct Step {
        const char* what;
        // The lambdas capture nothing, so they convert to a plain function pointer and get the
        // objects as arguments.
        void (*change)(SceneObject& a, SceneObject& b);
        Vector3 position;
    };
    // The steps build on one another, so their order matters. Turning the middle takes c's offset
    // to (1, 0, 0), giving 5 + 1 = 6; scaling the root by 3 gives 5 + 3 = 8; turning the root
    // about z lifts that offset to (0, 3, 0). Detaching the middle through SceneObject keeps its
    // local values, so c drops to (1, 0, 0) instead of staying at (5, 3, 0).
    const Step steps[] = {
        {"root moved", [](SceneObject& a, SceneObject&) { a.transform().setLocalPosition({5, 0, 0}); }, {5, 0, 1}},
        {"middle turned", [](SceneObject&, SceneObject& b) { b.transform().setLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}},
        {"root scaled", [](SceneObject& a, SceneObject&) { a.transform().setLocalScale({3, 3, 3}); }, {8, 0, 0}},
        {"root turned by quaternion",
         [](SceneObject& a, SceneObject&) { a.transform().setLocalRotation(Quaternion::euler(0, 0, 90)); }, {5, 3, 0}},
        {"middle detached", [](SceneObject&, SceneObject& b) { b.setParent(nullptr); }, {1, 0, 0}},
    };
    for (const Step& s : steps) {
        s.change(*a, *b);
        EXPECT_TRUE(near3(c->transform().position(), s.position)) << s.what;
        // The inverse follows too.
        EXPECT_TRUE(near3(c->transform().inverseTransformPoint(s.position), {0, 0, 0})) << s.what;
    }
    // The angles read back as they were set; a rotation set as a quaternion reads as angles.
    EXPECT_EQ(b->transform().localEulerAngles(), (Vector3{0, 90, 0}));
    // These angles have to be derived from the quaternion, so they are compared with a tolerance,
    // unlike the ones above.
    EXPECT_TRUE(near3(a->transform().localEulerAngles(), {0, 0, 90}, 1e-3f));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
    auto parent = SceneObject::create("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    for (bool stays : {true, false}) {
        auto obj = SceneObject::create("obj");
        obj->transform().setLocalPosition({1, 2, 3});
        obj->transform().setLocalScale({4, 4, 4});
        // With stays true the local values are recomputed so that the world placement holds; with
        // false they are kept and the world placement follows the new parent.
        obj->transform().setParent(&parent->transform(), stays);
        EXPECT_EQ(obj->parent(), parent.get());
        if (stays) {
            EXPECT_TRUE(near3(obj->transform().position(), {1, 2, 3}));
            // Under a parent scaled by 2 the local scale has to become 2 for the world scale to
            // remain 4.
            EXPECT_TRUE(near3(obj->transform().lossyScale(), {4, 4, 4}));
            EXPECT_TRUE(near3(obj->transform().forward(), {0, 0, 1}));
        } else {
            EXPECT_EQ(obj->transform().localPosition(), (Vector3{1, 2, 3}));
            // By hand: (1, 2, 3) doubles to (2, 4, 6), turns to (6, 4, -2) and moves to (16, 4,
            // -2).
            EXPECT_TRUE(near3(obj->transform().position(), parent->transform().transformPoint({1, 2, 3})));
        }
        obj->transform().setParent(nullptr);
        EXPECT_EQ(obj->parent(), nullptr);
    }
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    auto eye = SceneObject::create("eye");
    auto target = SceneObject::create("target");
    eye->transform().setPosition({1, 0, 1});
    struct Case {
        Vector3 target, forward;
    };
    // The eye stands at (1, 0, 1), so the last target lies (3, 4, 0) away, which normalises to
    // (0.6, 0.8, 0). The third is straight overhead, where forward runs along up and the usual up
    // hint gives no help.
    const Case cases[] = {
        {{1, 0, 11}, {0, 0, 1}},
        {{11, 0, 1}, {1, 0, 0}},
        {{1, 10, 1}, {0, 1, 0}},
        {{4, 4, 1}, {0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        target->transform().setPosition(c.target);
        // The turns follow one another without a reset, so the result must not depend on the
        // rotation the eye had before.
        eye->transform().lookAt(target->transform());
        EXPECT_TRUE(near3(eye->transform().forward(), c.forward));
    }
    eye->transform().lookAt(Vector3{1, 0, -9});
    EXPECT_TRUE(near3(eye->transform().eulerAngles(), {0, 180, 0}, 1e-3f));
    EXPECT_TRUE(near3(eye->transform().up(), {0, 1, 0}));
    // Its own position: no direction, nothing changes.
    eye->transform().lookAt(Vector3{1, 0, 1});
    EXPECT_TRUE(near3(eye->transform().forward(), {0, 0, -1}));
}

TEST_F(TransformTest, HierarchyAndSiblingOrderReadThroughTheTransform) {
    auto root = SceneObject::create("root");
    auto a = SceneObject::create("a", root.get());
    auto b = SceneObject::create("b", root.get());
    auto deep = SceneObject::create("deep", b.get());
    Transform& r = root->transform();
    EXPECT_EQ(r.childCount(), 2);
    EXPECT_EQ(r.getChild(1), &b->transform());
    // An index past the end gives null and not an error, so callers must check the result.
    EXPECT_EQ(r.getChild(2), nullptr);
    // The path starts below the transform it is called on and separates levels with a slash.
    EXPECT_EQ(r.find("b/deep"), &deep->transform());
    EXPECT_EQ(deep->transform().root(), &r);
    EXPECT_EQ(deep->transform().parent(), &b->transform());
    // Any depth counts: deep is a grandchild of the root.
    EXPECT_TRUE(deep->transform().isChildOf(r));
    EXPECT_FALSE(a->transform().isChildOf(b->transform()));
    b->transform().setAsFirstSibling();
    EXPECT_EQ(r.getChild(0), &b->transform());
    EXPECT_EQ(a->transform().getSiblingIndex(), 1);
    b->transform().setAsLastSibling();
    EXPECT_EQ(b->transform().getSiblingIndex(), 1);
    // An index past the end is clamped to the last place, which is 1 with two children.
    a->transform().setSiblingIndex(5);
    EXPECT_EQ(a->transform().getSiblingIndex(), 1);
}

TEST_F(TransformTest, ARectangleTransformReplacesThePlainOneAndKeepsItsPlacement) {
    auto parent = SceneObject::create("parent");
    auto obj = SceneObject::create("obj", parent.get());
    auto kid = SceneObject::create("kid", obj.get());
    kid->transform().setLocalPosition({0, 0, 1});
    obj->transform().setLocalPosition({3, 4, 5});
    obj->transform().setLocalEulerAngles({0, 0, 90});
    // Reading the kid's position here caches its world matrix before the parent's transform is
    // swapped. The turn about z leaves the kid's offset along z alone, so z is 5 + 1.
    EXPECT_TRUE(near3(kid->transform().position(), {3, 4, 6}));
    // Holding the old component keeps it alive past the swap, so its destroyed state can be asked
    // for below.
    std::shared_ptr<Transform> plain = obj->getComponent<Transform>();
    auto rt = obj->addComponent<RectTransform>();
    // The object hands out the new transform from now on; a reference taken before the swap would
    // still name the destroyed one.
    EXPECT_EQ(&obj->transform(), rt.get());
    EXPECT_EQ(obj->getComponent<Transform>(), rt);
    EXPECT_EQ(obj->getComponent<RectTransform>(), rt);
    EXPECT_TRUE(plain->isDestroyed());
    // Adding it a second time returns the existing one, so its layout values are not lost.
    EXPECT_EQ(obj->addComponent<RectTransform>(), rt);
    // A parent without a rectangle: the anchored position is the position itself.
    EXPECT_EQ(rt->localPosition(), (Vector3{3, 4, 5}));
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(rt->localEulerAngles(), (Vector3{0, 0, 90}));
    EXPECT_TRUE(near3(kid->transform().position(), {3, 4, 6}));
    // The anchored position covers x and y; z stays 5, which puts the kid at 6.
    rt->setAnchoredPosition({0, 0});
    EXPECT_TRUE(near3(kid->transform().position(), {0, 0, 6}));
}

TEST_F(TransformTest, RectanglesResolveThroughTheParentsRectangleAndFollowItsChanges) {
    auto canvas = SceneObject::create("canvas")->addComponent<RectTransform>();
    canvas->setSizeDelta({200, 100});
    auto panel = SceneObject::create("panel", canvas->sceneObject())->addComponent<RectTransform>();
    // Anchors at opposite corners stretch the panel with its parent, and the size delta is added
    // to the parent's size: 200 - 20 by 100 - 20.
    panel->setAnchorMin({0, 0});
    panel->setAnchorMax({1, 1});
    panel->setSizeDelta({-20, -20});
    auto badge = SceneObject::create("badge", panel->sceneObject())->addComponent<RectTransform>();
    // Anchor and pivot both sit in the upper right corner, so the badge hangs inwards from the
    // panel's corner and follows it whenever the panel changes size.
    badge->setAnchorMin({1, 1});
    badge->setAnchorMax({1, 1});
    badge->setPivot({1, 1});
    badge->setSizeDelta({10, 10});
    Vector3 c[4];
    // Corner 0 is the lower left and corner 2 the upper right. No layout call is made between a
    // change and this read, so reading must bring stale rectangles up to date through both
    // parents.
    auto check = [&](const char* what, Vector3 lowerLeft, Vector3 upperRight) {
        badge->getWorldCorners(c);
        EXPECT_TRUE(near3(c[0], lowerLeft)) << what;
        EXPECT_TRUE(near3(c[2], upperRight)) << what;
    };
    // Panel 180 x 80 around the canvas centre: its top right is (90, 40).
    check("laid out", {80, 30, 0}, {90, 40, 0});
    // The rectangle is measured from the panel's own pivot at its centre, hence the negative x and
    // y.
    EXPECT_EQ(panel->rect(), (Rect{-90, -40, 180, 80}));
    // The panel becomes 380 wide, so its right edge moves from 90 to 190 while the height stays.
    canvas->setSizeDelta({400, 100});
    check("canvas widened", {180, 30, 0}, {190, 40, 0});
    // With the pivot in the lower left the canvas spans 0..400 by 0..100 from its position, so the
    // panel's corner lands at (390, 90).
    canvas->setPivot({0, 0});
    check("canvas pivot moved", {380, 80, 0}, {390, 90, 0});
    canvas->setLocalPosition({-400, 0, 0});
    check("canvas moved", {-20, 80, 0}, {-10, 90, 0});
    badge->setAnchoredPosition({-5, 0});
    check("badge nudged", {-25, 80, 0}, {-15, 90, 0});
    // Setting the local position writes the anchored position back.
    badge->setLocalPosition({190, 40, 7});
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(badge->localPosition(), (Vector3{190, 40, 7}));
    // The world origin is (200, -50) in the panel (canvas at -400, panel 200, 50 into it).
    badge->setPosition({0, 0, 0});
    EXPECT_TRUE(near3(badge->localPosition(), {200, -50, 0}));
    // Anchored position is local position minus the anchor point: 200 - 190 = 10 and -50 - 40 =
    // -90.
    EXPECT_TRUE(near3(Vector3{badge->anchoredPosition().x, badge->anchoredPosition().y, 0}, {10, -90, 0}));
    badge->getLocalCorners(c);
    // Local corners are measured from the badge's pivot, its upper right, so the lower left is one
    // full size away in both axes.
    EXPECT_EQ(c[0], (Vector3{-10, -10, 0}));
    // Axis 0 is the width.
    badge->setSizeWithCurrentAnchors(0, 30);
    EXPECT_FLOAT_EQ(badge->rect().width, 30);

    // Moved under another rectangle: it resolves through the new parent.
    auto other = SceneObject::create("other")->addComponent<RectTransform>();
    other->setSizeDelta({50, 50});
    badge->sceneObject()->setParent(other->sceneObject());
    // The anchored position (10, -90) is kept across the move, not the world placement. The new
    // parent's upper right corner is (25, 25), which gives (35, -65).
    EXPECT_TRUE(near3(badge->localPosition(), {35, -65, 0}));
}

}  // namespace
