/*
 * Exercises object lookup by name and by child path, the cache both share, the transform setters
 * that go by the same names, the recursive bone search, path building and the layer masks. A fresh
 * search misses inactive objects while a cached entry is still returned, so tests switch an object
 * off to tell one from the other. The bone tests share one small tree built in SetUp.
 */
#include <gtest/gtest.h>

#include "LogFixture.h"
#include "core/ContainerUtil.h"
#include "core/LayerDefine.h"
#include "engine/SceneObject.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class ContainerUtilTest : public LogFixture {};

TEST_F(ContainerUtilTest, FoundObjectIsCachedOnlyWhenAsked) {
    auto a = SceneObject::create("Root");
    EXPECT_EQ(ContainerUtil::getContainer("Root"), a);
    a->setActive(false);
    EXPECT_EQ(ContainerUtil::getContainer("Root"), nullptr) << "not cached without bSave";
    a->setActive(true);
    EXPECT_EQ(ContainerUtil::getContainer("Root", true), a);
    a->setActive(false);
    // The call with bSave stored the object, so it comes back although a fresh search would miss
    // it.
    EXPECT_EQ(ContainerUtil::getContainer("Root"), a);

    ContainerUtil::clearAll();
    // clearAll leaves this entry in place. Removing it by name does take it out, and the returned
    // bool tells whether there was an entry to remove.
    EXPECT_EQ(ContainerUtil::getContainer("Root"), a);
    EXPECT_TRUE(ContainerUtil::remove("Root"));
    EXPECT_FALSE(ContainerUtil::remove("Root"));
    EXPECT_EQ(ContainerUtil::getContainer("Root"), nullptr);
}

TEST_F(ContainerUtilTest, DestroyedObjectStaysCachedUntilRemoved) {
    auto a = SceneObject::create("Gone");
    ContainerUtil::getContainer("Gone", true);
    SceneObject::destroyImmediate(a.get());
    // The cache hands out the destroyed object instead of dropping it, so a caller has to check
    // isDestroyed. The setter below refuses such an object and gives false.
    auto cached = ContainerUtil::getContainer("Gone");
    EXPECT_EQ(cached, a);
    EXPECT_TRUE(cached->isDestroyed());
    EXPECT_FALSE(ContainerUtil::setContainerPos("Gone", 1, 2, 3, false));
}

TEST_F(ContainerUtilTest, MissingObjectIsCreatedUnderTheParent) {
    auto parent = SceneObject::create("Parent");
    parent->setLayer(5);
    auto made = ContainerUtil::getContainer("Made", parent.get(), true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Made");
    EXPECT_EQ(made->parent(), parent.get());
    // The new object takes over the parent's layer, not just its place in the hierarchy.
    EXPECT_EQ(made->layer(), 5);
    // The repeated call returns the object made before; it doesn't add a second child of that
    // name.
    EXPECT_EQ(ContainerUtil::getContainer("Made", parent.get(), true), made);
}

TEST_F(ContainerUtilTest, ChildPathLookupSharesTheCacheWithNameLookup) {
    auto root = SceneObject::create("R");
    auto mid = SceneObject::create("mid", root.get());
    auto leaf = SceneObject::create("leaf", mid.get());
    EXPECT_EQ(ContainerUtil::getContainerTran("mid/leaf", root.get(), false), leaf);
    EXPECT_EQ(ContainerUtil::getContainer("mid/leaf"), nullptr);
    // Without the third argument the path is cached, unlike getContainer, which stores nothing
    // unless asked.
    EXPECT_EQ(ContainerUtil::getContainerTran("mid/leaf", root.get()), leaf);
    EXPECT_EQ(ContainerUtil::getContainer("mid/leaf"), leaf);
    // The cached entry is enough here, so the parent may be null.
    EXPECT_EQ(ContainerUtil::getContainerTran("mid/leaf", nullptr), leaf);
    EXPECT_EQ(ContainerUtil::getContainerTran("nothing", root.get()), nullptr);
}

TEST_F(ContainerUtilTest, SettersMoveTheFoundObjectOrGiveFalse) {
    auto root = SceneObject::create("R");
    auto child = SceneObject::create("c", root.get());
    EXPECT_TRUE(ContainerUtil::setContainerPos("R", 1, 2, 3, false));
    EXPECT_TRUE(ContainerUtil::setContainerRot("R", 10, 20, 30, false));
    EXPECT_TRUE(ContainerUtil::setContainerSca("R", 2, 2, 2, false));
    EXPECT_EQ(root->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(root->transform().localEulerAngles(), (Vector3{10, 20, 30}));
    EXPECT_EQ(root->transform().localScale(), (Vector3{2, 2, 2}));

    EXPECT_TRUE(ContainerUtil::setContainerTranPos("c", root.get(), -1, 0, 4, false));
    EXPECT_TRUE(ContainerUtil::setContainerTranRot("c", root.get(), 0, 90, 0, false));
    EXPECT_TRUE(ContainerUtil::setContainerTranSca("c", root.get(), 3, 1, 1, false));
    // The values are relative to the parent: the root stands at (1, 2, 3) with scale 2, yet the
    // child reads back exactly what was set.
    EXPECT_EQ(child->transform().localPosition(), (Vector3{-1, 0, 4}));
    EXPECT_EQ(child->transform().localEulerAngles(), (Vector3{0, 90, 0}));
    EXPECT_EQ(child->transform().localScale(), (Vector3{3, 1, 1}));

    EXPECT_FALSE(ContainerUtil::setContainerPos("none", 1, 1, 1, true));
    EXPECT_FALSE(ContainerUtil::setContainerTranSca("none", root.get(), 1, 1, 1, true));
}

// Builds body_skip with the branches left/hand and right_skip/hand/tip. Two objects are called
// "hand", so the result shows the search order, and two names contain "skip", so an ignored text
// can cut off one branch or the starting object itself.
class BoneSearchTest : public ContainerUtilTest {
protected:
    void SetUp() override {
        ContainerUtilTest::SetUp();
        body = SceneObject::create("body_skip");
        left = SceneObject::create("left", body.get());
        hand = SceneObject::create("hand", left.get());
        right = SceneObject::create("right_skip", body.get());
        rightHand = SceneObject::create("hand", right.get());
        tip = SceneObject::create("tip", rightHand.get());
    }
    std::shared_ptr<SceneObject> body, left, hand, right, rightHand, tip;
};

TEST_F(BoneSearchTest, DirectLookupWinsThenChildrenDepthFirst) {
    EXPECT_EQ(ContainerUtil::findBoneTransform(body.get(), "left/hand"), hand);
    // body_skip has no direct child "hand", so the children are searched in order; left comes
    // first and its hand wins over the one below right_skip.
    EXPECT_EQ(ContainerUtil::findBoneTransform(body.get(), "hand"), hand);
    EXPECT_EQ(ContainerUtil::findBoneTransform(body.get(), "tip"), tip);
    EXPECT_EQ(ContainerUtil::findBoneTransform(body.get(), "nothing"), nullptr);
    EXPECT_EQ(ContainerUtil::findBoneTransform(nullptr, "hand"), nullptr);
}

TEST_F(BoneSearchTest, IgnoredNameSkipsTheWholeSubtree) {
    EXPECT_EQ(ContainerUtil::findBoneTransform(body.get(), "left", std::string("skip")), nullptr)
        << "the parent's own name holds the ignored text";
    // Neither left nor hand contains "skip", so starting below body_skip makes the same ignored
    // text harmless.
    EXPECT_EQ(ContainerUtil::findBoneTransform(left.get(), "hand", std::string("skip")), hand);
    // Part of a name is enough for a match: "_skip" occurs in right_skip, which hides tip two
    // levels further down.
    EXPECT_EQ(ContainerUtil::findBoneTransform(right.get(), "tip", std::string("_skip")), nullptr);
    EXPECT_EQ(ContainerUtil::findBoneTransform(body.get(), "tip", std::string("")), tip);
}

TEST_F(BoneSearchTest, ObjectStateTellsWhetherTheBoneExistsBelowTheNamedObject) {
    EXPECT_TRUE(ContainerUtil::getObjState("body_skip", "tip"));
    EXPECT_FALSE(ContainerUtil::getObjState("body_skip", "foot"));
    EXPECT_FALSE(ContainerUtil::getObjState("nobody", "tip"));
}

TEST_F(ContainerUtilTest, GenNameJoinsThePathBelowTheStoppingAncestor) {
    auto r = SceneObject::create("R");
    auto a = SceneObject::create("A", r.get());
    auto b = SceneObject::create("B", a.get());
    auto c = SceneObject::create("C", b.get());
    // The climb from C ends at the ancestor with the given name and leaves that name out.
    EXPECT_EQ(ContainerUtil::genName(c.get(), std::string("R")), "A/B/C");
    EXPECT_EQ(ContainerUtil::genName(c.get(), std::string("A")), "B/C");
    // Without a stopping name, or with one that no ancestor has, the climb reaches the top and the
    // root's name is part of the result.
    EXPECT_EQ(ContainerUtil::genName(c.get(), std::nullopt), "R/A/B/C");
    EXPECT_EQ(ContainerUtil::genName(c.get(), std::string("other")), "R/A/B/C");
    EXPECT_EQ(ContainerUtil::genName(nullptr, std::string("R")), std::nullopt);
}

TEST(LayerDefineTest, LayerMaskOfTheNamedLayers) {
    // Pairs of layer and expected mask. A layer n that has a mask gives 1 << n, for example 12
    // gives 4096; others give 0, such as 3, where a plain shift would give 8. The last two pairs
    // cover -1, which is no valid shift count, and 31, which would reach the sign bit.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 1},    {1, 2},      {2, 4},      {3, 0},      {4, 16},    {5, 32}, {6, 0},
        {7, 0},    {8, 256},    {9, 512},    {10, 1024},  {11, 2048}, {12, 4096},
        {13, 0},   {14, 0},     {-1, 0},     {31, 0},
    };
    for (auto [layer, mask] : cases) EXPECT_EQ(LayerDefine::getLayerMask(layer), mask) << layer;
    EXPECT_EQ(LayerDefine::getLayerMask(LayerDefine::Layer_MapCollider), LayerDefine::TERRAIN_LAYER);
    EXPECT_EQ(LayerDefine::getLayerMask(LayerDefine::Layer_ThingCollider), LayerDefine::THINGOBJ_LAYER);
}

}  // namespace
