// Mesh effects: the outline grows glyph quads and fills the extra channels while the
// outline material is on; the gradient tints by position; degenerate meshes give no NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"
#include "ui/widgets/GradientColor.h"
#include "ui/widgets/OutlineEx.h"
#include "ui/widgets/UIMirrorReflection.h"

namespace {

using namespace engine;

class MeshEffectsTest : public WidgetFixture {
protected:
    std::shared_ptr<Image> image(Vector2 size) {
        auto o = SceneObject::create("img", uiContainer.get());
        o->addComponent<RectTransform>()->setSizeDelta(size);
        return o->addComponent<Image>();
    }
    static bool finite(const UIMesh& m) {
        for (auto& v : m.vertices)
            for (float f : {v.position.x, v.position.y, v.uv0.x, v.uv0.y})
                if (!std::isfinite(f)) return false;
        return true;
    }
};

TEST_F(MeshEffectsTest, OutlineGrowsTrianglesOnlyWithTheOutlineMaterial) {
    auto img = image({100, 50});
    auto fx = img->sceneObject()->addComponent<OutlineEx>();
    fx->setOutlineWidthValue(3);
    fx->setOutlineColorValue({1, 0, 0, 1});
    frame();
    EXPECT_EQ(img->mesh().vertices.size(), 4u);  // no outline material: untouched
    img->setMaterial(ShaderMananger::getInstance()->outlineMat());
    frame();
    const UIMesh& m = img->mesh();
    ASSERT_EQ(m.vertices.size(), 6u);
    EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The first triangle is lower-left, upper-left, upper-right of the quad.
    EXPECT_FLOAT_EQ(m.vertices[0].position.x, -53);
    EXPECT_FLOAT_EQ(m.vertices[0].position.y, -28);
    EXPECT_FLOAT_EQ(m.vertices[2].position.x, 53);
    EXPECT_FLOAT_EQ(m.vertices[2].position.y, 28);
    EXPECT_FLOAT_EQ(m.vertices[0].normal.z, 3);
    EXPECT_EQ(m.vertices[0].uv3, (Vector4{1, 0, 0, 1}));
    EXPECT_EQ(m.vertices[0].uv1, (Vector4{0, 0, 0, 0}));
    EXPECT_EQ(m.vertices[0].uv2, (Vector4{1, 1, 0, 0}));
    EXPECT_NEAR(m.vertices[0].uv0.x, -0.03f, 1e-5f);  // 3 units of a 100-unit edge spanning 1
    EXPECT_TRUE(img->canvas()->additionalShaderChannels & kChannelNormal);
}

TEST_F(MeshEffectsTest, GradientTintsVerticallyHorizontallyOrBoth) {
    auto img = image({100, 100});
    auto g = img->sceneObject()->addComponent<GradientColor>();
    g->colorTop = {1, 0, 0, 1};
    g->colorBottom = {0, 0, 1, 1};
    frame();
    // The range runs from the lowest vertex (or 0) to the highest (or 0).
    EXPECT_EQ(img->mesh().vertices[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(img->mesh().vertices[1].color, Color32(255, 0, 0, 255));
    g->direction = GradientColor::Horizontal;
    g->isGradientAlpha = false;
    g->colorRight = {0, 0, 0, 0};
    g->Refresh();
    frame();
    EXPECT_EQ(img->mesh().vertices[0].color, Color32(255, 255, 255, 255));
    EXPECT_EQ(img->mesh().vertices[2].color, Color32(0, 0, 0, 255));
}

TEST_F(MeshEffectsTest, DegenerateMeshesGiveNoNaN) {
    auto flat = image({0, 0});
    flat->sceneObject()->addComponent<GradientColor>();
    auto fx = flat->sceneObject()->addComponent<OutlineEx>();
    fx->setOutlineWidthValue(2);
    flat->setMaterial(ShaderMananger::getInstance()->outlineMat());
    frame();
    EXPECT_EQ(flat->mesh().vertices.size(), 6u);
    EXPECT_TRUE(finite(flat->mesh()));
}

}  // namespace

namespace {

using namespace engine;

class MirrorTest : public WidgetFixture {};

TEST_F(MirrorTest, MirrorAddsAFadedCopyBelowTheBottomEdge) {
    auto o = SceneObject::create("img", uiContainer.get());
    o->addComponent<RectTransform>()->setSizeDelta({100, 40});
    auto img = o->addComponent<Image>();
    auto m = o->addComponent<UIMirrorReflection>();
    m->setHeight(20);
    m->setSpacing(2);
    m->setLeftTopOffset({5, 0, 0});
    frame();
    const UIMesh& mesh = img->mesh();
    ASSERT_EQ(mesh.vertices.size(), 12u);
    // The mirror quad, top-left first: the quad is cut 20 above the bottom (-20, at 0), and
    // each y becomes 2 x (-20) - 2 - y.
    EXPECT_FLOAT_EQ(mesh.vertices[6].position.y, -42);
    EXPECT_FLOAT_EQ(mesh.vertices[7].position.y, -22);
    EXPECT_FLOAT_EQ(mesh.vertices[7].position.x, -45);  // bottom-left moved by the offset
    EXPECT_EQ(mesh.vertices[7].color.a, 191);           // the start tint at the edge
    EXPECT_EQ(mesh.vertices[6].color.a, 0);             // the end tint at the height
    m->Reset();
    EXPECT_FLOAT_EQ(m->height(), 500);
    m->setEnabled(false);
    frame();
    EXPECT_EQ(img->mesh().vertices.size(), 4u);
}

}  // namespace
