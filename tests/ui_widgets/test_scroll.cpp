// The scroll view and the map's drag area: content set-up, drags with injected touches,
// elastic edges, flings, wheel steps, nested views, movement reports and the script side.
#include <gtest/gtest.h>

#include <cmath>

#include "../ui_widgets2/ScriptFixture.h"
#include "WidgetFixture.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/Input.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/ScrollArea.h"
#include "ui/widgets/ScrollContainer.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

// Drives scroll containers and bare scroll areas with injected touches, wheel events and direct
// calls, then reads back the content's anchored position, its velocity and the SCROLLRECT_MOVING
// messages collected in moving. list builds a settled view and clears moving, so a test that uses
// it sees only its own reports. dragBy leaves the finger down, and the caller must release it. The
// later fixtures reuse these helpers for a ScrollArea without a container and for the same view
// driven from Lua.
class ScrollTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        MsgUtil::addEventListener("SCROLLRECT_MOVING", funcDelegate([this](const std::any& a) {
                                      if (auto* b = std::any_cast<bool>(&a)) moving.push_back(*b);
                                  }));
    }
    // A 200 x 400 view at the centre with a hit area, content anchored at its top left.
    std::shared_ptr<ScrollContainer> list(float contentW, float contentH, bool vertical = true,
                                          bool horizontal = false, float x = 0) {
        auto s = UICreate::createScrollContainer(uiContainer.get(), x, 0, 200, 400);
        s->mainContent()->addComponent<Image>();
        s->setVertical(vertical);
        s->setHorizontal(horizontal);
        // With both anchors at the top left, y = 0 shows the top and y grows as the list scrolls
        // on, up to the content height less the view's 400.
        s->setScrollAnchor(0, 1, 0, 1);
        s->setScrollSize(contentW, contentH);
        frame();
        frame();
        // Reports raised while the view settles are dropped, because tests compare moving with
        // exact lists.
        moving.clear();
        return s;
    }
    float y(ScrollContainer& s) { return s.scrollRect()->anchoredPosition().y; }
    float x(ScrollContainer& s) { return s.scrollRect()->anchoredPosition().x; }
    void framesFor(double seconds) {
        // 60 frames make a second, so 0.1 gives 6 frames.
        for (int i = 0; i < std::lround(seconds * 60); ++i) frame();
    }
    // Press at p, move past the drag threshold, then on by d, without releasing.
    void dragBy(Vector2 p, Vector2 d, int finger = 0) {
        touchDown(p, finger);
        // The first step is 10 along each axis that d uses, so the finger ends at p + d plus that
        // step: for {0, -100} it is 110 below p, which is where callers release it.
        const Vector2 start = p + Vector2{d.x == 0 ? 0 : (d.x > 0 ? 10.f : -10.f), d.y == 0 ? 0 : (d.y > 0 ? 10.f : -10.f)};
        touchMove(start, finger);
        touchMove(start + d, finger);
    }
    std::vector<bool> moving;
};

TEST_F(ScrollTest, FactoryMakesAnUnpooledViewWithItsContent) {
    auto s = UICreate::createScrollContainer(uiContainer.get(), 10, 20, 200, 400);
    EXPECT_EQ(s->mainContent()->name(), "ScrollContainer");
    ASSERT_NE(s->scrollContent(), nullptr);
    EXPECT_EQ(s->scrollContent()->name(), "Content");
    EXPECT_EQ(s->scrollContent()->parent(), s->mainContent());
    auto* r = s->scrollRect();
    EXPECT_EQ(r->pivot(), (Vector2{0, 1}));
    EXPECT_EQ(r->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(r->anchorMax(), (Vector2{1, 1}));
    EXPECT_FALSE(s->horizontal());
    EXPECT_FALSE(s->vertical());
    EXPECT_FLOAT_EQ(s->elasticity(), 0.3f);
    EXPECT_TRUE(s->inertia());
    EXPECT_TRUE(s->canDrag());
    EXPECT_FALSE(s->mouseEnable());
    EXPECT_FALSE(s->raycastTarget());
    s->setMovementTypeValue(2);
    s->setMovementTypeValue(7);  // no movement type: ignored
    EXPECT_EQ(s->scrollArea()->movementType(), ScrollRectBase::Clamped);
    EXPECT_EQ(s->width(), 200);
    EXPECT_FALSE(PoolManager::returnPoolObject(s));  // not registered: disposed
    EXPECT_TRUE(s->disposed());
    // After disposal the accessors answer with null or 0, so late callers need no check of their
    // own.
    EXPECT_EQ(s->scrollArea(), nullptr);
    EXPECT_EQ(s->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, NormalizedPositionShowsTheTopAndASecondCallChangesNothing) {
    auto s = list(200, 1000);
    s->setNormalizedPosition(0, 0);
    // The bottom is at 1000 - 400 = 600.
    EXPECT_NEAR(y(*s), 600, 0.01);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4);
    s->setNormalizedPosition(0, 1);
    EXPECT_NEAR(y(*s), 0, 0.01);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4);
    s->scrollArea()->setVelocity({3, 40});
    s->setNormalizedPosition(0, 1);
    // Asking for the position already shown leaves the velocity alone on both axes.
    EXPECT_EQ(s->scrollArea()->velocity(), (Vector2{3, 40}));
    s->setNormalizedPosition(0, 0.5f);
    EXPECT_EQ(s->scrollArea()->velocity(), (Vector2{3, 0}));  // only the moved axis stops
    s->dispose();
}

TEST_F(ScrollTest, ShortContentPulledDownSpringsBackWithTheContainersElasticity) {
    auto s = list(200, 100);
    const Vector2 p = centreOf(*s);
    dragBy(p, {0, -100});
    const float pulled = y(*s);
    // The finger travels 110, but the pull counts from the point reached by the first step, which
    // leaves 100. The rubber band turns that into about 48 for a view 400 high; counting from the
    // press would give more than the tolerance allows.
    EXPECT_NEAR(pulled, -ScrollRectBase::RubberDelta(100, 400), 0.05);  // about 48 below the top
    touchUp(p + Vector2{0, -110});
    framesFor(0.1);
    EXPECT_LT(y(*s), -5);  // still on the way back
    framesFor(1.5);
    EXPECT_NEAR(y(*s), 0, 0.01);
    // Both axes must come to exactly zero, because a remaining velocity would hold back the stop
    // report checked below.
    EXPECT_EQ(s->scrollArea()->velocity(), (Vector2{0, 0}));
    framesFor(0.1);
    EXPECT_EQ(moving, (std::vector<bool>{true, false}));
    s->dispose();
}

TEST_F(ScrollTest, AFlingStopsByItselfAndReportsMovementOnceEachWay) {
    auto s = list(200, 3000);
    s->setElasticity(0.1f);
    const Vector2 p = centreOf(*s);
    touchDown(p);
    // Six steps of 15 build up the velocity, and the release is at the last point, 90, so it adds
    // no travel of its own.
    for (int i = 1; i <= 6; ++i) touchMove(p + Vector2{0, 15.f * i});
    touchUp(p + Vector2{0, 90});
    const float released = y(*s);
    EXPECT_GT(s->scrollArea()->velocity().y, 100);
    framesFor(0.5);
    EXPECT_GT(y(*s), released + 10);  // carried on by inertia
    framesFor(6);
    // Decay by a rate only approaches zero, so exact equality means that a small remainder is cut
    // off. The single false in moving depends on it.
    EXPECT_EQ(s->scrollArea()->velocity(), (Vector2{0, 0}));
    EXPECT_EQ(moving, (std::vector<bool>{true, false}));
    s->dispose();
}

TEST_F(ScrollTest, WithoutDragOnlyBeginAndEndRunAndReachTheOuterView) {
    auto outer = list(2000, 400, false, true, -200);
    // The inner view is a child of the outer one's content, so it moves across the screen whenever
    // the outer view scrolls.
    auto inner = UICreate::createScrollContainer(outer->scrollContent(), 100, -200, 200, 400);
    inner->mainContent()->addComponent<Image>();
    inner->setVertical(true);
    inner->setScrollAnchor(0, 1, 0, 1);
    inner->setScrollSize(200, 1000);
    inner->setOwnerConteiner(outer);
    frame();
    std::vector<std::string> calls;
    // Takes the place of a script table or function and writes its tag to calls when called,
    // ignoring the arguments. sameValue compares identity, so passing the same object again is
    // what makes the second addDragFun count as the same table. It holds a bare pointer to calls,
    // which must outlive it.
    struct Rec : luabind::LuaRef {
        std::vector<std::string>* out;
        std::string tag;
        Rec(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
        bool isReleased() const override { return false; }
        void release() override {}
        bool sameValue(const LuaRef& o) const override { return this == &o; }
        void call(const LuaRef*, const std::any&) override { out->push_back(tag); }
    };
    auto table = std::make_shared<Rec>(&calls, "table");
    inner->addDragFun(table, std::make_shared<Rec>(&calls, "begin"), std::make_shared<Rec>(&calls, "drag"),
                      std::make_shared<Rec>(&calls, "end"));
    // The same table with other functions keeps the first ones.
    inner->addDragFun(table, std::make_shared<Rec>(&calls, "other"), nullptr, nullptr);

    const Vector2 p = centreOf(*inner);
    dragBy(p, {-60, 80});
    EXPECT_GT(y(*inner), 70);   // the inner view moves up
    EXPECT_LT(x(*outer), -50);  // the outer one left
    EXPECT_EQ(x(*inner), 0);
    touchUp(p + Vector2{-70, 90});
    // dragBy makes two moves: the first begins the drag and already counts as a drag step, the
    // second is another. The tag begin, not other, shows that the second registration was ignored.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));

    calls.clear();
    // Inertia from the first drag would go on moving both views, so they are stopped before the
    // positions to compare with are read.
    outer->stopMovement();
    inner->stopMovement();
    frame();
    const float innerY = y(*inner), outerX = x(*outer);
    inner->setCanDrag(false);
    const Vector2 q = centreOf(*inner);  // the outer view carried it along
    dragBy(q, {-60, 80});
    touchUp(q + Vector2{-70, 90});
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FLOAT_EQ(y(*inner), innerY);
    EXPECT_FLOAT_EQ(x(*outer), outerX);  // no drag step reaches it
    inner->dispose();
    outer->dispose();
}

TEST_F(ScrollTest, WheelStepsMoveAVerticalListByTheLargerDelta) {
    auto s = list(200, 1000);
    PointerEventData e;
    e.scrollDelta = {-30, 5};  // a vertical list takes the larger x delta as its y delta
    s->scrollArea()->onScroll(e);
    // The x delta is taken with its sign, giving -30, and this movement type lets a wheel step go
    // past the top edge.
    EXPECT_NEAR(y(*s), -30, 1e-4);
    // Type 2 is Clamped. The content still stands at -30, so the next step has to bring it back to
    // 0.
    s->setMovementTypeValue(2);
    e.scrollDelta = {0, 50};
    s->scrollArea()->onScroll(e);  // clamped: kept at the top
    EXPECT_NEAR(y(*s), 0, 1e-3);
    s->dispose();
}

TEST_F(ScrollTest, DisposingOrReturningWhileMovingReportsTheStop) {
    for (bool dispose : {true, false}) {
        moving.clear();
        auto s = list(200, 1000);
        s->scrollArea()->setVelocity({0, 500});
        // The velocity has to be seen by the frame update before there is a start to report, and a
        // stop is reported only after a start.
        frame();
        frame();
        ASSERT_EQ(moving, (std::vector<bool>{true}));
        if (dispose)
            s->dispose();
        else
            s->doWhenReturnPool();
        // No frame runs in between, so the stop is reported by dispose or doWhenReturnPool itself.
        EXPECT_EQ(moving, (std::vector<bool>{true, false}));
        if (!dispose) s->dispose();
    }
}

TEST_F(ScrollTest, MasksAreKeptWhenReturnedAndGoneWhenDisposed) {
    auto s = list(200, 1000);
    s->addMask();
    s->addRectMask2D();
    s->setCanLongPress(true);
    s->doWhenReturnPool();
    EXPECT_FALSE(s->mask()->enabled());
    EXPECT_FALSE(s->rectMask2D()->enabled());
    EXPECT_FALSE(s->canLongPress());
    // Adding a mask again switches the kept one back on.
    s->addMask();
    EXPECT_TRUE(s->mask()->enabled());
    s->dispose();
    EXPECT_EQ(s->mask(), nullptr);
    EXPECT_EQ(s->rectMask2D(), nullptr);
}

class ScrollAreaTest : public ScrollTest {
protected:
    // A full-screen area whose content is made on request.
    std::shared_ptr<ScrollArea> area() {
        auto obj = SceneObject::create("map", uiContainer.get());
        auto rt = obj->addComponent<RectTransform>();
        rt->setSizeDelta({720, 1280});
        auto a = obj->addComponent<ScrollArea>();
        // The flag has to be set before contentRect is asked for, since that call makes the
        // content only when the flag allows it and otherwise gives null.
        a->setBCreateContent(true);
        a->contentRect();
        frame();
        return a;
    }
};

TEST_F(ScrollAreaTest, AddingItMakesAnInvisibleTouchCatcher) {
    auto obj = SceneObject::create("bare", uiContainer.get());
    auto a = obj->addComponent<ScrollArea>();
    auto img = obj->getComponent<Image>();
    ASSERT_NE(img, nullptr);
    ASSERT_NE(obj->getComponent<RectTransform>(), nullptr);
    // An alpha of 1 / 255 is the smallest step above nothing in 8 bits, so the image cannot be
    // seen but is not fully transparent.
    EXPECT_EQ(img->color(), (Color{1, 1, 1, 1.0f / 255}));
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_EQ(a->contentRect(), nullptr);  // not asked to make one: inactive
    a->setVelocity({0, 500});
    frame();
    // Without content the velocity moves nothing, so no start is reported.
    EXPECT_TRUE(moving.empty());
    a->setRaycastTarget(false);
    EXPECT_FALSE(img->raycastTarget);
}

TEST_F(ScrollAreaTest, DraggingPastAnEdgeStretchesByTheRubberBandAndReturns) {
    auto a = area();
    const Vector2 p{360, 640};
    touchDown(p);
    touchMove(p + Vector2{0, -10});
    touchMove(p + Vector2{0, -100});  // the area counts from the press
    // Here the whole 100 from the press is pulled, over a height of 1280 instead of 400, so the
    // band gives a little more than in the container: about 53 against 48.
    EXPECT_NEAR(a->contentRect()->anchoredPosition().y, -52.7, 0.1);  // about 53 past the edge
    touchUp(p + Vector2{0, -110});
    EXPECT_FALSE(a->dragging());
    framesFor(0.5);
    EXPECT_NEAR(a->contentRect()->anchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollAreaTest, InertiaDeceleratesByTheRatePerSecond) {
    auto a = area();
    // Without edges nothing pulls the content back, so only the deceleration changes the velocity.
    a->setMovementType(ScrollRectBase::Unrestricted);
    a->setVelocity({0, 500});
    framesFor(1);
    // 500 x 0.135 = 67.5: the rate is the share of the velocity left after a whole second, not
    // after a frame.
    EXPECT_NEAR(a->velocity().y, 67.5, 0.05);
}

TEST_F(ScrollAreaTest, DragsNeedOneFingerAndBothSwitches) {
    auto a = area();
    const Vector2 p{360, 640};
    // The other finger is down before the drag starts, which is what keeps it from beginning.
    touchDown({100, 100}, 1);
    dragBy(p, {0, 100});
    EXPECT_FALSE(a->dragging());
    EXPECT_EQ(a->contentRect()->anchoredPosition().y, 0);
    touchUp(p + Vector2{0, 110});
    touchUp({100, 100}, 1);

    GlobalVar::v().canDragMap = false;
    dragBy(p, {0, 100});
    EXPECT_FALSE(a->dragging());
    touchUp(p + Vector2{0, 110});
    // The switch is global, so it is put back before the next drag, which needs it on.
    GlobalVar::v().canDragMap = true;

    // A drag that ends while a second finger is down still ends.
    dragBy(p, {0, 100});
    EXPECT_TRUE(a->dragging());
    touchDown({100, 100}, 1);
    touchUp(p + Vector2{0, 110});
    EXPECT_FALSE(a->dragging());
    touchUp({100, 100}, 1);
}

TEST_F(ScrollAreaTest, MovingByCodeReportsAChangeThenTheStop) {
    auto a = area();
    int changes = 0;
    a->m_OnValueChanged.add(Signal<Vector2>::Handler([&](Vector2) { ++changes; }));
    a->setMovementType(ScrollRectBase::Unrestricted);
    a->SetContentAnchoredPosition({0, 40}, true);
    frame();
    EXPECT_EQ(changes, 1);
    // The first frame finds the content away from its last position and reports the change and the
    // start; the second finds it at rest and reports the stop.
    EXPECT_EQ(moving, (std::vector<bool>{true}));
    frame();
    EXPECT_EQ(moving, (std::vector<bool>{true, false}));
    int clicks = 0;
    a->m_OnPointerClick.add(ScrollRectBase::ScrollAreaEvent::Handler([&](PointerEventData*) { ++clicks; }));
    touchDown({360, 640});
    touchUp({360, 640});
    // A press and release at one point, with no move between them, is a click.
    EXPECT_EQ(clicks, 1);
}

// Adds the Lua state to ScrollTest, so scripts build their views under root while C++ runs the
// frames.
class ScrollScriptTest : public ScriptFixture<ScrollTest> {};

TEST_F(ScrollScriptTest, ScriptsDriveTheViewAndHearItsCallbacks) {
    // The names are globals because the second script reads them after the frame. raycastTarget
    // still reads false after being set to true on this view, which is given no Image. v is read
    // straight after setNormalizedPosition, with no frame between.
    lua->run(R"(
        s = UICreate.createScrollContainer(root, 0, 0, 200, 400)
        assert(s.scrollArea ~= nil and s.scrollContent ~= nil and s.scrollRect ~= nil)
        s.bCreateContent = true
        assert(s.bCreateContent)
        s.vertical = true
        s.horizontal = false
        assert(s.vertical and not s.horizontal)
        s.movementType = 2
        s.movementTypeValue = 1
        assert(s.movementTypeValue == 1 and s.movementType == 1)
        s.elasticity = 0.2
        s.inertia = true
        s.canDrag = true
        s.raycastTarget = true
        assert(s.inertia and s.canDrag and not s.raycastTarget)
        s.canLongPress = true
        assert(s.canLongPress)
        s:setScrollAnchor(0, 1, 0, 1)
        s:setScrollPivot(0)
        s:setScrollSize(200, 1000)
        s:setScrollPosition(0, 0, 0)
        log = {}
        owner = {}
        s:addValueChangedFun(owner, function(t) log[#log + 1] = (t == owner) and "changed" or "?" end)
        s:addDragFun(owner, function() end, function() end, function() end)
        s:addAlphaChangedFun(owner, function(t, a) log[#log + 1] = "alpha " .. a end)
        s.alpha = 0.5
        s:setNormalizedPosition(0, 0)
        v = s.verticalNormalizedPosition
        h = s.horizontalNormalizedPosition
        s:stopMovement()
        s:addMask()
        s:addRectMask2D()
        outer = ScrollContainer.new(root)
        s.ownerConteiner = outer
        assert(s.ownerConteiner ~= nil)
    )");
    // The alpha callback has already run inside the assignment, but the value change is reported
    // by the frame update, which is why the log holds alpha first and changed second.
    frame();
    // Setting alpha once more after the removals must leave the log at two entries, which shows
    // that the alpha callback is really gone.
    lua->run(R"(
        assert(log[1] == "alpha 0.5", log[1])
        assert(log[2] == "changed", tostring(log[2]))
        assert(math.abs(v) < 1e-4)
        s:removeValueChangedFun()
        s:removeDragFun()
        s:removeAlphaChangedFun()
        s.alpha = 1
        assert(#log == 2)
        s:dispose()
        outer:dispose()
    )");
}

}  // namespace
