// Model view images and group images driven from scripts, and the progress bar's follow effect.
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "actors/AnimationListener.h"
#include "core/FrameTimerManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "media/ModelEffImage.h"
#include "media/UIModelEffect.h"
#include "resources/ShaderMananger.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIRTController.h"

namespace {

// Checks the widgets that show model views inside the user interface. Scripts create the images,
// the registry reached through rt() supplies the views, and each test pumps frames until a view
// has loaded before it reads textures, cameras or actions. Images with the same id use one view,
// so the registry dictionary and the count of live textures show whether the last user really let
// go. Dragging also needs simulated touches and hand-run frame timers, and the pool tests depend
// on the types registered in SetUp.
class ModelImageTest : public ViewsFixture {
protected:
    // The global root is the parent that the scripts hand to the widgets they create. The two
    // widget types are registered before a test creates or returns one, so that returnPoolObject
    // can accept them.
    void SetUp() override {
        ViewsFixture::SetUp();
        lua("root = SceneObject.find('UI Root')");
        PoolManager::registPoolableType(ModelEffImage::kPoolType, 5);
        PoolManager::registPoolableType(ProgressBar::kPoolType, 15);
    }
    // Input state is static and a drag test leaves its finger down, so the touch is cancelled here
    // to keep it out of the next test.
    void TearDown() override {
        engine::Input::touchCancel(0);
        ViewsFixture::TearDown();
    }
    std::shared_ptr<ModelEffImage> image(const std::string& global) {
        return luaValue<std::shared_ptr<ModelEffImage>>(global);
    }
    // Runs one frame and then the frame timers by hand. The dragging test needs both, since the
    // turn is computed from touch movement in a timer.
    void tick() {
        frame();
        FrameTimerManager::getInstance()->frameHandle();
    }
};

TEST_F(ModelImageTest, ImagesOfOneIdShareTheViewAndTheSecondShowsItAtOnce) {
    lua(R"(
      calls = {}
      owner = { n = "a" }
      a = UICreate.createModelEffImg(root, "heroView", 10, 20, 0, 0)
      a:addLuaLoadCompleteFun(owner, function(t, obj) calls[#calls + 1] = t.n .. ":" .. obj.name end)
      a:addLuaLoadCompleteFun(owner, function(t, obj) calls[#calls + 1] = "twice" end)
      b = UICreate.createModelEffImg(root, "heroView", 0, 0, 100, 50)
    )");
    auto a = image("a"), b = image("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->view(), b->view());
    EXPECT_FALSE(a->mainContent()->activeSelf()) << "hidden until the view has loaded";
    ASSERT_TRUE(pump([&] { return a->view()->isLoaded(); }));
    EXPECT_EQ(luaValue<std::string>("table.concat(calls, ',')"), "a:ModelEffImage,twice");
    EXPECT_TRUE(a->mainContent()->activeSelf());
    EXPECT_EQ(a->rawImage()->texture(), a->view()->renderTexture());
    EXPECT_EQ(a->rawImage()->texture()->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(a->width(), 256) << "a 0 x 0 image takes the texture's size";
    EXPECT_EQ(a->height(), 128);
    EXPECT_EQ(b->width(), 100);
    EXPECT_EQ(luaValue<std::string>("a.modelEffId"), "heroView");
    // This image asks for 100 by 50 but sets resetBgSize, so when it takes the loaded view its
    // size becomes that of the texture, 256 wide.
    lua("c = UICreate.createModelEffImg(root, 'heroView', 0, 0, 100, 50); c.resetBgSize = true");
    lua("c:clearModelEff(false); c:setModelEffId('heroView')");
    auto c = image("c");
    EXPECT_TRUE(c->mainContent()->activeSelf()) << "a loaded view shows at once";
    EXPECT_EQ(c->width(), 256);
    // Two of the three users leave, one by clearing and one by dispose. The view has to survive
    // because c still shows it; only c's dispose empties the registry and releases the texture.
    lua("a:clearModelEff(true); b:dispose()");
    EXPECT_FALSE(a->mainContent()->activeSelf());
    EXPECT_FALSE(c->view()->isDispose());
    lua("c:dispose()");
    EXPECT_TRUE(rt()->modelEffDic.empty());
    EXPECT_EQ(liveTextures(), 0);
}

TEST_F(ModelImageTest, ALoadCallbackThatRaisesIsLoggedAndTheNextStillRuns) {
    lua(R"(
      calls = {}
      owner = {}
      a = UICreate.createModelEffImg(root, "heroView", 0, 0, 100, 50)
      a:addLuaLoadCompleteFun(owner, function(t, obj) local x = nil; return x.y end)
      a:addLuaLoadCompleteFun(owner, function(t, obj) calls[#calls + 1] = "second" end)
    )");
    auto a = image("a");
    ASSERT_TRUE(a);
    ASSERT_TRUE(pump([&] { return a->view()->isLoaded(); }));
    EXPECT_EQ(luaValue<std::string>("table.concat(calls, ',')"), "second");
    EXPECT_TRUE(logged("ModelEffImage load callback: "));
    EXPECT_TRUE(a->mainContent()->activeSelf());
    lua("a:dispose()");
}

TEST_F(ModelImageTest, AnImageHandsAViewWithoutARowItsSettingsAndPendingActions) {
    // An image built directly, with no configuration row, has to pass each setting on to its view.
    // Everything here is set before setUrl, so it is all pending when the view is made.
    lua(R"(
      ends, hits = {}, {}
      owner = {}
      m = ModelEffImage.new(root)
      m:setRTSize(64.9, 32)
      m:setCamColor("16711680")
      m:setCamPos(0, 2, -5)
      m:setCamRot(10, 0, 0)
      m:setCamField(4, 2, 30, false)
      m:setModelEffDir(45)
      m:setActionName("attack", "idle")
      m:addLuaAniCompleteFun(owner, function(t, act, name) ends[#ends + 1] = act .. ":" .. name end)
      m:addLuaAniAttackedFun(owner, function(t, act, name) hits[#hits + 1] = name end)
      m:setUVRect({ x = 0, y = 0, z = 1, w = 0.5 })
      m:setUrl("/models/hero", "hero")
    )");
    auto m = image("m");
    auto v = m->view();
    ASSERT_TRUE(v);
    ASSERT_TRUE(pump([&] { return v->isLoaded(); }));
    EXPECT_EQ(v->rtWidth(), 64) << "truncated";
    EXPECT_EQ(v->rtHeight(), 32);
    auto* cam = v->camera();
    // The colour text is a decimal ARGB number: 16711680 is 0x00FF0000, which gives red 1 with
    // green, blue and alpha 0.
    EXPECT_EQ(cam->backgroundColor.r, 1);
    EXPECT_EQ(cam->backgroundColor.g, 0);
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->fieldOfView, 4);
    EXPECT_EQ(cam->farClipPlane, 30);
    EXPECT_EQ(v->cameraObject()->transform().localPosition().z, -5);
    EXPECT_NEAR(v->avatar()->transform().localEulerAngles().y, 45, 1e-3);
    // The Lua vector's w becomes the width and its z the height: z = 1 and w = 0.5 give a
    // rectangle 0.5 wide and 1 high.
    EXPECT_EQ(m->uvRect().width, 0.5f);
    EXPECT_EQ(m->uvRect().height, 1);
    EXPECT_EQ(m->rawImage()->uvRect().width, 0.5f);
    auto anim = v->avatar()->getComponent<engine::Animator>();
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::fullPathHashOf("attack"));
    auto listener = v->avatar()->getComponent<AnimationListener>();
    // The attack event comes first because the exit event switches to the fall-back state "idle".
    listener->callMethod("OnAttack");
    listener->callMethod("OnExitAnimation");
    // The number is -1 because an action was set by name only. The name reported is the action
    // that ended, not the "idle" that follows it.
    EXPECT_EQ(luaValue<std::string>("table.concat(ends, ',')"), "-1:attack");
    EXPECT_EQ(luaValue<std::string>("table.concat(hits, ',')"), "attack");
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::fullPathHashOf("idle"));
    // After a new size the image shows the view's new texture.
    lua("m:setRTSize(32, 32)");
    EXPECT_EQ(m->rawImage()->texture(), v->renderTexture());
    // One live texture after the resize means that the 64 by 32 one was released when its
    // replacement was made.
    EXPECT_EQ(liveTextures(), 1);
    lua("m:setModelEffEnable(false)");
    EXPECT_FALSE(cam->enabled);
    // Direction and action are still accepted while the view is disabled, so a hidden model can be
    // prepared before it is shown again.
    lua("m:setModelEffDir(10); m:setAction(3)");
    EXPECT_NEAR(v->direction(), 10, 1e-6);
    EXPECT_EQ(anim->getInteger("action"), 3);
    // This switch hides the image's own content, unlike setModelEffEnable above, which stops the
    // view's camera.
    lua("m:setEnable(false)");
    EXPECT_FALSE(m->mainContent()->activeSelf());
    lua("m:setEnable(true)");
    EXPECT_TRUE(m->mainContent()->activeSelf());
    lua("m:addHangerEff('fxForever'); m:addHangerEff('fxTimed')");
    ASSERT_TRUE(v->effects());
    EXPECT_EQ(v->effects()->size(), 2u);
    lua("m:removeHangerEff('fxForever')");
    EXPECT_EQ(v->effects()->size(), 1u);
    // Called without a name, it removes whatever effects are left.
    lua("m:removeHangerEff()");
    EXPECT_TRUE(v->effects()->empty());
}

TEST_F(ModelImageTest, DraggingTurnsTheModelAndATapClicksOnce) {
    lua(R"(
      clicks, ups = 0, 0
      owner = {}
      m = UICreate.createModelEffImg(root, "heroView", 0, 0, 100, 100)
      m:addClickFuntion(owner, function() clicks = clicks + 1 end)
      m:addMouseUpFuntion(owner, function() ups = ups + 1 end)
      m.canRot = true
    )");
    auto m = image("m");
    ASSERT_TRUE(pump([&] { return m->view()->isLoaded(); }));
    // Setting canRot gives the image an enabled event listener; without one it would receive no
    // presses.
    EXPECT_TRUE(m->eventListener() && m->eventListener()->enabled());
    const float start = m->view()->direction();
    // The finger goes down before the press is reported, so the drag has a start position to
    // measure from.
    engine::Input::touchDown(0, {100, 100});
    tick();
    m->onPress(nullptr, true);
    engine::Input::touchMove(0, {130, 100});
    for (int i = 0; i < 3; ++i) tick();
    // The model turns against the finger by one degree per pixel: from x = 100 to 130 is minus 30.
    // Three ticks run but the finger moved once, so the later two have to add nothing.
    EXPECT_NEAR(m->view()->direction(), start - 30, 1e-4);
    m->onPress(nullptr, false);
    EXPECT_EQ(luaValue<int>("clicks"), 0) << "a drag is no tap";
    EXPECT_EQ(luaValue<int>("ups"), 0);
    EXPECT_EQ(FrameTimerManager::getInstance()->hasFunction(OnTick0()), -1);
    tick();
    const float after = m->view()->direction();
    // The finger moves back by 29 pixels while nothing is pressed. If the timer were still
    // running, this would turn the model.
    engine::Input::touchMove(0, {101, 100});
    tick();
    m->onPress(nullptr, true);
    // A move of 1.5 pixels is small enough to count as a tap, so the release reports one click and
    // one mouse up.
    engine::Input::touchMove(0, {102.5f, 100});
    tick();
    m->onPress(nullptr, false);
    EXPECT_EQ(luaValue<int>("clicks"), 1);
    EXPECT_EQ(luaValue<int>("ups"), 1);
    tick();
    // The tolerance of 1.6 leaves room for the 1.5 degrees the small move may have added while
    // pressed.
    EXPECT_NEAR(m->view()->direction(), after, 1.6f) << "the timer ended with the release";
    EXPECT_EQ(m->mainContent()->transform().localScale().x, 1) << "no press scaling";
}

TEST_F(ModelImageTest, APooledImageKeepsItsActionAndRotationButNoCameraSettings) {
    lua(R"(
      m = UICreate.createModelEffImg(root, "/models/hero", "hero", false, 0, 0, 0, 0)
      m:setAction(5)
      m.canRot = true
      m:setCamColor("4294967295")
      m:setRTSize(40, 40)
      m:showLight(0.5)
      m:showLight(0.9)
    )");
    auto m = image("m");
    EXPECT_FALSE(m->isShareEffCam);
    EXPECT_NE(m->generateId(), "hero") << "a view of its own";
    EXPECT_EQ(rt()->lightReference(), 1) << "once per image";
    EXPECT_FLOAT_EQ(rt()->light()->intensity, 0.5f);
    ASSERT_TRUE(pump([&] { return m->view() && m->view()->isLoaded(); }));
    EXPECT_EQ(m->view()->rtWidth(), 40);
    ASSERT_TRUE(PoolManager::returnPoolObject(m));
    // Returned objects are pushed to the pool stack in a separate step, run by hand here before
    // the reset state is checked and a new image is asked for.
    PoolManager::pushObjectToPoolStack();
    EXPECT_EQ(rt()->lightReference(), 0);
    EXPECT_FALSE(m->view());
    EXPECT_TRUE(rt()->modelEffDic.empty());
    EXPECT_TRUE(m->isShareEffCam);
    frame();
    lua("n = UICreate.createModelEffImg(root, '/models/hero', 'hero', 0, 0, 0, 0)");
    auto n = image("n");
    // m and n are now the same object, so whatever the reset left behind shows up in the new use.
    // The action number and canRot are kept; camera colour, texture size and light are not.
    EXPECT_EQ(n, m) << "taken from the pool";
    EXPECT_TRUE(n->canRot());
    ASSERT_TRUE(pump([&] { return n->view() && n->view()->isLoaded(); }));
    EXPECT_EQ(n->view()->rtWidth(), 512) << "no size of its own any more: the default row";
    EXPECT_EQ(n->view()->camera()->backgroundColor.a, 0);
    EXPECT_EQ(n->view()->avatar()->getComponent<engine::Animator>()->getInteger("action"), 5);
    lua("n:dispose()");
    EXPECT_EQ(liveTextures(), 0);
}

TEST_F(ModelImageTest, AGroupImageTakesItsOwnSlotCameraAndTexture) {
    User u;
    std::string k1, k2;
    // The order of creation fixes the slots: treeView takes slot 0, the group image slot 1 at x =
    // 2000, and heroView slot 2 at x = 4000. Group images and views therefore draw from one
    // counter.
    auto v1 = rt()->getModelEffByUrl("treeView", u.load(), nullptr, nullptr, true, k1);
    lua("g = UICreate.createModeEffGroupImage(root, 5, 6, 300, 200)");
    auto v2 = rt()->getModelEffByUrl("heroView", u.load(), nullptr, nullptr, true, k2);
    auto g = luaValue<std::shared_ptr<UIModeEffGroupImage>>("g");
    ASSERT_TRUE(g && g->root());
    EXPECT_EQ(g->root()->name(), "EffGroupSub");
    EXPECT_EQ(g->root()->layer(), 11);
    EXPECT_EQ(g->root()->transform().localPosition().x, 2000);
    EXPECT_EQ(v2->root()->transform().localPosition().x, 4000);
    EXPECT_EQ(luaValue<std::string>("g.root.name"), "EffGroupSub");
    // The texture size is independent of the size on screen, which is the 300 by 200 given to the
    // factory.
    EXPECT_EQ(g->renderTexture()->width(), 720);
    EXPECT_EQ(g->rawImage()->texture(), g->renderTexture());
    EXPECT_EQ(g->width(), 300) << "the factory's size";
    auto* cam = g->camera();
    EXPECT_EQ(cam->targetTexture, g->renderTexture());
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->farClipPlane, 100);
    EXPECT_EQ(cam->cullingMask, 1 << 11);
    EXPECT_EQ(cam->sceneObject()->transform().localPosition().z, -10);
    lua("g:setCamField(3, 2, 40, false)");
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->fieldOfView, 3);
    EXPECT_EQ(liveTextures(), 1) << "the views have no texture before their models come";
    // The shared shaders come with their bundle, then the shared model material shows.
    ASSERT_TRUE(pump([&] { return g->rawImage()->material() != nullptr; }));
    EXPECT_EQ(g->rawImage()->material(), ShaderMananger::getInstance()->modelEffMat());
    lua("g:setShader('Outline')");
    ASSERT_TRUE(g->rawImage()->material()->shader());
    EXPECT_EQ(g->rawImage()->material()->shader()->name(), "Outline");
    lua("g:setShader('NoSuchShader')");
    EXPECT_EQ(g->rawImage()->material()->shader()->name(), "Outline") << "an unknown name leaves it";
    const int before = liveTextures();
    // A false result does not leave the object with the caller: the pool has disposed it, and its
    // texture is gone from the count.
    EXPECT_FALSE(PoolManager::returnPoolObject(g)) << "the pool keeps no group image";
    EXPECT_TRUE(g->isPoolDispose());
    EXPECT_EQ(liveTextures(), before - 1);
    rt()->returnRt(k1, u.load(), nullptr, nullptr);
}

TEST_F(ModelImageTest, TheFollowEffectRidesTheBarsEnd) {
    lua(R"(
      bar = UICreate.createProgressBar(root, "", "", "", "", 0, 0, 200, 20)
      bar:createFollowEffect("/models/hero", "hero", 0, 90, 0, 2, 2, 2, 5, 7)
    )");
    auto bar = luaValue<std::shared_ptr<ProgressBar>>("bar");
    auto f = bar->followEffect();
    ASSERT_TRUE(f);
    EXPECT_EQ(luaValue<std::string>("bar.followEffect.modelEffId"), "hero");
    // The effect is not a pooled object of its own. The bar owns it, so it ends with the bar
    // instead of being returned separately.
    EXPECT_FALSE(f->isPool());
    EXPECT_EQ(f->mainContent()->parent(), bar->mainContent());
    EXPECT_EQ(f->mainContent()->transform().localScale().x, 2);
    lua("bar:setValue(50)");
    // The position is the offset plus the filled length minus half the bar's width. At 50 of 100
    // on a bar 200 wide that is 5 + 100 - 100 = 5; at 100 it is 5 + 200 - 100 = 105.
    EXPECT_EQ(f->mainContent()->transform().localPosition().x, 5 + 100 - 100);
    EXPECT_EQ(f->mainContent()->transform().localPosition().y, 7);
    lua("bar:setValue(100)");
    EXPECT_EQ(f->mainContent()->transform().localPosition().x, 105);
    lua("bar:createFollowEffect('/models/tree', 'tree', 0, 0, 0, 1, 1, 1, 0, 0)");
    EXPECT_EQ(bar->followEffect(), f) << "the held one loads the new model";
    EXPECT_EQ(f->modelEffId(), "tree");
    lua("bar:setGray(true)");
    EXPECT_TRUE(f->gray());
    // Returning the bar drops its reference to the effect and disposes it. The local f keeps the
    // object readable for the last checks.
    ASSERT_TRUE(PoolManager::returnPoolObject(bar));
    EXPECT_FALSE(bar->followEffect());
    EXPECT_TRUE(f->isPoolDispose());
    EXPECT_EQ(liveTextures(), 0);
}

}  // namespace
