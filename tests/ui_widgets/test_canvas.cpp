// The interface canvas stand-in: scaler, placement in front of the camera, graphics and
// their meshes, mesh modifiers, the layout queue and the per-frame canvas update.
#include <gtest/gtest.h>

#include "support/UiFixture.h"
#include "engine/CanvasUpdateRegistry.h"
#include "engine/Image.h"
#include "engine/Mask.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace {

using namespace engine;

// Uses the interface fixture alone, with no widgets and no loader.
class CanvasTest : public UiFixture {
protected:
    // Makes an object with a rectangle of the given size, under the interface container unless a
    // parent is named. The caller keeps the returned pointer for the checks.
    std::shared_ptr<SceneObject> child(const char* name, Vector2 size, SceneObject* parent = nullptr) {
        auto o = SceneObject::create(name, parent ? parent : uiContainer.get());
        o->addComponent<RectTransform>()->setSizeDelta(size);
        return o;
    }
};

// The expected factor is the smaller of width / 720 and height / 1280. For 1440 x 1280 that is
// min(2, 1) = 1, and for 360 x 1280 it is min(0.5, 1) = 0.5.
TEST_F(CanvasTest, ScalerExpandsToTheSmallerRatioAndRecomputesWhenReEnabled) {
    struct Case {
        int w, h;
        float factor;
    };
    const Case cases[] = {{720, 1280, 1}, {1080, 1920, 1.5f}, {1440, 1280, 1}, {720, 2560, 1}, {360, 1280, 0.5f}};
    auto scaler = uiContainer->getComponent<CanvasScaler>();
    for (const Case& c : cases) {
        Screen::setSize(c.w, c.h);
        // Switching the scaler off and on is what makes it read the new screen size.
        scaler->setEnabled(false);
        scaler->setEnabled(true);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.factor) << c.w << "x" << c.h;
    }
    // Without re-enabling, a resize does not change the factor.
    Screen::setSize(1440, 2560);
    // 1440 x 2560 would give 2, but the factor of the last case, 360 x 1280, is still in force.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

// With a canvas of 720 x 1280 at factor 1, the canvas centre is screen point (360, 640). The box
// at (-300, 500) therefore lands at (360 - 300, 640 + 500) = (60, 1140).
TEST_F(CanvasTest, CanvasSitsAtThePlaneAndMapsItsCentreToTheScreenCentre) {
    frame();
    auto& rt = static_cast<RectTransform&>(uiContainer->transform());
    EXPECT_FLOAT_EQ(rt.sizeDelta().x, 720);
    EXPECT_FLOAT_EQ(rt.sizeDelta().y, 1280);
    EXPECT_NEAR(rt.position().z, 100, 1e-3f);
    auto o = child("box", {100, 100});
    static_cast<RectTransform&>(o->transform()).setAnchoredPosition({-300, 500});
    const Vector2 s = screenPointOf(*o);
    EXPECT_NEAR(s.x, 60, 0.05f);
    EXPECT_NEAR(s.y, 1140, 0.05f);
}

TEST_F(CanvasTest, ImageQuadsRunFromLowerLeftClockwiseWithTwoTriangles) {
    auto o = child("img", {100, 50});
    auto img = o->addComponent<Image>();
    img->setColor({1, 0, 0, 1});
    frame();
    const UIMesh& m = img->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    // Positions are relative to the centre of the 100 x 50 rectangle: lower left, upper left,
    // upper right, lower right. Other checks here rely on vertex 0 being the lower left and vertex
    // 2 the upper right.
    const Vector2 expect[] = {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(m.vertices[i].position.x, expect[i].x);
        EXPECT_FLOAT_EQ(m.vertices[i].position.y, expect[i].y);
        EXPECT_EQ(m.vertices[i].color, Color32(255, 0, 0, 255));
    }
    // The two triangles share the diagonal between vertices 0 and 2.
    EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));

    // Filled horizontally from the right with 0.25: the right quarter stays.
    img->setType(ImageType::Filled);
    img->setFillMethod(FillMethod::Horizontal);
    // Origin 1 is the right edge. A quarter of the 100 units is 25, so the quad runs from x = 25
    // to x = 50.
    img->setFillOrigin(1);
    img->setFillAmount(0.25f);
    frame();
    EXPECT_FLOAT_EQ(img->mesh().vertices[0].position.x, 25);
    EXPECT_FLOAT_EQ(img->mesh().vertices[2].position.x, 50);
    // A negative amount is clamped to 0, and an amount of 0 yields no vertices at all instead of a
    // quad without width.
    img->setFillAmount(-3);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);
    frame();
    EXPECT_TRUE(img->mesh().vertices.empty());
}

TEST_F(CanvasTest, RawImageTakesItsUvRect) {
    auto o = child("raw", {10, 10});
    auto raw = o->addComponent<RawImage>();
    // The rectangle is x, y, width, height, here the right half of the texture. Vertex 0 gets u =
    // 0.5 and vertex 2 gets u = 0.5 + 0.5 = 1.
    raw->setUVRect({0.5f, 0, 0.5f, 1});
    frame();
    ASSERT_EQ(raw->mesh().vertices.size(), 4u);
    EXPECT_FLOAT_EQ(raw->mesh().vertices[0].uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(raw->mesh().vertices[2].uv0.x, 1);
    EXPECT_FLOAT_EQ(raw->mesh().vertices[2].uv0.y, 1);
}

// Doubles x and then adds dx. The two steps do not commute, so the final position shows in which
// order two of these ran, besides what the log says.
struct Shift : BaseMeshEffect {
    ENGINE_COMPONENT(Shift)
public:
    float dx = 0;
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void modifyMesh(UIMesh& m) override {
        // The log is optional; without one the effect only moves vertices.
        if (log) log->push_back(tag);
        for (auto& v : m.vertices) v.position.x = v.position.x * 2 + dx;
    }
};

TEST_F(CanvasTest, ModifiersRunInComponentOrderWhileEnabledAndTogglingDirtiesTheMesh) {
    auto o = child("img", {10, 10});
    auto img = o->addComponent<Image>();
    std::vector<std::string> log;
    auto a = o->addComponent<Shift>();
    a->dx = 1, a->log = &log, a->tag = "a";
    auto b = o->addComponent<Shift>();
    b->log = &log, b->tag = "b";
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // "a" gives -5 * 2 + 1 = -9 and "b" doubles it to -18. In the opposite order the result would
    // be -19.
    EXPECT_FLOAT_EQ(img->mesh().vertices[0].position.x, (-5 * 2 + 1) * 2);
    const int rebuilds = img->meshRebuilds();
    frame();
    EXPECT_EQ(img->meshRebuilds(), rebuilds);  // nothing dirty, nothing rebuilt
    a->setEnabled(false);
    frame();
    // Disabling a modifier marks the mesh dirty by itself, so one rebuild follows. Only "b" is
    // left, giving -5 * 2 = -10.
    EXPECT_EQ(img->meshRebuilds(), rebuilds + 1);
    EXPECT_FLOAT_EQ(img->mesh().vertices[0].position.x, -10);
}

TEST_F(CanvasTest, LayoutsRunBeforeMeshesOnceAndInactiveGraphicsWait) {
    auto o = child("img", {10, 10});
    auto img = o->addComponent<Image>();
    std::vector<std::string> order;
    // The layout widens the rectangle and dirties the vertices during the update. The mesh built
    // in that same frame already has the new width of 40, so its left edge is at -20.
    CanvasUpdateRegistry::instance().markLayoutForRebuild(img, [&] {
        order.push_back("layout");
        static_cast<RectTransform&>(o->transform()).setSizeDelta({40, 10});
        img->setVerticesDirty();
    });
    // A second request for a graphic that is already queued is dropped: the first callback stays
    // and "again" does not run.
    CanvasUpdateRegistry::instance().markLayoutForRebuild(img, [&] { order.push_back("again"); });
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"layout"}));
    EXPECT_FLOAT_EQ(img->mesh().vertices[0].position.x, -20);

    o->setActive(false);
    // The colour change is kept while the object is inactive, but the mesh stays white until a
    // frame runs with it active again.
    img->setColor({0, 0, 1, 1});
    frame();
    EXPECT_EQ(img->mesh().vertices[0].color, Color32(255, 255, 255, 255));
    o->setActive(true);
    frame();
    EXPECT_EQ(img->mesh().vertices[0].color, Color32(0, 0, 255, 255));
}

// The clip spans -50 to 50 and the image -150 to 150, so a point at x = 120 is on the image but
// outside the clip.
TEST_F(CanvasTest, MasksAndRectClipsLimitHits) {
    frame();
    auto clip = child("clip", {100, 100});
    auto rm = clip->addComponent<RectMask2D>();
    // The first padding value trims the left side, moving that edge from -50 to -40, so the point
    // at -45 is refused.
    rm->padding = {10, 0, 0, 0};
    auto o = child("img", {300, 300}, clip.get());
    auto img = o->addComponent<Image>();
    const Vector2 centre = screenPointOf(*o);
    const Vector2 left = screenPointOf(*o, {-45, 0});
    const Vector2 outside = screenPointOf(*o, {120, 0});
    EXPECT_TRUE(img->raycast(centre, camera.get()));
    EXPECT_FALSE(img->raycast(left, camera.get()));  // inside the clip, but in its padding
    EXPECT_FALSE(img->raycast(outside, camera.get()));
    rm->setEnabled(false);
    EXPECT_TRUE(img->raycast(outside, camera.get()));
    // The mask limits hits to the full rectangle of its object. The point at -45 now counts, since
    // the padding belongs to the disabled rectangle clip.
    auto mask = clip->addComponent<Mask>();
    EXPECT_FALSE(img->raycast(outside, camera.get()));
    EXPECT_TRUE(img->raycast(left, camera.get()));
    (void)mask;
}

}  // namespace
