// The sprite shadow plane under an actor.
#include "actors/ThingShadowPanel.h"
#include "engine/MeshCollider.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "views/ViewsFixture.h"

namespace {

using ShadowPanelTest = ViewsFixture;

// The parent gets its layer and an offset from the origin before the plane is made. The plane
// copies layer 9 at construction, and its zero local position shows that it sits relative to the
// parent.
TEST_F(ShadowPanelTest, APlaneUnderTheParentThatIsNeverPickedNorCastsAShadow) {
    auto root = engine::SceneObject::create("1001");
    root->setLayer(9);
    root->transform().setLocalPosition({5, 0, 5});
    ThingShadowPanel shadow(root.get());
    ASSERT_TRUE(shadow.panel);
    EXPECT_EQ(shadow.panel->name(), "shadow");
    EXPECT_EQ(shadow.panel->parent(), root.get());
    EXPECT_EQ(shadow.panel->layer(), 9);
    EXPECT_EQ(shadow.panel->transform().localPosition(), (engine::Vector3{}));
    // Without a collider, picking rays have nothing to hit.
    EXPECT_EQ(shadow.panel->getComponent<engine::MeshCollider>(), nullptr);
    auto r = shadow.panel->getComponent<engine::Renderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->shadowCastingMode, engine::Renderer::ShadowCastingMode::Off);
    EXPECT_EQ(r->sharedMaterial(), nullptr);  // the shader bundle is not loaded
    shadow.setPos(0, 0.01f, 0);
    shadow.setSca({0.12f, 0.12f, 0.12f});
    EXPECT_EQ(shadow.panel->transform().localPosition(), (engine::Vector3{0, 0.01f, 0}));
    EXPECT_EQ(shadow.panel->transform().localScale(), (engine::Vector3{0.12f, 0.12f, 0.12f}));
    shadow.setEnable(false);
    EXPECT_FALSE(shadow.panel->activeSelf());
    // A second handle is needed because dispose clears shadow.panel at once, while the object
    // itself is checked as destroyed after a frame has run.
    auto plane = shadow.panel;
    shadow.dispose();
    EXPECT_EQ(shadow.panel, nullptr);
    player->runFrame();
    EXPECT_TRUE(plane->isDestroyed());
    // Late calls, including a second dispose, must do nothing, and the child count shows that none
    // of them makes a new plane.
    shadow.setEnable(true);
    shadow.setPos({1, 1, 1});
    shadow.dispose();
    EXPECT_EQ(root->childCount(), 0);
}

}  // namespace
