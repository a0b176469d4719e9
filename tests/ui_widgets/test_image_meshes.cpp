// Image meshes by type: nine pieces for a sliced sprite, repeated tiles with cut edges, and
// radial fills swept clockwise from their origin.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

using namespace engine;

class ImageMeshTest : public WidgetFixture {
protected:
    // A 100 x 60 image showing a 20 x 10 sprite of a 40 x 40 texture at (10, 20).
    std::shared_ptr<Image> image(ImageType type, float border = 0) {
        auto o = SceneObject::create("img", uiContainer.get());
        o->addComponent<RectTransform>()->setSizeDelta({100, 60});
        auto img = o->addComponent<Image>();
        auto s = std::make_shared<Sprite>();
        s->texture = std::make_shared<Texture2D>(40, 40);
        s->rect = {10, 20, 20, 10};
        for (float& b : s->border) b = border;
        img->setSprite(s);
        img->setType(type);
        frame();
        return img;
    }
    // The area the mesh's triangles cover.
    static float area(const UIMesh& m) {
        float a = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                          r = m.vertices[m.indices[i + 2]].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a;
    }
};

TEST_F(ImageMeshTest, ASlicedSpriteIsNinePiecesWithFixedCorners) {
    auto img = image(ImageType::Sliced, 4);
    const UIMesh& m = img->mesh();
    ASSERT_EQ(m.quadCount(), 9);
    // The lower-left corner piece keeps the border's size and texture corner.
    EXPECT_EQ(m.vertices[0].position, (Vector3{-50, -30, 0}));
    EXPECT_EQ(m.vertices[2].position, (Vector3{-46, -26, 0}));
    EXPECT_FLOAT_EQ(m.vertices[2].uv0.x, 14.0f / 40);
    EXPECT_FLOAT_EQ(m.vertices[2].uv0.y, 24.0f / 40);
    EXPECT_FLOAT_EQ(area(m), 6000);
    // Without a border it is one quad.
    EXPECT_EQ(image(ImageType::Sliced, 0)->mesh().quadCount(), 1);
}

TEST_F(ImageMeshTest, ATiledSpriteRepeatsAndCutsTheLastRowAndColumn) {
    auto img = image(ImageType::Tiled);
    const UIMesh& m = img->mesh();
    ASSERT_EQ(m.quadCount(), 5 * 6);  // 100 / 20 columns, 60 / 10 rows
    EXPECT_FLOAT_EQ(area(m), 6000);
    img->rectTransform()->setSizeDelta({50, 15});
    img->setVerticesDirty();
    frame();
    ASSERT_EQ(img->mesh().quadCount(), 3 * 2);
    // The last column is half a tile wide and shows half the sprite.
    const UIVertex& tr = img->mesh().vertices[4 * 2 + 2];
    EXPECT_FLOAT_EQ(tr.position.x, 25);
    EXPECT_FLOAT_EQ(tr.uv0.x, (10 + 10) / 40.0f);
}

TEST_F(ImageMeshTest, RadialFillsCoverTheirShareOfTheRectangle) {
    const struct {
        FillMethod method;
        int origin;
        float amount;
        float area;
    } cases[] = {
        {FillMethod::Radial360, 0, 1, 6000},    {FillMethod::Radial360, 0, 0.5f, 3000},
        {FillMethod::Radial360, 2, 0.25f, 1500}, {FillMethod::Radial360, 1, 0.125f, 750 + 300},
        {FillMethod::Radial180, 0, 0.5f, 3000}, {FillMethod::Radial180, 0, 1, 6000},
        {FillMethod::Radial90, 0, 1, 6000},     {FillMethod::Radial90, 0, 0.5f, 60 * 60 / 2.0f},
    };
    for (auto& c : cases) {
        auto img = image(ImageType::Filled);
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillAmount(c.amount);
        frame();
        EXPECT_NEAR(area(img->mesh()), c.area, 0.5) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
    }
}

TEST_F(ImageMeshTest, ARadialFillFromTheBottomSweepsClockwiseToTheLeft) {
    auto img = image(ImageType::Filled);
    img->setFillMethod(FillMethod::Radial360);
    img->setFillOrigin(0);
    img->setFillAmount(0.25f);
    frame();
    // A quarter turn clockwise from straight down ends pointing left: only x <= 0 is covered.
    for (auto& v : img->mesh().vertices) EXPECT_LE(v.position.x, 1e-4) << v.position.x;
    // Texture coordinates follow the positions over the sprite's rectangle.
    for (auto& v : img->mesh().vertices) {
        EXPECT_NEAR(v.uv0.x, (10 + (v.position.x + 50) / 100 * 20) / 40, 1e-5);
        EXPECT_NEAR(v.uv0.y, (20 + (v.position.y + 30) / 60 * 10) / 40, 1e-5);
    }
}

}  // namespace
