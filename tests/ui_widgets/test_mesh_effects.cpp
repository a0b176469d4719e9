// Mesh effects: the outline grows glyph quads and fills the extra channels while the
// outline material is on; the gradient tints by position; degenerate meshes give no NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"
#include "ui/widgets/GradientColor.h"
#include "ui/widgets/OutlineEx.h"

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
