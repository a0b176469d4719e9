// The scene model component: double-buffered requests, model part and camera search,
// actions, planar shadows, gray shading and release.
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "actors/AnimationListener.h"
#include "actors/HangerEffect.h"
#include "actors/HangerEffectData.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "media/ModelEffComponent.h"
#include "update/SceneData.h"

namespace {

// Drives one scene component from Lua and checks the outcome from C++. The Lua global c and the
// member comp refer to the same object, so a request made in script can be read through the C++
// getters. A test sets a url and model, pumps frames until the Lua counter shows that the loaded
// callback ran, then looks at the avatar, camera, shadows or effects. The counters start at zero
// in SetUp and only grow, so expected totals include the callbacks of earlier steps in the same
// test.
class ModelComponentTest : public ViewsFixture {
protected:
    // The object "Thing" is created before the script constructs the component, because with no
    // opened scene the component hangs its root there. The main camera carries the render data
    // whose cameraStack receives the model cameras.
    void SetUp() override {
        ViewsFixture::SetUp();
        auto camObj = engine::SceneObject::create("Main Camera");
        camObj->addComponent<engine::Camera>();
        mainData = camObj->addComponent<engine::CameraRenderData>();
        thing = engine::SceneObject::create("Thing");
        lua(R"(
          loads, ends = 0, 0
          owner = {}
          c = ModelEffComponent.new(0, 0)
          c:setLuaCallBack(owner, function(t) loads = loads + 1 end, function(t) ends = ends + 1 end)
        )");
        comp = luaValue<std::shared_ptr<ModelEffComponent>>("c");
    }
    // Both references to the component go before the base fixture is torn down. Some tests dispose
    // the component themselves, so dispose runs a second time here and has to tolerate that.
    void TearDown() override {
        lua("c:dispose(); c = nil");
        comp.reset();
        ViewsFixture::TearDown();
    }
    int loads() { return luaValue<int>("loads"); }
    // n is the total since SetUp, not the number of further loads. The test is "at least n", so a
    // check that no extra callback came needs its own exact comparison afterwards.
    bool waitLoads(int n) {
        return pump([&] { return loads() >= n; });
    }
    // The dictionary pointer may be null, which counts as no shadows.
    size_t shadows() const {
        auto& d = SceneData::get().planarShadowAvatarsDic;
        return d ? d->size() : 0;
    }

    std::shared_ptr<engine::CameraRenderData> mainData;
    std::shared_ptr<engine::SceneObject> thing;
    std::shared_ptr<ModelEffComponent> comp;
};

TEST_F(ModelComponentTest, AModelComesInPlaceWithItsPartCameraAndLayer) {
    EXPECT_EQ(comp->root()->parent(), thing.get()) << "no opened scene: the object \"Thing\"";
    // Info, location, scale and rotation are all set before there is a model, so the component has
    // to keep them with the request and apply them when the avatar arrives.
    lua(R"(
      c:setModelInfo("hero", "")
      c:setLocation(1, 2, 3)
      c:setScale(2)
      c:setRot(45)
      c:setUrl("/models/hero", "hero")
    )");
    EXPECT_FALSE(luaValue<bool>("c.isEmpty")) << "a pending request counts";
    EXPECT_EQ(luaValue<std::string>("c.url"), "/models/hero.ab");
    ASSERT_TRUE(waitLoads(1));
    auto* a = comp->avatar();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent(), comp->root());
    EXPECT_EQ(comp->root()->name(), "hero");
    EXPECT_EQ(a->layer(), 12);
    EXPECT_EQ(a->findChild("body")->layer(), 12);
    EXPECT_EQ(a->transform().localScale().x, 2);
    EXPECT_EQ(a->transform().localPosition().z, 3);
    EXPECT_NEAR(a->transform().localEulerAngles().y, 45, 1e-3);
    EXPECT_EQ(comp->modelPart(), a) << "a part named as the model is the model";
    // The camera name was passed as an empty string and reads back as the default "modelCamera",
    // which is how the camera below is found.
    EXPECT_EQ(comp->curInfo().camName, "modelCamera");
    auto* cam = comp->modelCamera();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->farClipPlane, 60);
    EXPECT_TRUE(cam->allowHDR);
    // The camera draws just the layer the model was moved to: layer 12 gives the mask 1 << 12, or
    // 4096.
    EXPECT_EQ(cam->cullingMask, 1 << 12);
    ASSERT_FALSE(mainData->cameraStack.empty());
    EXPECT_EQ(mainData->cameraStack.front().get(), cam);
    auto data = cam->sceneObject()->getComponent<engine::CameraRenderData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->renderType, engine::CameraRenderType::Overlay);
    EXPECT_TRUE(data->renderPostProcessing);
    EXPECT_FALSE(a->getComponent<engine::Animator>()->applyRootMotion);
    // The same url and model again only runs the callback.
    lua("c:setUrl('/models/hero', 'hero')");
    // No frame is pumped between the call and this check, so the callback has to run inside setUrl
    // itself.
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(comp->avatar(), a);
    lua("c.layer = 4");
    // Setting the layer on a model already in place reaches its children, not just the avatar
    // object.
    EXPECT_EQ(a->findChild("body")->layer(), 4);
}

TEST_F(ModelComponentTest, TheModelOnShowStaysUntilTheNextIsInPlaceAndAFailureLeavesIt) {
    lua("c:setUrl('/models/hero', 'hero')");
    ASSERT_TRUE(waitLoads(1));
    auto* hero = comp->avatar();
    cdn.fault("/models/lost.ab", LoopbackCdn::Fault::NotFound);
    lua("c:setUrl('/models/lost', 'lost')");
    EXPECT_EQ(comp->avatar(), hero) << "still on show while the next loads";
    // The loaded callback also answers a request that failed, so the wait ends although no new
    // model came. A script must look at the avatar to tell the two apart.
    ASSERT_TRUE(waitLoads(2));
    EXPECT_EQ(comp->avatar(), hero) << "a failed request leaves it";
    EXPECT_TRUE(comp->nextInfo().isNull());
    // A missing model in a good bundle fails the same way.
    lua("c:setUrl('/models/tree', 'nothere')");
    ASSERT_TRUE(waitLoads(3));
    EXPECT_EQ(comp->avatar(), hero);
    // Two quick requests for models of one bundle show only the second.
    lua("c:setUrl('/models/hero', 'villain'); c:setUrl('/models/hero', 'hero')");
    EXPECT_EQ(loads(), 4) << "the same url and model as on show: only an update";
    // Three requests are made but one answer is expected, 4 + 1 = 5, because each new request
    // withdraws the pending one before it.
    lua("c:setUrl('/models/tree', 'tree'); c:setUrl('/models/tree', 'nothere2'); c:setUrl('/models/tree', 'tree')");
    ASSERT_TRUE(waitLoads(5));
    // The extra frames give a withdrawn request the chance to answer wrongly; without them the
    // exact count below could pass too early.
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(comp->avatar());
    EXPECT_EQ(comp->avatar()->name(), "tree");
    EXPECT_EQ(loads(), 5);
    EXPECT_EQ(hero->layer(), 3) << "the released model is back on its own layer";
    EXPECT_TRUE(mainData->cameraStack.empty()) << "the old camera left the stack";
}

TEST_F(ModelComponentTest, AUrlAloneHoldsTheBundleAndALaterModelTakesItAtOnce) {
    // An empty model name is a complete request: the callback runs and the bundle stays referenced
    // once, but no avatar is made.
    lua("c:setUrl('/models/hero', '')");
    ASSERT_TRUE(waitLoads(1));
    EXPECT_FALSE(comp->avatar());
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/models/hero.ab"), 1);
    lua("c:setUrl('/models/hero', 'villain')");
    ASSERT_TRUE(waitLoads(2));
    ASSERT_TRUE(comp->avatar());
    EXPECT_EQ(comp->avatar()->name(), "villain");
    // The shared pointer keeps the object alive after the component lets it go, so that its layer
    // can still be read at the end.
    auto villain = comp->avatar()->shared_from_this();
    // A model whose own layer was 12 is not moved back when it goes.
    lua("c.layer = 5; c:setUrl('/models/tree', 'tree')");
    // Read before any frame is pumped: villain is still the model on show and has just taken the
    // new layer 5.
    EXPECT_EQ(villain->layer(), 5);
    ASSERT_TRUE(waitLoads(3));
    EXPECT_EQ(villain->layer(), 5);
}

TEST_F(ModelComponentTest, ActionsEndWithTheModelWhateverTheCameraDoes) {
    // The action name is set before the model exists. It is held until loading ends and then
    // played on the model and on the camera's animator alike.
    lua("c:setModelInfo('', 'modelCamera'); c:setActionName('attack'); c:setUrl('/models/hero', 'hero')");
    ASSERT_TRUE(waitLoads(1));
    auto anim = comp->avatar()->getComponent<engine::Animator>();
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::fullPathHashOf("attack"));
    auto camAnim = comp->modelCamera()->sceneObject()->getComponent<engine::Animator>();
    ASSERT_TRUE(camAnim);
    EXPECT_EQ(camAnim->getCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::fullPathHashOf("attack"));
    // The listener method is called directly in place of a real animation event, so the test does
    // not depend on clip lengths.
    comp->avatar()->getComponent<AnimationListener>()->callMethod("OnExitAnimation");
    EXPECT_EQ(luaValue<int>("ends"), 1);
    comp->modelCamera()->sceneObject()->getComponent<AnimationListener>()->callMethod("OnExitAnimation");
    EXPECT_EQ(luaValue<int>("ends"), 2) << "a camera end after the model's runs it again";
    // The number goes into the "action" parameter of both animators, while the name picks the
    // state to play.
    lua("c:setAction(7, 'idle', 0.5)");
    EXPECT_EQ(anim->getInteger("action"), 7);
    EXPECT_EQ(camAnim->getInteger("action"), 7);
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::fullPathHashOf("idle"));
}

TEST_F(ModelComponentTest, CallbacksThatRaiseAreLoggedAndTheComponentGoesOn) {
    lua(R"(
      c:setLuaCallBack(owner, function(t) loads = loads + 1; error("load boom") end,
                       function(t) ends = ends + 1; error("end boom") end)
      c:setModelInfo('', 'modelCamera')
      c:setActionName('attack')
      c:setUrl('/models/hero', 'hero')
    )");
    ASSERT_TRUE(waitLoads(1));
    EXPECT_TRUE(logged("ModelEffComponent loaded callback: "));
    EXPECT_TRUE(comp->avatar());
    comp->avatar()->getComponent<AnimationListener>()->callMethod("OnExitAnimation");
    comp->modelCamera()->sceneObject()->getComponent<AnimationListener>()->callMethod("OnExitAnimation");
    // The second end still arrives after the first one raised, so an error does not unregister the
    // callback.
    EXPECT_EQ(luaValue<int>("ends"), 2);
    EXPECT_TRUE(logged("ModelEffComponent animation end callback: "));
}

TEST_F(ModelComponentTest, PlanarShadowIdsAreDistinctAndFollowVisibility) {
    // The second component has no Lua callback, so the loads counter speaks for c alone and the
    // arrival of d's model has to be polled separately.
    lua(R"(
      d = ModelEffComponent.new(root0)
      c.bPlanarShadow = true
      d.bPlanarShadow = true
      c:setUrl("/models/hero", "hero")
      d:setFullUrl("/models/tree.ab", "tree")
    )");
    auto d = luaValue<std::shared_ptr<ModelEffComponent>>("d");
    ASSERT_TRUE(waitLoads(1));
    ASSERT_TRUE(pump([&] { return d->avatar() != nullptr; }));
    EXPECT_GE(comp->planarShadowId(), ModelEffComponent::kFirstShadowId);
    EXPECT_NE(comp->planarShadowId(), d->planarShadowId()) << "made in the same tick";
    EXPECT_EQ(shadows(), 2u);
    // Disabling gives the shadow id back, not just hides the object: the id returns to 0 and the
    // dictionary goes from two entries to one.
    lua("c.bEnable = false");
    EXPECT_EQ(comp->planarShadowId(), 0);
    EXPECT_EQ(shadows(), 1u);
    EXPECT_FALSE(comp->root()->activeSelf());
    // Enabling c adds an entry and disposing d removes one, so the total stays at 1.
    lua("c:setEnable(true); d:dispose()");
    EXPECT_EQ(shadows(), 1u);
    EXPECT_TRUE(d->isDispose());
}

TEST_F(ModelComponentTest, GrayLoadsTheShaderBundleOnceAndPutsTheOwnShadersBack) {
    lua("c:setGray(true); c:setUrl('/models/hero', 'hero')");
    ASSERT_TRUE(waitLoads(1));
    auto body = comp->avatar()->findChild("body")->getComponent<engine::Renderer>();
    ASSERT_TRUE(body);
    // The model can be in place before the shader bundle, so the shader is polled every frame and
    // may be null or still the model's own until then.
    ASSERT_TRUE(pump([&] {
        auto sh = body->sharedMaterial()->shader();
        return sh && sh->name() == "Transparent_Gray";
    })) << "the gray state set before the model is applied once the shaders come";
    // With the shaders loaded, switching gray on or off takes effect within the call; no frames
    // are pumped from here on.
    lua("c:setGray(false)");
    ASSERT_TRUE(body->sharedMaterial()->shader());
    EXPECT_EQ(body->sharedMaterial()->shader()->name(), "Standard");
    lua("c:setGrayShader('Outline'); c:setGray(true)");
    EXPECT_EQ(body->sharedMaterial()->shader()->name(), "Outline");
    // Gray was turned on twice with two different shaders, yet the bundle was requested once. The
    // component keeps its reference until dispose, which is checked next.
    EXPECT_EQ(cdn.hits("/shader/shader.ab"), 1);
    lua("c:dispose()");
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/shader/shader.ab"), 0);
}

TEST_F(ModelComponentTest, HungEffectsWaitForAPendingModelAndGoWithIt) {
    // The same effect is added twice while the model is pending, and the waiting list keeps one
    // entry for it.
    lua("c.layer = 9; c:setUrl('/models/hero', 'hero'); c:addHangerEff('fxTimed'); c:addHangerEff('fxTimed')");
    EXPECT_FALSE(comp->effects()) << "not before the model is in place";
    EXPECT_EQ(comp->nextInfo().hangerEffList, std::vector<std::string>{"fxTimed"});
    ASSERT_TRUE(waitLoads(1));
    ASSERT_TRUE(comp->effects());
    ASSERT_EQ(comp->effects()->size(), 1u);
    auto e = comp->effects()->front();
    EXPECT_EQ(e->avatar(), comp->avatar());
    EXPECT_EQ(e->data()->layer, 9);
    EXPECT_TRUE(comp->hangerTimerOn());
    lua("c:addHangerEff('fxForever'); c:clearLoad()");
    EXPECT_EQ(comp->effects()->size(), 2u) << "no pending request: made at once";
    EXPECT_TRUE(e->bodyPath.empty()) << "no load left in flight";
    // The remaining effect has no time limit, so nothing is left for the check timer to do and it
    // stops.
    lua("c:removeSingleHangerEff('fxTimed')");
    EXPECT_EQ(comp->effects()->size(), 1u);
    EXPECT_FALSE(comp->hangerTimerOn());
    // Holding the effect here allows its disposed state to be read after the component has dropped
    // it from the list.
    auto forever = comp->effects()->front();
    lua("c:setUrl('/models/tree', 'tree')");
    ASSERT_TRUE(waitLoads(2));
    EXPECT_TRUE(forever->isDispose()) << "the released model takes its effects";
    EXPECT_TRUE(comp->effects()->empty());
}

TEST_F(ModelComponentTest, DisposeGivesEverythingBack) {
    lua("c:setUrl('/models/hero', 'hero')");
    ASSERT_TRUE(waitLoads(1));
    // Dispose is called with hero on show and tree still loading, so both bundle references have
    // to be given back, the second one possibly only when its load ends.
    lua("c:setUrl('/models/tree', 'tree'); c:dispose()");
    EXPECT_TRUE(comp->isDispose());
    EXPECT_TRUE(mainData->cameraStack.empty());
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/models/hero.ab"), 0);
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/models/tree.ab"), 0);
    EXPECT_EQ(loads(), 1) << "the withdrawn request never answers";
    // A request after dispose is ignored: the component stays empty instead of coming back to
    // life.
    lua("c:setUrl('/models/hero', 'hero')");
    EXPECT_TRUE(comp->isEmpty());
}

TEST_F(ModelComponentTest, ClearLoadWithdrawsARequestWhoseBundleHasNotCome) {
    lua("c:setUrl('/models/hero', 'hero'); c:clearLoad()");
    EXPECT_TRUE(comp->isEmpty());
    // Frames keep running after the withdrawal so that a bundle arriving late would show up as a
    // callback or an avatar.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(loads(), 0);
    EXPECT_FALSE(comp->avatar());
}

}  // namespace
