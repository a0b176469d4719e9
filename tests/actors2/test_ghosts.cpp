// After-image ghosts of an actor and the ghost-trail component: meshes baked from the
// skinned renderers, drawn every tick with their own copy of the shader bundle's ghost
// material, fading and going when finished.
#include "actors2/FighterFixture.h"
#include "battle/GhostEffectItem.h"
#include "engine/AboutVFXGhostTrail.h"
#include "engine/Graphics.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "resources/ShaderMananger.h"

namespace {

class GhostTest : public FighterFixture {
protected:
    // Serves the ghost material from a small bundle and waits until the shader manager reports
    // state 2. It is no part of the set-up, because one test needs the material to be absent. It
    // returns void, as gtest's ASSERT macros demand.
    void loadGhostMaterial() {
        putBundle("/shader/shader.ab", "shader", R"({"name":"AboutVFXGhostTrail","kind":"Material","properties":{}})");
        ShaderMananger::init();
        ASSERT_TRUE(tickUntil([] { return ShaderMananger::getInstance()->initState() == 2; }));
        ASSERT_TRUE(ShaderMananger::getInstance()->getMaterial(GhostEffectItem::kMaterial));
    }
    // Needs at least one draw in the current frame, because back() on an empty list is undefined.
    static float lastOpacity() { return engine::Graphics::drawnThisFrame().back().opacity; }
};

TEST_F(GhostTest, AGhostIsDrawnAtFullValueThenFadesAndGoes) {
    loadGhostMaterial();
    auto p = loaded(1);
    p->_avatar->setLayer(8);
    expose(p, "actor");
    // Clears earlier draws, so the single one counted below must be the ghost's.
    engine::Graphics::clearRecorded();
    lua("actor:createGhost()");
    ASSERT_TRUE(p->ghostList());
    ASSERT_EQ(p->ghostList()->size(), 1u);
    auto& ghost = *p->ghostList()->front();
    ASSERT_EQ(ghost.meshList.size(), 1u);
    // The shared pointer keeps the mesh object readable after the ghost is gone, so its
    // destruction can be checked at the end.
    auto mesh = ghost.meshList.front().mesh;
    EXPECT_EQ(mesh->bakedFrom, "body");
    auto body = p->_avatar->findChild("body");
    EXPECT_EQ(ghost.meshList.front().matrix, body->transform().localToWorldMatrix());
    ASSERT_EQ(engine::Graphics::drawnThisFrame().size(), 1u) << "drawn at once";
    EXPECT_FLOAT_EQ(lastOpacity(), 1);
    EXPECT_EQ(engine::Graphics::drawnThisFrame().back().layer, body->layer());
    EXPECT_NE(ghost.mat, ShaderMananger::getInstance()->getMaterial(GhostEffectItem::kMaterial)) << "its own copy";

    // The steps add up to 0.0625, 0.25 and 0.5 of elapsed time. The ghost is still at full value
    // at the first, at half at the second and finished at the third, where the last recorded
    // opacity reads 1 and not 0.
    struct Step {
        float dt;
        float opacity;
        bool finished;
    } steps[] = {{0.0625f, 1, false}, {0.1875f, 0.5f, false}, {0.25f, 1, true}};
    for (const auto& s : steps) {
        p->frameScript(s.dt);
        EXPECT_NEAR(lastOpacity(), s.opacity, 1e-5) << s.dt;
        EXPECT_EQ(ghost.canDispose, s.finished) << s.dt;
    }
    // On the next tick the finished ghost is removed without another draw, so the count must stay
    // the same. The reference ghost is not used from here on, since its object may be gone.
    const auto drawn = engine::Graphics::drawnThisFrame().size();
    p->frameScript(0.01f);
    EXPECT_TRUE(p->ghostList()->empty()) << "a finished ghost is disposed by the next tick";
    EXPECT_EQ(engine::Graphics::drawnThisFrame().size(), drawn) << "and no longer drawn";
    EXPECT_TRUE(mesh->isDestroyed());
    frame();
    EXPECT_TRUE(engine::Graphics::drawnThisFrame().empty()) << "draws last one frame";
}

TEST_F(GhostTest, ShowingGhostsMakesOneEachIntervalAndTurningThemOffClearsThem) {
    loadGhostMaterial();
    auto p = loaded(1);
    expose(p, "actor");
    // Showing is switched on twice, and the second time must not start a further series of ghosts.
    lua("actor.ghostGenerateIntervalTime = 0.5; actor.showGhost = true; actor.showGhost = true");
    EXPECT_TRUE(luaValue<bool>("actor.showGhost"));
    // With an interval of 0.5, the first 0.25 yields nothing and the second completes it. The list
    // itself is created with the first ghost, so until then the pointer is null and later it is
    // merely empty.
    p->frameScript(0.25f);
    EXPECT_FALSE(p->ghostList());
    p->frameScript(0.25f);
    ASSERT_TRUE(p->ghostList());
    EXPECT_EQ(p->ghostList()->size(), 1u);
    p->frameScript(0.5f);
    EXPECT_EQ(p->ghostList()->size(), 2u);
    auto first = p->ghostList()->front()->meshList.front().mesh;
    lua("actor.showGhost = false");
    EXPECT_TRUE(p->ghostList()->empty());
    EXPECT_TRUE(first->isDestroyed());
    p->frameScript(1.0f);
    EXPECT_TRUE(p->ghostList()->empty()) << "off: none made";
    lua("actor.showGhost = true");
    // One full interval after switching on again gives exactly one ghost: the time spent switched
    // off has not saved up any.
    p->frameScript(0.5f);
    EXPECT_EQ(p->ghostList()->size(), 1u) << "no disposed ghost left behind";
    p->clearRes();
    EXPECT_TRUE(p->ghostList()->empty()) << "the released model takes its ghosts";
    // Clearing an already empty list on an actor without a model must do no harm.
    lua("actor:clearGhost()");
}

// Takes away one condition at a time. An inactive actor does not even get a list, a missing
// material gives a ghost that is finished from the start, and a model without skinned renderers
// adds none.
TEST_F(GhostTest, NoGhostWithoutModelActivitySkinnedMeshesOrMaterial) {
    auto p = loaded(1);
    p->setActive(false);
    p->createGhost();
    EXPECT_FALSE(p->ghostList()) << "inactive";
    p->setActive(true);
    p->createGhost();
    ASSERT_TRUE(p->ghostList());
    ASSERT_EQ(p->ghostList()->size(), 1u);
    EXPECT_TRUE(p->ghostList()->front()->canDispose) << "no ghost material: finished at once";
    p->frameScript(0.01f);
    EXPECT_TRUE(p->ghostList()->empty());
    auto body = p->_avatar->findChild("body");
    engine::SceneObject::destroyImmediate(body.get());
    p->createGhost();
    EXPECT_TRUE(p->ghostList()->empty()) << "no skinned renderer";
    // A ghost made from no meshes has nothing to draw and counts as finished at once.
    EXPECT_TRUE(GhostEffectItem({}).canDispose);
}

TEST_F(GhostTest, TheTrailSnapshotsEachIntervalFadesAndClearsOnDestroy) {
    auto obj = engine::SceneObject::create("trail");
    obj->setLayer(4);
    auto skin = obj->addComponent<engine::SkinnedMeshRenderer>();
    auto trail = obj->addComponent<engine::AboutVFXGhostTrail>();
    auto mat = std::make_shared<engine::Material>();
    trail->ghostMaterial = mat;
    trail->skinnedMesh = {skin};
    // The component is off by default, so even a long step takes no snapshot.
    trail->step(0.5f);
    EXPECT_TRUE(trail->ghostList.empty()) << "off";
    trail->openGhostTrail = true;
    engine::Graphics::clearRecorded();
    // Two steps of 0.0625 add up to 0.125, and only the second reaches the interval.
    trail->step(0.0625f);
    EXPECT_TRUE(trail->ghostList.empty());
    trail->step(0.0625f);
    ASSERT_EQ(trail->ghostList.size(), 1u);
    EXPECT_EQ(engine::Graphics::drawnThisFrame().back().layer, 4);
    EXPECT_NE(trail->ghostList.front().Mat, mat) << "a copy of the material";
    // Switching off stops new snapshots but lets the existing ghost age, so the front entry stays
    // the same one through the next steps.
    trail->openGhostTrail = false;
    trail->step(0.375f);  // within its life: full value
    EXPECT_FLOAT_EQ(trail->ghostList.front().Alpha, 1);
    trail->step(0.125f);  // past its life: fading
    // Once the life is over, 0.15 brings the fade to half, and the further 0.2 below carries it
    // past its end.
    trail->step(0.15f);
    EXPECT_NEAR(trail->ghostList.front().FadeLerp, 0.5f, 1e-5);
    EXPECT_NEAR(trail->ghostList.front().Mat->getFloat("_Opacity"), 0.5f, 1e-5);
    auto mesh = trail->ghostList.front().Mesh;
    trail->step(0.2f);
    EXPECT_TRUE(trail->ghostList.empty()) << "faded out";
    EXPECT_TRUE(mesh->isDestroyed());

    trail->openGhostTrail = true;
    // No step() is called here: the component must be run by the frame itself.
    for (int i = 0; i < 12; ++i) frame();  // after every frame, by itself
    EXPECT_FALSE(trail->ghostList.empty());
    EXPECT_FALSE(engine::Graphics::drawnThisFrame().empty());
    auto kept = trail->ghostList.front().Mesh;
    // The local trail pointer keeps the component readable after its object is destroyed, so the
    // emptied list and the reset switch can be checked.
    engine::SceneObject::destroyImmediate(obj.get());
    EXPECT_TRUE(kept->isDestroyed());
    EXPECT_TRUE(trail->ghostList.empty());
    EXPECT_FALSE(trail->openGhostTrail);
}

TEST_F(GhostTest, AModelBundleCarriesItsGhostTrail) {
    // The trail names its renderers by path below the model's root. "Bip/body" exists and
    // "nothing" does not, so one renderer remains. Only the interval is given, which leaves the
    // life at its default.
    putBundle("/model/trail.ab", "trail", R"({"name":"Trail","kind":"Prefab","properties":{
      "animator":{},"ghostTrail":{"open":true,"material":"stone","intervalTime":0.05,"skinned":["Bip/body","nothing"]},
      "children":[{"name":"Bip","children":[{"name":"body","renderer":{"kind":"skinned","materials":["stone"]}}]}]}})");
    auto p = modelFighter(5, "trail", "Trail");
    auto trail = p->_avatar->getComponent<engine::AboutVFXGhostTrail>();
    ASSERT_TRUE(trail);
    EXPECT_TRUE(trail->openGhostTrail);
    EXPECT_FLOAT_EQ(trail->intervalTime, 0.05f);
    EXPECT_FLOAT_EQ(trail->lifeTime, 0.5f) << "unset times keep their defaults";
    ASSERT_EQ(trail->skinnedMesh.size(), 1u) << "a missing path is skipped";
    EXPECT_EQ(trail->ghostMaterial->name(), "stone");
    ASSERT_TRUE(tickUntil([&] { return trail->ghostList.size() >= 2; }, 30)) << "it runs after every frame";
    EXPECT_EQ(trail->ghostList.front().Mesh->bakedFrom, "body");
}

}  // namespace
