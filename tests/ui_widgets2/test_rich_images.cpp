// Image widgets placed on the placeholders of a label's image tags, over the loader.
#include <gtest/gtest.h>

#include "../ui_widgets/AtlasFixture.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/TextField.h"

namespace {

using namespace engine;

class RichImagesTest : public AtlasFixture {};

TEST_F(RichImagesTest, EachImageTagGetsAWidgetOnItsPlaceholder) {
    auto l = UIComponent::make<TextField>(uiContainer.get());
    l->SetDimensions(300, 60);
    l->setText("a[0x02|atlas_a|x|24|24]b");
    frame();
    auto& g = *l->graphic();
    // The placeholder quad lies a tenth of the font size below where the generator put it.
    const auto& quad = g.mesh().vertices;
    ASSERT_EQ(quad.size(), 12u);
    EXPECT_EQ(quad[4].uv0, (Vector4{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(quad[7].position.y, g.cachedTextGenerator().verts()[7].position.y - 2);
    ASSERT_TRUE(pump([&] { return g.imgList().size() == 1; }));
    auto img = std::dynamic_pointer_cast<AtlasImage>(g.imgList()[0]);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 24);
    EXPECT_EQ(img->height(), 24);
    const Vector3 pos = img->mainContent()->transform().localPosition();
    EXPECT_FLOAT_EQ(pos.x, quad[7].position.x);
    EXPECT_FLOAT_EQ(pos.y, quad[7].position.y);
    // A new text hands the widgets back; a rebuild places them anew.
    l->setText("plain");
    frame();
    ASSERT_TRUE(pump([&] { return g.imgList().empty(); }));
    l->dispose();
}

}  // namespace
