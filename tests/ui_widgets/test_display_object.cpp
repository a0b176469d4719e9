// The display object at the root of every widget: content, placement, anchors, sibling
// order, visibility and disposal.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "ui/widgets/DisplayObject.h"
#include "ui/widgets/UIComponent.h"

namespace {

using namespace engine;

// Display objects load nothing in these tests, so the plain widget fixture is enough.
class DisplayObjectTest : public WidgetFixture {};

// A bare display object has an ordinary transform: rectTf is null, and placement goes to the local
// position.
TEST_F(DisplayObjectTest, NewObjectHasItsContentUnderTheParent) {
    DisplayObject d(uiContainer.get());
    EXPECT_EQ(d.anchor(), 4);
    EXPECT_EQ(d.scaleX(), 1);
    EXPECT_TRUE(d.isActive());
    ASSERT_NE(d.mainContent(), nullptr);
    EXPECT_EQ(d.mainContent()->name(), "gameObject");
    EXPECT_EQ(d.mainContent()->parent(), uiContainer.get());
    EXPECT_EQ(d.mainContent()->layer(), uiContainer->layer());
    EXPECT_EQ(d.parent(), uiContainer.get());
    EXPECT_EQ(d.rectTf(), nullptr);
    d.setLocation(10, 20);
    EXPECT_EQ(d.storedZ(), 0);
    EXPECT_EQ(d.mainContent()->transform().localPosition(), (Vector3{10, 20, 0}));
    // Only x and y are given; the z scale stays 1.
    d.setScale(2, 3);
    EXPECT_EQ(d.mainContent()->transform().localScale(), (Vector3{2, 3, 1}));
}

TEST_F(DisplayObjectTest, PartialMoveAnchorsAndLocalPositionOnARectangle) {
    UIComponent c(uiContainer.get());
    c.buildShowItem();
    // The last argument is the share of the move to make: from 0 towards 100 by 0.25 gives 25.
    c.setLocation(100, 0, 0, 0.25f);
    EXPECT_FLOAT_EQ(c.storedX(), 25);
    EXPECT_FLOAT_EQ(c.rectTf()->anchoredPosition().x, 25);

    struct Case {
        int32_t value;
        int32_t anchor;
        Vector2 point;
    };
    // Values outside the anchor range, here 12 and -1, fall back to 0, the top-left corner. Points
    // count y upwards, so the top left is (0, 1) and the bottom right, anchor 8, is (1, 0).
    const Case cases[] = {{0, 0, {0, 1}}, {12, 0, {0, 1}}, {-1, 0, {0, 1}}, {9, 9, {0.5f, 0.5f}}, {8, 8, {1, 0}}};
    for (const Case& k : cases) {
        c.setAnchorValue(k.value);
        EXPECT_EQ(c.anchor(), k.anchor) << k.value;
        EXPECT_EQ(c.rectTf()->anchorMin(), k.point) << k.value;
        EXPECT_EQ(c.rectTf()->anchorMax(), k.point) << k.value;
    }

    // Anchored at the top-left of a 200-wide parent with a centre pivot: posX answers the
    // local position, not the anchored one.
    auto parent = SceneObject::create("parent", uiContainer.get());
    parent->addComponent<RectTransform>()->setSizeDelta({200, 100});
    c.setParent(parent.get());
    c.setAnchor(0);
    c.setLocation(0, 0);
    // The parent is 200 x 100 around its centre, so its top-left corner is at local (-100, 50)
    // while the anchored position is (0, 0).
    EXPECT_FLOAT_EQ(c.posX(), -100);
    EXPECT_FLOAT_EQ(c.posY(), 50);

    // Four zeros are not a rotation and are replaced by the identity. Other values are not
    // normalized.
    c.setRot(0, 0, 0, 0);
    EXPECT_EQ(c.rectTf()->localRotation(), Quaternion::identity());
    c.setRot(0, 0, 0, 2);  // kept as given
    EXPECT_EQ(c.rectTf()->localRotation(), (Quaternion{0, 0, 0, 2}));
}

TEST_F(DisplayObjectTest, SiblingIndexVisibilityAndDispose) {
    DisplayObject a(uiContainer.get()), b(uiContainer.get());
    EXPECT_EQ(b.siblingIndex(), 1);
    b.setSiblingIndex(0);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setSiblingIndex(0);
    // An index past the end is limited to the last place, which is 1 with two siblings.
    a.setSiblingIndex(99999);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setEnable(false);
    EXPECT_FALSE(a.mainContent()->activeSelf());
    // Keeps a reference to the content past the disposal, so its detaching and later destruction
    // can still be observed.
    auto obj = a.contentPtr();
    a.dispose();
    EXPECT_TRUE(a.disposed());
    EXPECT_EQ(a.mainContent(), nullptr);
    EXPECT_EQ(a.rectTf(), nullptr);
    EXPECT_EQ(a.parent(), nullptr);
    // After disposal the getters answer with defaults instead of reaching for the content that is
    // gone: position 0, scale 1, index 0.
    EXPECT_EQ(a.posX(), 0);
    EXPECT_EQ(a.scaleX(), 1);
    EXPECT_EQ(a.siblingIndex(), 0);
    // Enabling a disposed object is accepted although there is no content to switch.
    a.setEnable(true);
    EXPECT_TRUE(a.isActive());
    // The content leaves its parent at once, but is destroyed only when the frame ends.
    EXPECT_EQ(obj->parent(), nullptr);
    frame();  // destruction at the end of the frame
    EXPECT_TRUE(obj->isDestroyed());
}

}  // namespace
