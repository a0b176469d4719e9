// Interface utilities over rectangle trees: pivots by code, sibling order of engine objects
// and transforms, and the world and relative bounds of a rectangle and its descendants.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Player.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "ui/widgets/UIUtils.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Builds small trees of scene objects with rectangles for each test and checks what UIUtils
// reports about them or does to them. The tests need no loader: they create objects under a
// Player, call a utility once and compare positions, orders or bounds with values worked out by
// hand. Objects are destroyed between the cases of a table where an earlier tree could get in the
// way.
class UIUtilsTest : public ::testing::Test {
protected:
    // Clears the singletons first, so that state left by another test in the process is gone
    // before the player is created.
    void SetUp() override {
        engine::Singletons::destroyAll();
        player = std::make_unique<engine::Player>(clock);
    }
    // The player goes before the singletons, the reverse of the order in which SetUp deals with
    // them.
    void TearDown() override {
        player.reset();
        engine::Singletons::destroyAll();
    }
    /// An object with a rectangle of `size` at `pos` (centre pivot and anchors) under `parent`.
    std::shared_ptr<RectTransform> rectObj(const std::string& name, SceneObject* parent, Vector2 size, Vector2 pos) {
        // A null parent makes a root object. setSizeDelta gives the size itself just while both
        // anchors are at one point, as they are here; a test that pulls the anchors apart changes
        // what the number means.
        auto o = SceneObject::create(name, parent);
        auto rt = o->addComponent<RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    // Names in child order, so comparing them with a list checks the positions of all siblings at
    // once.
    static std::vector<std::string> names(const SceneObject& parent) {
        std::vector<std::string> out;
        for (const auto& c : parent.children()) out.push_back(c->name());
        return out;
    }
    // Declared before the player, which is built on it, so that it is also destroyed after it.
    engine::ManualClock clock;
    std::unique_ptr<engine::Player> player;
};

TEST_F(UIUtilsTest, PivotCodeSetsTheRectanglesPivotAndMovesItsCorners) {
    struct Case {
        int32_t code;
        Vector2 pivot;
        Vector2 lowerLeft;
    };
    // With the pivot placed at the origin, the lower left corner is minus pivot times size: for
    // 100 by 50, the top right pivot {1, 1} gives {-100, -50} and the top pivot {0.5, 1} gives
    // {-50, -50}. 12 and -1 are not known codes and end at the centre, which is also the pivot the
    // rectangle starts with.
    const Case cases[] = {
        {UIUtils::BottomLeft, {0, 0}, {0, 0}},     {UIUtils::TopRight, {1, 1}, {-100, -50}},
        {UIUtils::Top, {0.5f, 1}, {-50, -50}},      {UIUtils::Center, {0.5f, 0.5f}, {-50, -25}},
        {12, {0.5f, 0.5f}, {-50, -25}},             {-1, {0.5f, 0.5f}, {-50, -25}},
    };
    for (const Case& c : cases) {
        auto rt = rectObj("r", nullptr, {100, 50}, {0, 0});
        UIUtils::setComponentPivot(rt.get(), c.code);
        EXPECT_EQ(rt->pivot(), c.pivot) << c.code;
        Vector3 corners[4];
        // Corner 0 is the lower left one.
        rt->getWorldCorners(corners);
        EXPECT_FLOAT_EQ(corners[0].x, c.lowerLeft.x) << c.code;
        EXPECT_FLOAT_EQ(corners[0].y, c.lowerLeft.y) << c.code;
    }
    // A missing rectangle is accepted and nothing happens.
    UIUtils::setComponentPivot(nullptr, UIUtils::Top);
}

TEST_F(UIUtilsTest, SiblingOperationsMoveObjectsAndTransformsAndAnswerTheNewPosition) {
    enum Op { Swap, SwapTf, Set, SetTf, SetRel, SetRelTf };
    struct Case {
        // Each operation comes in a form for objects and one for transforms, the latter marked Tf.
        Op op;
        const char* a;
        const char* b;  // "" for a missing object
        int32_t value;
        int32_t answer;
        std::vector<std::string> order;
    };
    // An index past the end is brought back to the last place: 99 among five children gives 4. The
    // relative form aims at b's index plus the value: c0 relative to c2 with 1 gives 2 + 1 = 3,
    // and c4 relative to c2 with -5 gives -3, raised to 0. If either object is missing the answer
    // is -1 and the order stays. A swap with a missing partner also leaves the order alone.
    const Case cases[] = {
        {Swap, "c1", "c2", 0, 0, {"c0", "c2", "c1", "c3", "c4"}},
        {Swap, "c0", "c4", 0, 0, {"c4", "c1", "c2", "c3", "c0"}},
        {SwapTf, "c3", "c1", 0, 0, {"c0", "c3", "c2", "c1", "c4"}},
        {Swap, "c1", "", 0, 0, {"c0", "c1", "c2", "c3", "c4"}},
        {Set, "c0", "", 3, 3, {"c1", "c2", "c3", "c0", "c4"}},
        {Set, "c4", "", 99, 4, {"c0", "c1", "c2", "c3", "c4"}},
        {SetTf, "c4", "", 0, 0, {"c4", "c0", "c1", "c2", "c3"}},
        {SetRel, "c4", "c2", -5, 0, {"c4", "c0", "c1", "c2", "c3"}},
        {SetRel, "c0", "c2", 1, 3, {"c1", "c2", "c3", "c0", "c4"}},
        {SetRelTf, "c4", "c1", 1, 2, {"c0", "c1", "c4", "c2", "c3"}},
        {SetRel, "c0", "", 1, -1, {"c0", "c1", "c2", "c3", "c4"}},
        {SetRelTf, "", "c1", 1, -1, {"c0", "c1", "c2", "c3", "c4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + std::to_string(c.value));
        // Each case gets a fresh parent with c0 to c4 in order, because the operations change the
        // order for good.
        auto parent = SceneObject::create("parent");
        for (int i = 0; i < 5; ++i) SceneObject::create(std::string("c").append(std::to_string(i)), parent.get());
        // An empty name gives null, which is how the cases pass a missing object. The bare pointer
        // stays valid because the parent holds the child.
        auto find = [&](const char* n) { return *n ? parent->findChild(n).get() : nullptr; };
        auto tf = [&](const char* n) { return *n ? &find(n)->transform() : nullptr; };
        SceneObject* a = find(c.a);
        SceneObject* b = find(c.b);
        // Swaps return nothing, so their cases expect this 0.
        int32_t answer = 0;
        switch (c.op) {
            case Swap: UIUtils::swapObjSiblingIndex(a, b); break;
            case SwapTf: UIUtils::swapObjSiblingIndex(tf(c.a), tf(c.b)); break;
            case Set: answer = UIUtils::setObjSiblingIndex(a, c.value); break;
            case SetTf: answer = UIUtils::setObjSiblingIndex(tf(c.a), c.value); break;
            case SetRel: answer = UIUtils::setObjSiblingIndex(a, b, c.value); break;
            case SetRelTf: answer = UIUtils::setObjSiblingIndex(tf(c.a), tf(c.b), c.value); break;
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(names(*parent), c.order);
        SceneObject::destroyImmediate(parent.get());
    }
    // The cast picks the object form; a plain nullptr would fit the transform form equally well
    // and not compile.
    EXPECT_EQ(UIUtils::setObjSiblingIndex(static_cast<SceneObject*>(nullptr), 1), -1);
}

TEST_F(UIUtilsTest, WorldBoundsIncludeDescendantRectanglesOutsideTheParent) {
    // Second case: the child is at x 10 + 60 = 70 and the grandchild at 110, reaching 115. With
    // the root's left edge at -40 that is 155 wide with its centre at 37.5. Third case: scaled by
    // 4 the grandchild is 40 high with its centre at y 45 + 10 = 55, so its top is 75. From -50
    // that is 125 high with its centre at 12.5.
    struct Case {
        const char* what;
        Vector2 childPos;
        Vector2 grandPos;
        float grandScale;
        Vector3 center, size;
    };
    // Root 100x100 at (10, 0): x -40..60, y -50..50; child 20x20; grandchild 10x10.
    const Case cases[] = {
        {"inside", {0, 0}, {40, 0}, 1, {10, 0, 0}, {100, 100, 0}},
        {"grandchild out to the right", {60, 0}, {40, 0}, 1, {37.5f, 0, 0}, {155, 100, 0}},
        {"scaled grandchild out at the top", {0, 45}, {0, 10}, 4, {10, 12.5f, 0}, {100, 125, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = rectObj("root", nullptr, {100, 100}, {10, 0});
        auto child = rectObj("child", root->sceneObject(), {20, 20}, c.childPos);
        auto grand = rectObj("grand", child->sceneObject(), {10, 10}, c.grandPos);
        grand->setLocalScale({c.grandScale, c.grandScale, 1});
        // A child without a rectangle is skipped, with everything under it.
        auto plain = SceneObject::create("plain", root->sceneObject());
        // Placed so far out that counting it would widen the bounds by about a thousand and fail
        // all three cases.
        rectObj("far", plain.get(), {10, 10}, {1000, 1000});
        UIUtils::Bounds b = UIUtils::calculateWorldBounds(root.get());
        EXPECT_EQ(b.center, c.center);
        EXPECT_EQ(b.size, c.size);
        SceneObject::destroyImmediate(root->sceneObject());
    }
}

TEST_F(UIUtilsTest, RelativeBoundsMapTheWorldBoundsIntoTheReferenceSpace) {
    auto canvas = rectObj("canvas", nullptr, {400, 400}, {0, 0});
    auto panel = rectObj("panel", canvas->sceneObject(), {200, 100}, {50, 20});
    auto item = rectObj("item", panel->sceneObject(), {20, 20}, {0, 0});
    struct Case {
        const char* what;
        UIUtils::Bounds got;
        UIUtils::Bounds expected;
    };
    // The centre goes into the panel's space as a point: (50, 20) less the panel's position (50,
    // 20) is (0, 0). The size goes through the same point transform, so the position is taken from
    // it too: (20, 20) becomes (-30, 0), a width that can be negative. The forms without a
    // reference use the item's parent, here the panel, and so agree. A null reference leaves the
    // world bounds, and missing content or an object without a rectangle gives empty bounds.
    const Case cases[] = {
        {"world", UIUtils::calculateWorldBounds(item.get()), {{50, 20, 0}, {20, 20, 0}}},
        {"in the panel (size through the point transform)",
         UIUtils::calculateRelativeBounds(panel->sceneObject(), item.get()), {{0, 0, 0}, {-30, 0, 0}}},
        {"relative to its parent", UIUtils::calculateRelativeBounds(item.get()), {{0, 0, 0}, {-30, 0, 0}}},
        {"object form", UIUtils::calculateRelativeBounds(item->sceneObject()), {{0, 0, 0}, {-30, 0, 0}}},
        {"no reference: world", UIUtils::calculateRelativeBounds(nullptr, item.get()), {{50, 20, 0}, {20, 20, 0}}},
        {"object without a rectangle",
         UIUtils::calculateRelativeBounds(SceneObject::create("bare", canvas->sceneObject()).get()), {}},
        {"missing content", UIUtils::calculateWorldBounds(nullptr), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got.center, c.expected.center);
        EXPECT_EQ(c.got.size, c.expected.size);
    }
}

TEST_F(UIUtilsTest, StretchedRectangleFollowsItsParentsSizeAndAnchors) {
    auto parent = rectObj("parent", nullptr, {200, 100}, {0, 0});
    auto child = rectObj("child", parent->sceneObject(), {-20, -10}, {0, 0});
    // With the anchors on opposite corners the size delta is added to the parent's size: 200 - 20
    // = 180 and 100 - 10 = 90. Centred, that puts the lower left at (-90, -45).
    child->setAnchorMin({0, 0});
    child->setAnchorMax({1, 1});
    EXPECT_EQ(child->rect(), (engine::Rect{-90, -45, 180, 90}));
    auto corner = rectObj("corner", parent->sceneObject(), {10, 10}, {0, 0});
    // Both anchors on the parent's top right corner keep the rectangle's own size and tie its
    // position to that corner, half of 200 by 100 away from the centre: (100, 50).
    corner->setAnchorMin(UIUtils::pointOf(UIUtils::A_TopRight));
    corner->setAnchorMax(UIUtils::pointOf(UIUtils::A_TopRight));
    EXPECT_EQ(corner->localPosition(), (Vector3{100, 50, 0}));
    // The children are read straight after the parent changes, with no frame in between, so their
    // values must follow at once: 400 - 20 = 380 for the width, and 400 / 2 = 200 for the corner's
    // x.
    parent->setSizeDelta({400, 100});
    EXPECT_FLOAT_EQ(child->rect().width, 380);
    EXPECT_EQ(corner->localPosition(), (Vector3{200, 50, 0}));
}

}  // namespace
