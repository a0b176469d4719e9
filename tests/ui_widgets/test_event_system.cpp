// The event system stand-in: hits sorted by canvas order then drawing order, handlers found
// up the hierarchy on enabled components, click only on release over the pressed handler,
// drags after the threshold.
#include <gtest/gtest.h>

#include "support/UiFixture.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace {

using namespace engine;

// Implements the pointer and drag handlers and writes each call as "tag:event", so a test can
// compare the whole sequence, across several objects, with one list.
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    Vector2 lastDelta;
    // The log pointer must be set before the first event arrives; the fixture's recorder function
    // does that.
    void put(const char* what) { log->push_back(tag + ":" + what); }
    void onPointerDown(PointerEventData&) override { put("down"); }
    void onPointerUp(PointerEventData&) override { put("up"); }
    void onPointerClick(PointerEventData&) override { put("click"); }
    void onPointerEnter(PointerEventData&) override { put("enter"); }
    void onPointerExit(PointerEventData&) override { put("exit"); }
    void onBeginDrag(PointerEventData&) override { put("begin"); }
    void onDrag(PointerEventData& e) override {
        put("drag");
        // Keeps the movement of the latest drag step, which the log text does not carry.
        lastDelta = e.delta;
    }
    void onEndDrag(PointerEventData&) override { put("end"); }
};

class EventSystemTest : public UiFixture {
protected:
    // The image makes the box a target for raycasts, and the rectangle is 100 x 100 around the
    // given position.
    std::shared_ptr<SceneObject> box(const char* name, Vector2 pos, SceneObject* parent = nullptr) {
        auto o = SceneObject::create(name, parent ? parent : uiContainer.get());
        auto rt = o->addComponent<RectTransform>();
        rt->setSizeDelta({100, 100});
        rt->setAnchoredPosition(pos);
        o->addComponent<Image>();
        return o;
    }
    // All recorders share the fixture's log, so the order of events between objects is kept.
    std::shared_ptr<Recorder> recorder(SceneObject& o, const char* tag) {
        auto r = o.addComponent<Recorder>();
        r->log = &log;
        r->tag = tag;
        return r;
    }
    std::vector<std::string> log;
};

// The pointer record can be read while the finger is down and is gone after the release. Releasing
// also ends the hover, so an exit follows the click.
TEST_F(EventSystemTest, PressAndReleaseOnOneObjectClicksAfterTheRelease) {
    auto a = box("a", {0, 0});
    recorder(*a, "a");
    frame();
    touchDown(screenPointOf(*a));
    const PointerEventData* e = EventSystem::current()->pointer(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->currentRaycastObject(), a.get());
    EXPECT_EQ(e->pressEventCamera, camera.get());
    touchUp(screenPointOf(*a));
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
    EXPECT_EQ(EventSystem::current()->pointer(0), nullptr);
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectIsNoClick) {
    auto a = box("a", {0, 0});
    // The boxes span -50 to 50 and 250 to 350, so the release point lies on "b" only.
    auto b = box("b", {300, 0});
    recorder(*a, "a");
    recorder(*b, "b");
    frame();
    touchDown(screenPointOf(*a));
    // The move and the release are both queued before a frame runs, and the handlers must still
    // see them as separate steps.
    Input::touchMove(0, screenPointOf(*b));
    Input::touchUp(0, screenPointOf(*b));
    frame();
    frame();
    // The object under the finger changes before the drag starts. Up and end go to "a", which was
    // pressed, although the finger is over "b"; "b" sees only enter and exit, and there is no
    // click.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:begin", "a:drag",
                                             "a:up", "a:end", "b:exit"}));
}

// Hits come front to back. Within one canvas the later sibling is in front, so "over" precedes
// "under".
TEST_F(EventSystemTest, LaterDrawnAndHigherCanvasOrderWin) {
    auto under = box("under", {0, 0});
    auto over = box("over", {0, 0});
    frame();
    auto hits = EventSystem::current()->raycastAll(screenPointOf(*under));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, over);

    // A nested canvas with a higher sorting order, drawn first, comes in front.
    auto nested = SceneObject::create("nested", uiContainer.get());
    nested->addComponent<RectTransform>();
    nested->addComponent<Canvas>()->sortingOrder = 5;
    nested->addComponent<GraphicRaycaster>();
    // As first sibling the nested canvas would be behind both boxes, so only its sorting order can
    // put "top" in front.
    nested->setSiblingIndex(0);
    auto top = box("top", {0, 0}, nested.get());
    hits = EventSystem::current()->raycastAll(screenPointOf(*under));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, top);
    EXPECT_EQ(hits[1].gameObject, over);

    // Two ways to leave the hit list: a graphic that is no raycast target, and an inactive object.
    // Only "under" remains.
    over->getComponent<Image>()->raycastTarget = false;
    top->setActive(false);
    hits = EventSystem::current()->raycastAll(screenPointOf(*under));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, under);
}

// The ray hits the child, whose recorder is disabled. The search then goes up to the parent, which
// gets the whole sequence, including the click.
TEST_F(EventSystemTest, HandlersAreFoundUpTheHierarchyOnEnabledComponents) {
    auto parent = box("parent", {0, 0});
    auto child = box("child", {0, 0}, parent.get());
    auto pr = recorder(*parent, "p");
    auto cr = recorder(*child, "c");
    cr->setEnabled(false);
    frame();
    touchDown(screenPointOf(*child));
    touchUp(screenPointOf(*child));
    EXPECT_EQ(log, (std::vector<std::string>{"p:enter", "p:down", "p:up", "p:click", "p:exit"}));
    (void)pr;
}

// Small movements during a press are not a drag. Once the threshold is passed, the begin and the
// first drag arrive in the same step.
TEST_F(EventSystemTest, DragBeginsOnlyPastTheThreshold) {
    auto a = box("a", {0, 0});
    auto r = recorder(*a, "a");
    frame();
    const Vector2 p = screenPointOf(*a);
    touchDown(p);
    touchMove({p.x + 3, p.y + 3});  // about 4.2 px: no drag yet
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:begin"), 0);
    touchMove({p.x + 6, p.y});
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:begin"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:drag"), 1);
    // The delta is measured from the previous pointer position, not from the press: from (3, 3) to
    // (6, 0) is (3, -3).
    EXPECT_FLOAT_EQ(r->lastDelta.x, 3);
    EXPECT_FLOAT_EQ(r->lastDelta.y, -3);
    touchUp({p.x + 6, p.y});
    // A drag of the pressed object itself still releases and clicks where it ends over it.
    EXPECT_EQ(log.back(), "a:exit");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:end"), 1);
    // Once a drag has begun, the release gives no click, even though it lands 6 pixels from the
    // press.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 0);
}

}  // namespace
