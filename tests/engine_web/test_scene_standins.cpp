// Tests of the engine's scene-side stand-ins: engine scenes loaded additively from a bundle,
// node trees with their components, renderers' own materials, box-collider ray casts,
// animator parameters and events, layer names and the legacy animation component.
#include <cmath>
#include <stdexcept>

#include "EngineWebTest.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AssetBundle.h"
#include "engine/BoxCollider.h"
#include "engine/LayerMask.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"
#include "engine/SceneAsset.h"
#include "engine/SceneObject.h"
#include "engine/Volume.h"
#include "tools/mkbundle/BundleBuilder.h"

using namespace engine;

namespace {

std::shared_ptr<AssetBundle> sceneBundle() {
    const std::string manifest = R"({"name":"town","assets":[
      {"name":"stone","kind":"Material","properties":{"colors":{"_Color":[0.8,0.6,0.4,1]}}},
      {"name":"town01","kind":"Scene","properties":{"roots":[
        {"name":"Root","position":[1,2,3],"children":[
          {"name":"Scene","children":[
            {"name":"Sun","light":{"type":1,"cullingMask":7,"intensity":1.5}},
            {"name":"House","renderer":{"kind":"mesh","materials":["stone"]},
             "boxCollider":{"center":[0,0.5,0],"size":[2,1,2]},"layer":9},
            {"name":"Guard","animator":{},"renderer":{"kind":"skinned","materials":["stone"]}}]}]},
        {"name":"GlobalVolume","volume":{"weight":0.5}}]}}]})";
    // The manifest is the only entry in the bundle, because scene and material are described in it
    // completely and need no files of their own.
    std::vector<uint8_t> bytes;
    std::string error;
    // EXPECT is used because ASSERT returns without a value, which a function with a result does
    // not allow.
    EXPECT_TRUE(BundleBuilder::zip({{"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())}},
                                   bytes, error))
        << error;
    return AssetBundle::loadFromMemory(bytes, &error);
}

}  // namespace

class SceneStandInTest : public EngineWebTest {};

TEST_F(SceneStandInTest, AdditiveLoadEndsAfterItsFramesWithTheSceneTree) {
    auto bundle = sceneBundle();
    ASSERT_TRUE(bundle);
    // Spreads the load over three frames, so the test can look at the states in between.
    SceneManager::setLoadFrames(3);
    auto op = SceneManager::loadSceneAsyncAdditive("town01");
    ASSERT_TRUE(op);
    op->priority = 999;
    // The scene can be found by name as soon as the load starts, well before it is loaded.
    auto scene = SceneManager::getSceneByName("town01");
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->isLoaded());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    player->runFrame();
    EXPECT_FALSE(op->isDone());
    // One frame of three gives 0.3, not a third; at this tolerance 0.333 would fail.
    EXPECT_NEAR(op->progress(), 0.3f, 1e-6);
    // No half-built tree may show: the roots appear together once the load is done.
    EXPECT_TRUE(scene->getRootObjects().empty());
    player->runFrames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    ASSERT_TRUE(scene->isLoaded());
    auto roots = scene->getRootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Root");
    EXPECT_EQ(roots[0]->transform().localPosition(), (Vector3{1, 2, 3}));
    // The path starts below the object it is called on, so "Root" itself is not part of it.
    auto sun = roots[0]->findChild("Scene/Sun");
    ASSERT_TRUE(sun);
    auto light = sun->getComponent<Light>();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->cullingMask, 7);
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_TRUE(roots[0]->findChild("Scene/Guard")->getComponent<Animator>());
    EXPECT_TRUE(roots[0]->findChild("Scene/Guard")->getComponent<SkinnedMeshRenderer>());
    // Roots keep the manifest's order, which puts GlobalVolume second.
    EXPECT_FLOAT_EQ(roots[1]->getComponent<Volume>()->weight, 0.5f);
    // The first scene stays active until another is made active; its roots exclude town01's.
    EXPECT_EQ(SceneManager::getActiveScene()->name(), "Main");
    EXPECT_TRUE(SceneManager::setActiveScene(scene));
    EXPECT_EQ(SceneManager::getActiveScene(), scene);
    EXPECT_TRUE(SceneManager::scenes().front()->getRootObjects().empty());
}

TEST_F(SceneStandInTest, UnknownSceneGivesNoOperationAndAnEngineError) {
    // The bundle is loaded so that the failure comes from the unknown name and not from having no
    // scenes at all.
    auto bundle = sceneBundle();
    EXPECT_EQ(SceneManager::loadSceneAsyncAdditive("nowhere"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nowhere"), std::string::npos);
    EXPECT_EQ(SceneManager::getSceneByName("nowhere"), nullptr);
}

TEST_F(SceneStandInTest, UnloadDestroysTheSceneObjectsOrThrowsWhenToldTo) {
    auto bundle = sceneBundle();
    // With no frames to wait for, the scene is loaded when the call returns, and the test never
    // has to run the player.
    SceneManager::setLoadFrames(0);
    ASSERT_TRUE(SceneManager::loadSceneAsyncAdditive("town01"));
    auto scene = SceneManager::getSceneByName("town01");
    ASSERT_TRUE(scene && scene->isLoaded());
    auto root = scene->getRootObjects().front();
    SceneManager::setUnloadFailure("busy");
    EXPECT_THROW(SceneManager::unloadSceneAsync("town01"), std::runtime_error);
    // An unload that fails must throw before it destroys anything, so the scene stays usable and
    // can be unloaded later.
    EXPECT_FALSE(root->isDestroyed());
    SceneManager::setUnloadFailure("");
    EXPECT_TRUE(SceneManager::unloadSceneAsync("town01"));
    EXPECT_TRUE(root->isDestroyed());
    EXPECT_FALSE(scene->isValid());
    EXPECT_EQ(SceneManager::getSceneByName("town01"), nullptr);
    // A second unload finds no scene of that name and gives null instead of throwing.
    EXPECT_EQ(SceneManager::unloadSceneAsync("town01"), nullptr);
}

TEST_F(SceneStandInTest, RendererMakesItsOwnMaterialOnFirstAccess) {
    auto bundle = sceneBundle();
    SceneManager::setLoadFrames(0);
    SceneManager::loadSceneAsyncAdditive("town01");
    auto root = SceneManager::getSceneByName("town01")->getRootObjects().front();
    auto house = root->findChild("Scene/House")->getComponent<MeshRenderer>();
    auto guard = root->findChild("Scene/Guard")->getComponent<SkinnedMeshRenderer>();
    auto shared = house->sharedMaterial();
    ASSERT_TRUE(shared);
    // Both renderers name "stone" in the manifest and get the same material object, which is what
    // makes the copy below matter.
    EXPECT_EQ(guard->sharedMaterial(), shared);
    // The first call makes a copy for this renderer alone, and later calls must return that same
    // copy, or colours set earlier would be lost.
    auto own = house->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(house->material(), own) << "one copy, made once";
    own->setColor("_Color", Color{0, 0, 0, 1});
    // Red is still the manifest's 0.8, so painting the house's copy black did not reach the guard.
    EXPECT_FLOAT_EQ(guard->sharedMaterial()->getColor("_Color").r, 0.8f);
    EXPECT_EQ(own->name(), "stone");
}

TEST_F(SceneStandInTest, RayCastsHitEnabledBoxesOfActiveObjectsInTheMask) {
    auto near = SceneObject::create("near");
    near->transform().setPosition({0, 0, 5});
    near->setLayer(9);
    near->addComponent<BoxCollider>();
    auto far = SceneObject::create("far");
    far->transform().setPosition({0, 0, 10});
    far->transform().setLocalScale({4, 4, 4});
    far->setLayer(8);
    far->addComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, -1));
    EXPECT_EQ(hit.sceneObject(), near.get());
    // The default box is 1 deep, so its front is at 5 - 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
    // The direction has length 2 here, yet distances must come out in world units. Without
    // normalizing, the far box would be at 4 instead of 8.
    auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 2}, 100, -1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].sceneObject(), far.get());
    EXPECT_NEAR(all[1].distance, 8.0f, 1e-4) << "scaled box: 4 units deep";
    EXPECT_NEAR(all[1].point.z, 8.0f, 1e-4);

    // Changes add up from case to case, so the order matters: the last case hits nothing only
    // because the near box was disabled in the one before. Mask 256 is bit 8, the far object's
    // layer, and a length of 4 ends short of the near face at 4.5. A null first means no hit is
    // expected.
    struct Case {
        const char* what;
        std::function<void()> change;
        int mask;
        float length;
        const char* first;
    } cases[] = {
        {"mask 256 skips layer 9", [] {}, 256, 100, "far"},
        {"too short", [] {}, -1, 4, nullptr},
        {"disabled box", [&] { near->getComponent<BoxCollider>()->setEnabled(false); }, -1, 100, "far"},
        {"inactive object", [&] { far->setActive(false); }, -1, 100, nullptr},
    };
    for (auto& c : cases) {
        c.change();
        bool got = Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, c.length, c.mask);
        if (!c.first)
            EXPECT_FALSE(got) << c.what;
        else {
            // Stops before hit is read, since a miss would leave it with an earlier answer.
            ASSERT_TRUE(got) << c.what;
            EXPECT_EQ(hit.sceneObject()->name(), c.first) << c.what;
        }
    }
}

// A component that hears the animation event "onExit".
class ExitProbe : public Component {
    ENGINE_COMPONENT(ExitProbe)
public:
    int exits = 0;
    // The result says whether the component knows the method. fireEvent passes this on, which is
    // why "onOther" gives false below.
    bool callMethod(const std::string& m) override {
        if (m != "onExit") return false;
        ++exits;
        return true;
    }
};

TEST_F(SceneStandInTest, AnimatorKeepsIntegersPlaysAndFiresEventsByName) {
    auto obj = SceneObject::create("guard");
    auto anim = obj->addComponent<Animator>();
    auto probe = obj->addComponent<ExitProbe>();
    EXPECT_EQ(anim->getInteger("action"), 0);
    anim->setInteger("action", 3);
    EXPECT_EQ(anim->getInteger("action"), 3);
    anim->play("attack", -1, 1.0f);
    // The animator keeps a list of the plays it was asked for, so tests can check them without
    // running any frames.
    ASSERT_EQ(anim->plays.size(), 1u);
    EXPECT_EQ(anim->plays[0].state, "attack");
    EXPECT_FLOAT_EQ(anim->plays[0].normalizedTime, 1.0f);
    EXPECT_TRUE(anim->fireEvent("onExit"));
    EXPECT_FALSE(anim->fireEvent("onOther"));
    EXPECT_EQ(probe->exits, 1);
}

// Loop counts past int's range (a state entered 3e9 turns in, one step of 1e30 s) are held
// at its end instead of wrapping, and the time within the turn stays inside the clip.
TEST_F(SceneStandInTest, AnimatorLoopCountsPastIntRangeAreHeldAtItsEnd) {
    // Each case passes 2147483647, the largest int, by another way: the entry time alone, one huge
    // step, or a step added to a start half a turn in. Converting a float that large to int is
    // undefined in C++, so the count has to be limited before the conversion.
    struct Case {
        float enterAt;
        float step;
    } cases[] = {{3e9f, 0.0f}, {0.0f, 1e30f}, {0.5f, 3e9f}};
    for (auto& c : cases) {
        auto anim = SceneObject::create("looper")->addComponent<Animator>();
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->states = {"spin"};
        // A length of 1 makes seconds and turns the same number, so a step of 3e9 adds 3e9 loops.
        ctrl->stateClips["spin"] = {1.0f, true, {}};
        anim->runtimeAnimatorController = ctrl;
        anim->play("spin", 0, c.enterAt);
        anim->advance(c.step);
        EXPECT_EQ(anim->loops(), 2147483647) << c.enterAt << " " << c.step;
        const float t = anim->getCurrentAnimatorStateInfo(0).normalizedTime;
        EXPECT_TRUE(std::isfinite(t)) << c.enterAt << " " << c.step;
    }
}

TEST_F(SceneStandInTest, LegacyAnimationPlaysOnlyItsClips) {
    auto anim = SceneObject::create("door")->addComponent<Animation>();
    anim->clips = {"open", "close"};
    anim->defaultClip = "open";
    // Without a name, play uses defaultClip.
    EXPECT_TRUE(anim->play());
    EXPECT_TRUE(anim->isPlaying("open"));
    EXPECT_FALSE(anim->play("spin"));
    EXPECT_TRUE(anim->play("close"));
    // The refused "spin" must not be in the list, which holds only clips that started.
    EXPECT_EQ(anim->plays, (std::vector<std::string>{"open", "close"}));
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SceneStandInTest, LayerNamesAndSkyBox) {
    EXPECT_EQ(LayerMask::nameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::nameToLayer("SceneUI"), 6);
    EXPECT_EQ(LayerMask::nameToLayer("512"), 9);
    // An unknown name gives -1, which is no valid layer and must not be used as a shift count.
    EXPECT_EQ(LayerMask::nameToLayer("nothing"), -1);
    EXPECT_EQ(LayerMask::layerToName(11), "UIModelEff");
    // Layers 5 and 6 give 32 + 64 = 96.
    EXPECT_EQ(LayerMask::getMask({"UI", "SceneUI"}), 96);
    // The sky is global state, so this also fails if an earlier test left one behind.
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    auto sky = std::make_shared<Material>();
    RenderSettings::setSkybox(sky);
    EXPECT_EQ(RenderSettings::skybox(), sky);
}
