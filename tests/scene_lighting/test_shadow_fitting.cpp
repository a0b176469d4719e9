// The high-quality shadow box: the sun's view matrix, the casters' box and its light-space
// projection, casters that stop casting or die, the quality switches and flat boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/MsgUtil.h"
#include "engine/RenderSettings.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "platform/DeviceQuality.h"
#include "scene/lighting/HightQualityShadowControl.h"

namespace {

using engine::Vector3;

// Puts three casters under one root and a sun in the render settings. The casters sit on a slant,
// at (-1, 0, 0), (3, 2, 1) and (10, 10, 10), so leaving one out of the fit changes the box on more
// than one axis.
class ShadowFitting : public ::testing::Test {
protected:
    // The quality flag goes on first, because control() collects renderers only while it is on;
    // the test that starts with the flag off has to clear it before calling control().
    void SetUp() override {
        DeviceQuality::getInstance()->setBRenderHightShadows(true);
        sunObj = engine::SceneObject::create("Sun");
        engine::RenderSettings::values().sun = sunObj->addComponent<engine::Light>();
        root = engine::SceneObject::create("actors");
        for (auto p : {Vector3{-1, 0, 0}, Vector3{3, 2, 1}, Vector3{10, 10, 10}}) {
            auto o = engine::SceneObject::create("caster");
            o->transform().setParent(&root->transform(), false);
            o->transform().setLocalPosition(p);
            casters.push_back(o->addComponent<engine::MeshRenderer>());
        }
    }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        engine::Singletons::destroyAll();
    }
    // Builds the component in the order a fit needs: root first, then the renderers found under
    // it, then the light. It does not fit anything itself, so a test must call lateUpdate() before
    // it looks at the bounds or the projection. Scene changes meant for the first collection have
    // to be made before this call.
    std::shared_ptr<HightQualityShadowControl> control() {
        auto c = root->addComponent<HightQualityShadowControl>();
        c->shadowCasterRoot = &root->transform();
        c->resetRenderers();
        c->resetLight();
        return c;
    }

    std::shared_ptr<engine::SceneObject> sunObj, root;
    // Same order as the positions in SetUp, so casters[2] is the far one at (10, 10, 10).
    std::vector<std::shared_ptr<engine::MeshRenderer>> casters;
};

TEST_F(ShadowFitting, AnIdentitySunLooksDownNegativeZ) {
    auto c = control();
    engine::Matrix4x4 want = engine::Matrix4x4::identity();
    // Only the z row is negated: a point at z 5 gets view z -5, in front of a viewer that looks
    // down negative z.
    want.m[2][2] = -1;
    EXPECT_EQ(HQMainLightShadowCasterPass::viewMatrix(), want);
}

TEST_F(ShadowFitting, TheBoxEnclosesTheCastingRenderersAndFarLiesTheScaledClipBeyond) {
    // With this caster counted, the scaled box would reach x 21 and y 10.5 instead of 7 and 2.5.
    casters[2]->shadowCastingMode = engine::Renderer::ShadowCastingMode::Off;
    root->transform().setLocalScale({2, 1, 1});
    auto c = control();
    c->lateUpdate();
    // casters at x -1 and 3 scaled by 2 in x: -2 and 6, unit boxes (x half size 1)
    EXPECT_EQ(c->bounds().min(), (Vector3{-3, -0.5f, -0.5f}));
    // The second caster sets this corner: x 3 * 2 + 1, y 2 + 0.5 and z 1 + 0.5.
    EXPECT_EQ(c->bounds().max(), (Vector3{7, 2.5f, 1.5f}));
    EXPECT_EQ(c->vertexPositions()[0], (Vector3{7, 2.5f, 1.5f}));
    EXPECT_EQ(c->vertexPositions()[7], (Vector3{-3, -0.5f, -0.5f}));
    const auto& p = HQMainLightShadowCasterPass::projMatrix();
    // The width is 7 - (-3) = 10, so the x scale is 0.2.
    EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / 10);
    // The offset is -(7 + -3) / 10 = -0.4. Together with the scale it sends x 7 to 1.4 - 0.4 = 1
    // and x -3 to -0.6 - 0.4 = -1, the two edges of the clip range.
    EXPECT_FLOAT_EQ(p.m[0][3], -(7.0f - 3) / 10);
    EXPECT_FLOAT_EQ(p.m[1][1], 2.0f / 3);
    // The depth runs from -0.5 to 3.5, which is 4 in all, so the z scale is -0.5 and the offset
    // -0.75. With the view's negated z, world z -0.5 lands on -1 and world z 3.5 on 1.
    const float nearZ = -0.5f, farZ = 1.5f + 2;
    EXPECT_FLOAT_EQ(p.m[2][2], -2 / (farZ - nearZ)) << "far 2 beyond the farthest corner";
    EXPECT_FLOAT_EQ(p.m[2][3], -(nearZ + farZ) / (farZ - nearZ));
    EXPECT_FLOAT_EQ(p.m[3][3], 1);
    EXPECT_EQ(c->projMatrix(), p);
}

TEST_F(ShadowFitting, DeadCastersAreSkippedAndWithNoneLeftTheListGoesBack) {
    auto c = control();
    // The list was collected in control(), before these objects died, so lateUpdate() itself has
    // to pass over them.
    engine::SceneObject::destroyImmediate(casters[0]->sceneObject());
    engine::SceneObject::destroyImmediate(casters[1]->sceneObject());
    c->lateUpdate();
    // One living caster is left, so the box is centred on it.
    EXPECT_EQ(c->bounds().center, (Vector3{10, 10, 10}));
    engine::SceneObject::destroyImmediate(casters[2]->sceneObject());
    c->lateUpdate();
    // With no living caster the component gives up its list, and the pool count of 1 shows that
    // the list was kept for reuse.
    EXPECT_FALSE(c->renderersList());
    EXPECT_EQ(HightQualityShadowControl::pooledLists(), 1u);
    auto o = engine::SceneObject::create("late");
    o->transform().setParent(&root->transform(), false);
    o->addComponent<engine::MeshRenderer>();
    MsgUtil::callFunc("DeviceQuality_RenderShadow_Update", std::any());
    ASSERT_TRUE(c->renderersList()) << "collected anew on the quality event";
    // One entry: the reused list holds the new renderer and none of the dead ones.
    EXPECT_EQ(c->renderersList()->size(), 1u);
    EXPECT_EQ(HightQualityShadowControl::pooledLists(), 0u) << "taken from the pool";
}

TEST_F(ShadowFitting, NothingIsFittedWithTheQualityOffOrAFlatBox) {
    DeviceQuality::getInstance()->setBRenderHightShadows(false);
    auto c = control();
    EXPECT_FALSE(c->renderersList()) << "not collected while off";
    c->lateUpdate();
    // No fit has run, so the published projection is still the identity.
    EXPECT_EQ(HQMainLightShadowCasterPass::projMatrix(), engine::Matrix4x4::identity());
    DeviceQuality::getInstance()->setBRenderHightShadows(true);
    // The first collection was skipped while the quality was off, so the casters are gathered now
    // to give lateUpdate() something to fit.
    c->resetRenderers();
    c->lateUpdate();
    const auto fitted = HQMainLightShadowCasterPass::projMatrix();
    for (auto& r : casters) r->localBounds = engine::Bounds{Vector3{0, 0, 0}, Vector3{0, 1, 1}};
    // Zero-width boxes alone would not make the fit flat: at x -1, 3 and 10 their union would
    // still be 11 wide. Putting them all at one point brings the width to 0, which is the divisor
    // of the x scale.
    for (auto& r : casters) r->sceneObject()->transform().setLocalPosition({0, 0, 0});
    c->lateUpdate();
    EXPECT_EQ(HQMainLightShadowCasterPass::projMatrix(), fitted) << "zero width: the last projection stays";
    EXPECT_TRUE(std::isfinite(c->projMatrix().m[0][0]));
}

TEST_F(ShadowFitting, NoSunPublishesNothingAndDisposeDetaches) {
    // The sun is cleared before control(), whose resetLight() then finds no light to hold.
    engine::RenderSettings::values().sun.reset();
    auto c = control();
    EXPECT_TRUE(c->mainLight.expired());
    c->lateUpdate();
    // With a sun at identity rotation, m[2][2] would be -1, so a plain identity shows that no view
    // was published.
    EXPECT_EQ(HQMainLightShadowCasterPass::viewMatrix(), engine::Matrix4x4::identity());
    c->dispose();
    EXPECT_FALSE(c->shadowCasterRoot);
    EXPECT_FALSE(c->renderersList());
    // The same event made the component collect again in the dead-caster test; after dispose() it
    // must leave the list empty.
    MsgUtil::callFunc("DeviceQuality_RenderShadow_Update", std::any());
    EXPECT_FALSE(c->renderersList()) << "no longer listening";
}

TEST_F(ShadowFitting, AClipDistanceOrBoxBeyondNumbersKeepsTheLastProjection) {
    auto c = control();
    c->lateUpdate();
    const engine::Matrix4x4 good = HQMainLightShadowCasterPass::projMatrix();
    const float zero = 0;
    // Not a number, infinity, and a finite value close to the largest float, about 3.4e38. A check
    // for finite input alone would let the third one through.
    const float cases[] = {zero / zero, std::numeric_limits<float>::infinity(), 3e38f};
    for (float d : cases) {
        c->shadowClipDistance = d;
        // Widens the box from 12 to 120, so a fit that went through would change m[0][0] from 2 /
        // 12 to 2 / 120. An unchanged matrix therefore means the fit was refused, not that it gave
        // the same numbers again.
        root->transform().setLocalScale({10, 1, 1});
        c->lateUpdate();
        EXPECT_EQ(HQMainLightShadowCasterPass::projMatrix(), good) << d;
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(HQMainLightShadowCasterPass::projMatrix().m[r][k]));
        root->transform().setLocalScale({1, 1, 1});
    }
}

}  // namespace
