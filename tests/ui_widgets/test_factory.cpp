// The widget factory: plain objects, labels from the pool or new, Chinese numerals, styles.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/Style.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WindowMananger.h"

namespace {

using namespace engine;

// Runs UICreate against a live widget tree and checks what its calls hand back or change. SetUp
// brings up the window manager after the base fixture. Labels travel through PoolManager: a
// returned label waits, pushObjectToPoolStack makes it available, and a later createLabel can hand
// out the same object under a new parent. Style calls instead change the table behind
// Style::getInstance, which the test reads back through getStyleSkin.
class FactoryTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        WindowMananger::init();
    }
};

TEST_F(FactoryTest, GameObjectsTakeTheParentsLayerAndTheGivenPosition) {
    auto root = UICreate::createGameObject(nullptr, 1, 2, 3);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(root->transform().localPosition(), (Vector3{1, 2, 3}));
    auto child = UICreate::createGameObject(uiContainer.get(), 5);
    EXPECT_EQ(child->parent(), uiContainer.get());
    EXPECT_EQ(child->layer(), uiContainer->layer());
    EXPECT_EQ(child->name(), "gameObject");
    EXPECT_EQ(child->transform().localPosition(), (Vector3{5, 0, 0}));
}

TEST_F(FactoryTest, LabelsComeFromThePoolFromTheNextFrameOn) {
    auto a = UICreate::createLabel(uiContainer.get(), "a", 0, 0, 100, 30, 20);
    auto b = UICreate::createLabel(uiContainer.get(), "b", 0, 0, 100, 30, 20);
    EXPECT_NE(a, b);
    EXPECT_TRUE(PoolManager::returnPoolObject(a));
    auto c = UICreate::createLabel(uiContainer.get(), "c", 0, 0, 100, 30, 20);
    EXPECT_NE(c, a);  // given back this frame: not yet available
    PoolManager::pushObjectToPoolStack();
    auto other = SceneObject::create("other", uiContainer.get());
    other->addComponent<RectTransform>();
    // The reused label must take its parent, text, size and position from this call, not from its
    // earlier use. The height asked for is 40, but font size 36 needs 36 + 10 = 46, so the label
    // grows.
    auto d = UICreate::createLabel(other.get(), "hello", 10, 20, 200, 40, 36);
    EXPECT_EQ(d, a);
    EXPECT_EQ(d->mainContent()->parent(), other.get());
    EXPECT_EQ(d->parent(), other.get());
    EXPECT_EQ(d->text(), "hello");
    EXPECT_EQ(d->width(), 200);
    EXPECT_EQ(d->height(), 46);
    EXPECT_EQ(d->fontSize(), 36);
    EXPECT_FLOAT_EQ(d->rectTf()->anchoredPosition().x, 10);
    EXPECT_TRUE(d->mainContent()->activeSelf());

    // A pooled label whose object was destroyed while idle is never handed out.
    EXPECT_TRUE(PoolManager::returnPoolObject(b));
    // b has to reach the stack before its object is destroyed; otherwise e would differ from b
    // merely because b was still waiting.
    PoolManager::pushObjectToPoolStack();
    SceneObject::destroyImmediate(b->mainContent());
    auto e = UICreate::createLabel(uiContainer.get(), "e", 0, 0, 100, 30, 20);
    EXPECT_NE(e, b);
    EXPECT_NE(e->mainContent(), nullptr);
}

TEST_F(FactoryTest, ChineseNumerals) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The upper end lies between 20, which is converted, and 21, which is not. Zero, negative
    // numbers and text that is no number come back unchanged.
    const Case cases[] = {{"1", "一"},   {"3", "三"},     {"10", "十"}, {"11", "十一"}, {"12", "十二"},
                          {"19", "十九"}, {"20", "二十"}, {"0", "0"},   {"21", "21"},   {"-4", "-4"},
                          {"abc", "abc"}};
    for (const Case& c : cases) EXPECT_EQ(UICreate::createLabelnumBig(c.in), c.out) << c.in;
}

TEST_F(FactoryTest, StylesAndBounds) {
    auto* s = Style::getInstance();
    EXPECT_EQ(s->getStyleSkin(7).colorStr, "4287582499");
    // Style 1 already exists, so adding it again leaves its first sprite name in place instead of
    // "x".
    UICreate::addStyle(1, "1", "x", "y");
    EXPECT_EQ(s->getStyleSkin(1).spriteNames[0], "xui_common_button_006_n");
    UICreate::addStyle(9, "4278190080", "a", "b", "c");
    EXPECT_EQ(s->getStyleSkin(9).uiatlas, "common_altas_1");
    EXPECT_EQ(s->getStyleSkin(9).spriteNames, (std::vector<std::string>{"a", "b", "c"}));
    UICreate::setStyleUIAtlas(2, "other_atlas");
    UICreate::setStyleUIAtlas(42, "nowhere");
    EXPECT_EQ(s->getStyleSkin(2).uiatlas, "other_atlas");
    EXPECT_EQ(s->getStyleSkin(2).spriteNames[1], "xui_common_toggle_001_f");
    // With no object to measure, min stays at 2^31 and max at -2^31; min above max encloses
    // nothing.
    const UIBounds b = UICreate::caculateBounds(nullptr);
    EXPECT_FLOAT_EQ(b.min.x, 2147483648.0f);
    EXPECT_FLOAT_EQ(b.max.y, -2147483648.0f);
}

}  // namespace
