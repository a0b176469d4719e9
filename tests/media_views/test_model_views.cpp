// Model view slots, their settings records and cameras, and the registry that shares them.
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "actors/AnimationListener.h"
#include "actors/HangerEffect.h"
#include "actors/HangerEffectData.h"
#include "core/FrameTimerManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Light.h"
#include "media/UIModelEffect.h"
#include "media/UIModelEffectData.h"
#include "ui/widgets/UIRTController.h"

namespace {

// Tests the model views themselves and the registry that hands them out, without any widget in
// between. A test asks for a view by id, pumps frames until the model is in place, checks the view
// and its camera, and gives the view back with the same key and callbacks. A User supplies the
// callbacks and records what they receive, and it is by these callbacks that the registry tells
// one user from another. Views that are not shared get a generated key, so the keys are collected
// in the order of the requests.
class ModelViewTest : public ViewsFixture {
protected:
    // The registry writes the key it used into the last argument. For a shared view that is the
    // id; for a view of its own the id gets a suffix, so returnRt can find it only through keys.
    std::shared_ptr<UIModelEffect> ask(const std::string& id, User& u, bool share = true) {
        std::string key;
        auto v = rt()->getModelEffByUrl(id, u.load(), u.attack(), u.end(), share, key);
        keys.push_back(key);
        return v;
    }
    // Suits requests that are expected to succeed. A failed bundle never makes isLoaded true, so a
    // test of failure has to wait on something else.
    bool loaded(const std::shared_ptr<UIModelEffect>& v) {
        return pump([&] { return v->isLoaded(); });
    }
    std::vector<std::string> keys;
};

TEST_F(ModelViewTest, SlotsFillRowsOfTenTwoThousandApartUnderTheModelViewRoot) {
    struct Case {
        int index;
        engine::Vector3 pos;
    };
    // Column is the index modulo ten and row the index divided by ten, each times 2000. Index 25
    // is column 5, row 2, so it lies at (10000, 4000).
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{9, {18000, 0, 0}}, Case{10, {0, 2000, 0}},
                          Case{25, {10000, 4000, 0}}}) {
        auto p = UIModelEffect::slotPosition(c.index);
        EXPECT_EQ(p.x, c.pos.x) << c.index;
        EXPECT_EQ(p.y, c.pos.y) << c.index;
        EXPECT_EQ(p.z, 0) << c.index;
    }
    auto root = rt()->rtRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "uiModelEff");
    EXPECT_EQ(root->parent(), uiRoot.get());
    EXPECT_EQ(root->layer(), 11);
    EXPECT_EQ(root->transform().localPosition().x, 6000);

    User u;
    // Starting the counter at 9 puts the two views on either side of a row change: slot 9 at x =
    // 18000, then slot 10 at the start of the next row.
    rt()->setCreateCount(9);
    auto a = ask("heroView", u, false);
    auto b = ask("heroView", u, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(keys[0], keys[1]) << "two views of their own asked within one tick";
    // rfind with position 0 matches only at the start of the string, so this is a prefix test.
    EXPECT_EQ(keys[0].rfind("heroView_", 0), 0u);
    EXPECT_EQ(a->root()->parent(), root.get());
    EXPECT_EQ(a->root()->layer(), 11);
    EXPECT_EQ(a->root()->transform().localPosition().x, 18000);
    EXPECT_EQ(b->root()->transform().localPosition().x, 0);
    EXPECT_EQ(b->root()->transform().localPosition().y, 2000);
    EXPECT_EQ(rt()->createCount(), 11);
    // Giving both back drops their records; the counter never goes back.
    rt()->returnRt(keys[0], u.load(), u.attack(), u.end());
    rt()->returnRt(keys[1], u.load(), u.attack(), u.end());
    EXPECT_TRUE(a->isDispose());
    EXPECT_EQ(rt()->dataDic.count(keys[0]), 0u);
    EXPECT_TRUE(rt()->modelEffDic.empty());
    EXPECT_EQ(rt()->createCount(), 11);
    // Slots 9 and 10 are free again but are not reused. The next view takes slot 11, column 1,
    // which is x = 2000.
    EXPECT_EQ(ask("heroView", u, false)->root()->transform().localPosition().x, 2000);
}

TEST_F(ModelViewTest, ARowOfItsOwnLoadsTheModelAndSetsUpTheCamera) {
    User u;
    auto v = ask("heroView", u);
    ASSERT_TRUE(v);
    // A view with a configuration row starts loading from the row's url as soon as it is made; the
    // test never calls setUrl.
    EXPECT_TRUE(v->hasConfig());
    EXPECT_EQ(v->url(), "/models/hero.ab");
    EXPECT_FALSE(v->isLoaded());
    ASSERT_TRUE(loaded(v));
    EXPECT_EQ(u.loads, 1);
    EXPECT_EQ(v->rtWidth(), 256);
    EXPECT_EQ(v->rtHeight(), 128);
    ASSERT_TRUE(v->renderTexture());
    EXPECT_EQ(v->renderTexture()->width(), 256);
    EXPECT_EQ(v->renderTexture()->depth(), 0);
    EXPECT_EQ(liveTextures(), 1);
    auto* avatar = v->avatar();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->parent(), v->root());
    EXPECT_EQ(v->root()->name(), "hero");
    EXPECT_EQ(avatar->layer(), 11);
    EXPECT_EQ(avatar->findChild("body")->layer(), 11);
    EXPECT_NEAR(avatar->transform().localEulerAngles().y, 90, 1e-3);
    auto* cam = v->camera();
    ASSERT_TRUE(cam);
    EXPECT_EQ(v->cameraObject()->name(), "uiEffectCam");
    EXPECT_FALSE(cam->orthographic);
    // The row's field of view of 3 goes into both the perspective and the orthographic setting;
    // the projection decides which one counts.
    EXPECT_EQ(cam->fieldOfView, 3);
    EXPECT_EQ(cam->orthographicSize, 3);
    EXPECT_EQ(cam->nearClipPlane, 150);
    EXPECT_EQ(cam->farClipPlane, 100) << "a far clip not beyond the near clip";
    EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->backgroundColor.a, 1);
    EXPECT_EQ(cam->backgroundColor.r, 1);
    EXPECT_EQ(cam->cullingMask, 1 << 11);
    EXPECT_EQ(cam->targetTexture, v->renderTexture());
    EXPECT_TRUE(cam->enabled);
    EXPECT_EQ(v->cameraObject()->getComponent<engine::CameraRenderData>()->rendererIndex, 3);
}

TEST_F(ModelViewTest, AViewWithoutARowTakesTheDefaultRowWhereItSetNothing) {
    User u;
    auto v = ask("hero", u);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->hasConfig());
    EXPECT_TRUE(v->url().empty()) << "the widget drives a view without a row";
    // A value set before loading has to win over the default row. The rotation is left unset on
    // purpose, so the camera ends up with this position and the default row's rotation of 5
    // degrees.
    v->setCamPos(1, 2, 3);
    v->setUrl("/models/hero", "hero");
    ASSERT_TRUE(loaded(v));
    EXPECT_EQ(v->rtWidth(), 512) << "a width below 1";
    EXPECT_EQ(v->rtHeight(), 300);
    auto* cam = v->camera();
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 1) << "a field of view of 0";
    EXPECT_EQ(cam->nearClipPlane, 1) << "a near clip of 0";
    EXPECT_EQ(cam->farClipPlane, 50);
    EXPECT_EQ(cam->backgroundColor.a, 0);
    EXPECT_EQ(cam->backgroundColor.r, 0);
    EXPECT_EQ(v->cameraObject()->transform().localPosition().z, 3) << "the view's own position stays";
    EXPECT_NEAR(v->cameraObject()->transform().localEulerAngles().x, 5, 1e-3);
    // The model's direction was not set either, so its 30 degrees also come from the default row.
    EXPECT_NEAR(v->avatar()->transform().localEulerAngles().y, 30, 1e-3);
}

TEST_F(ModelViewTest, SharedViewsCountUsersByLoadCallbackAndEndWithTheLast) {
    User a, b;
    auto v1 = ask("heroView", a);
    auto v1again = ask("heroView", a);
    auto v2 = ask("heroView", b);
    EXPECT_EQ(v1, v1again);
    EXPECT_EQ(v1, v2);
    auto data = rt()->getData("heroView");
    ASSERT_TRUE(data);
    // Three requests give two references, because the repeated request with a's load callback is
    // not counted again. One return by a is therefore enough to release its share.
    EXPECT_EQ(data->reference, 2);
    ASSERT_TRUE(loaded(v1));
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(b.loads, 1);
    rt()->returnRt("heroView", a.load(), a.attack(), a.end());
    EXPECT_FALSE(v1->isDispose());
    rt()->returnRt("heroView", b.load(), b.attack(), b.end());
    EXPECT_TRUE(v1->isDispose());
    EXPECT_EQ(liveTextures(), 0);
    // The slot's root object leaves the tree only once a frame has run, so the children are
    // checked after it.
    frame();
    EXPECT_TRUE(rt()->rtRoot()->children().empty()) << "the slot root is destroyed";
    // Unlike the generated keys of unshared views, whose records are erased, a shared id keeps its
    // record with a reference count of 0 and can be used again.
    EXPECT_EQ(rt()->getData("heroView"), data) << "a shared key keeps its emptied record";
    EXPECT_EQ(data->reference, 0);
    // Returning an unknown key is ignored, and an empty id yields no view.
    rt()->returnRt("nothing", a.load(), a.attack(), a.end());
    EXPECT_FALSE(rt()->getModelEffByUrl("", a.load(), a.attack(), a.end()));
    EXPECT_FALSE(rt()->getData("noSuchRow"));
    // treeView has not been asked for in this test, so no kept record can answer and the lookup
    // depends on the host being bound.
    LuaManager::getInstance()->isBind = false;
    EXPECT_FALSE(rt()->getData("treeView")) << "no row while the host is not bound";
}

TEST_F(ModelViewTest, ConfigurationValuesAreCorrectedAndReadOnce) {
    // The records are built directly by name, without the registry or a view, so just the reading
    // and correcting of values is tested.
    UIModelEffectData d("default");
    EXPECT_EQ(d.width(), 512);
    EXPECT_EQ(d.height(), 300);
    EXPECT_EQ(d.camNearClipView(), 1);
    EXPECT_EQ(d.camFarClipView(), 50);
    EXPECT_EQ(d.camColor(), "00000000");
    EXPECT_TRUE(d.isOthorgraphic());
    ASSERT_TRUE(d.camRot());
    EXPECT_EQ(d.camRot()->x, 5);
    UIModelEffectData h("heroView");
    EXPECT_EQ(h.camFieldView(), 3);
    EXPECT_EQ(h.url(), "/models/hero");
    // camPos is a pointer that can be null, so a caller has to check it before use, while the
    // default row does supply a rotation.
    EXPECT_FALSE(h.camPos());
    EXPECT_FALSE(h.isOthorgraphic());
    EXPECT_EQ(h.width(), 256);
    EXPECT_EQ(h.camFarClipView(), 100);
    // Each of the three values was read once above. Reading them again must leave the Lua call
    // counter where it is, which proves that corrected values are cached as well.
    const auto before = luaValue<int64_t>("configReadCalls.getConfigInLuaInt");
    EXPECT_EQ(h.width(), 256);
    EXPECT_EQ(h.camFarClipView(), 100);
    EXPECT_EQ(h.camFieldView(), 3);
    EXPECT_EQ(luaValue<int64_t>("configReadCalls.getConfigInLuaInt"), before) << "cached values";
}

TEST_F(ModelViewTest, CamColorIsADecimalArgbNumberAndAnythingElseTransparentBlack) {
    struct Case {
        const char* text;
        engine::Color c;
    };
    // The number is split into bytes as alpha, red, green and blue. 2147483903 is 0x800000FF:
    // alpha 128 / 255 = 0.5019608 and blue 1. 4294967296 is one past the 32-bit range and so falls
    // back to transparent black, as do a sign, letters and a hex prefix.
    for (const Case& c : {Case{"4294967295", {1, 1, 1, 1}}, Case{"16711680", {1, 0, 0, 0}},
                          Case{"2147483903", {0, 0, 1, 0.5019608f}}, Case{"", {0, 0, 0, 0}},
                          Case{"00000000", {0, 0, 0, 0}}, Case{"4294967296", {0, 0, 0, 0}},
                          Case{"-1", {0, 0, 0, 0}}, Case{"12ab", {0, 0, 0, 0}}, Case{"0xff", {0, 0, 0, 0}}}) {
        auto got = UIModelEffect::parseColor(c.text);
        EXPECT_NEAR(got.r, c.c.r, 1e-6) << c.text;
        EXPECT_NEAR(got.g, c.c.g, 1e-6) << c.text;
        EXPECT_NEAR(got.b, c.c.b, 1e-6) << c.text;
        EXPECT_NEAR(got.a, c.c.a, 1e-6) << c.text;
    }
}

TEST_F(ModelViewTest, CameraDrawsOnlyWithModelTextureAndEnabledAndLaterColoursLeaveIt) {
    User u;
    auto v = ask("heroView", u);
    ASSERT_TRUE(loaded(v));
    auto* cam = v->camera();
    v->setCamColor("16711680");
    EXPECT_EQ(cam->backgroundColor.r, 1) << "a camera made earlier keeps its background";
    // Green is the telling channel: the new colour also has red 1, but its green is 0, so a
    // background that had changed would fail here.
    EXPECT_EQ(cam->backgroundColor.g, 1);
    v->setEnable(false);
    EXPECT_FALSE(cam->enabled);
    EXPECT_FALSE(v->avatar()->activeSelf());
    v->setEnable(true);
    EXPECT_TRUE(cam->enabled);
    auto tex = v->renderTexture();
    v->setRTSize(256, 128);
    EXPECT_EQ(v->renderTexture(), tex) << "the held size makes no new texture";
    // Holding the old texture in tex allows its release to be checked after the view has replaced
    // it. The camera must be pointed at the new texture too, or it would keep drawing into a
    // released one.
    v->setRTSize(64, 64);
    EXPECT_NE(v->renderTexture(), tex);
    EXPECT_TRUE(tex->isReleased());
    EXPECT_EQ(cam->targetTexture, v->renderTexture());
    EXPECT_EQ(liveTextures(), 1);
    // Unlike the colour, the field settings reach a camera that already exists, including the
    // switch to orthographic.
    v->setCamField(7, 2, 9, true);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 7);
    EXPECT_EQ(cam->farClipPlane, 9);
    // A new model brings the view back to loading: the camera stops until it is in place.
    auto* oldAvatar = v->avatar();
    v->setFullUrl("/models/tree.ab", "tree");
    EXPECT_FALSE(v->isLoaded());
    EXPECT_FALSE(cam->enabled);
    EXPECT_EQ(oldAvatar->layer(), 3) << "the model went back to its own layer";
    ASSERT_TRUE(loaded(v));
    EXPECT_TRUE(cam->enabled);
    EXPECT_EQ(v->avatar()->layer(), 11);
}

TEST_F(ModelViewTest, AFailedOrLateBundleLeavesNoModelAndNoCallback) {
    cdn.fault("/models/lost.ab", LoopbackCdn::Fault::NotFound);
    User u;
    auto v = ask("lostView", u);
    v->setUrl("/models/lost", "lost");
    // The url is cleared when the load fails, and that is the sign to wait for, since isLoaded
    // stays false both during loading and after a failure.
    ASSERT_TRUE(pump([&] { return v->url().empty(); }));
    EXPECT_FALSE(v->isLoaded());
    EXPECT_EQ(u.loads, 0);
    // A view disposed while its bundle loads releases it when it comes.
    User w;
    auto late = ask("treeView", w);
    // The view is returned without pumping a frame, so its bundle is still on the way when the
    // view is disposed.
    rt()->returnRt("treeView", w.load(), w.attack(), w.end());
    EXPECT_TRUE(late->isDispose());
    // The frames give the bundle time to arrive. It must then be released at once, with no
    // callback to a user who has already left.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(w.loads, 0);
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/models/tree.ab"), 0);
    EXPECT_EQ(liveTextures(), 0);
}

TEST_F(ModelViewTest, ActionsWaitForTheModelAndEndsFallBackThenTellTheUsers) {
    User u;
    auto v = ask("heroView", u);
    // The first name is played once the model is in place, and the second is the state to fall
    // back to when the first one ends.
    v->setActionName("attack", "idle");
    ASSERT_TRUE(loaded(v));
    auto anim = v->avatar()->getComponent<engine::Animator>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::fullPathHashOf("attack"));
    auto listener = v->avatar()->getComponent<AnimationListener>();
    ASSERT_TRUE(listener);
    listener->callMethod("OnAttack");
    listener->callMethod("OnExitAnimation");
    EXPECT_EQ(anim->getCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::fullPathHashOf("idle"));
    // No action number was set, so -1 is reported together with the name. The name is the one that
    // ended, although the animator is already in "idle".
    EXPECT_EQ(u.attacks, std::vector<std::string>{"-1:attack"});
    EXPECT_EQ(u.ends, std::vector<std::string>{"-1:attack"});
    // The second number is the fall-back: 4 is written at once, and 2 when the animation ends.
    v->setAction(4, 2);
    EXPECT_EQ(anim->getInteger("action"), 4);
    listener->callMethod("OnExitAnimation");
    EXPECT_EQ(anim->getInteger("action"), 2) << "the fall-back action";
    // The end reports the number that was running, 4, with the name "idle" left from the earlier
    // fall-back, because setAction with numbers does not replace the name.
    EXPECT_EQ(u.ends.back(), "4:idle");
}

TEST_F(ModelViewTest, HungEffectsReplayAndTheCheckTimerEndsTimedOnes) {
    User u;
    auto v = ask("heroView", u);
    ASSERT_TRUE(loaded(v));
    v->addHangerEff("fxForever");
    EXPECT_FALSE(v->hangerTimerOn()) << "no time-limited effect";
    v->addHangerEff("fxTimed");
    ASSERT_TRUE(v->effects());
    ASSERT_EQ(v->effects()->size(), 2u);
    auto timed = v->effects()->back();
    // The effect belongs to the slot's root but is hung on the avatar, and it takes the view's
    // layer so that the view's camera draws it.
    EXPECT_EQ(timed->owner(), v->root());
    EXPECT_EQ(timed->avatar(), v->avatar());
    EXPECT_EQ(timed->data()->layer, 11);
    EXPECT_TRUE(v->hangerTimerOn());
    // Steps through the given time in sixtieths of a second. The timers are run by hand after each
    // frame because the check that ends timed effects is a frame timer.
    auto tick = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            frame();
            FrameTimerManager::getInstance()->frameHandle();
        }
    };
    const float born = timed->generateTime();
    tick(0.3);
    v->addHangerEff("fxTimed");
    EXPECT_EQ(v->effects()->size(), 2u) << "replayed, not added";
    EXPECT_GT(timed->generateTime(), born) << "its life starts again";
    EXPECT_TRUE(timed->isActive());
    // 0.6 seconds have passed since the effect was first added but just 0.3 since the replay, so
    // it has to be alive still. The next 0.4 bring the second figure to 0.7 and end it.
    tick(0.3);
    EXPECT_EQ(v->effects()->size(), 2u) << "the replay restarted its life";
    tick(0.4);
    EXPECT_EQ(v->effects()->size(), 1u);
    EXPECT_TRUE(timed->isDispose());
    EXPECT_FALSE(v->hangerTimerOn()) << "the last time-limited effect has gone";
    // An empty name adds nothing, so removing the one effect left empties the list.
    v->addHangerEff("");
    v->removeHangerEff("fxForever");
    EXPECT_TRUE(v->effects()->empty());
    v->addHangerEff("fxForever");
    auto forever = v->effects()->back();
    rt()->returnRt("heroView", u.load(), u.attack(), u.end());
    EXPECT_TRUE(forever->isDispose()) << "the view's end takes its effects";
}

TEST_F(ModelViewTest, TheSharedLightCountsItsUsers) {
    // Hiding a light that nobody shows neither creates one nor takes the count below zero.
    rt()->hideLight();
    EXPECT_EQ(rt()->lightReference(), 0);
    EXPECT_FALSE(rt()->light());
    rt()->showLight(0.8f);
    rt()->showLight(0.8f);
    auto* l = rt()->light();
    ASSERT_TRUE(l);
    EXPECT_EQ(rt()->lightRoot()->name(), "lightRoot");
    EXPECT_EQ(rt()->lightRoot()->layer(), 11);
    EXPECT_EQ(rt()->lightRoot()->parent(), rt()->rtRoot().get());
    EXPECT_EQ(l->type, engine::LightType::Directional);
    EXPECT_EQ(l->cullingMask, engine::LayerMask::getMask({"UIModelEff"}));
    // Colour and shadows are changed by hand so that the reset after the last user can be seen.
    l->color = {1, 0, 0, 1};
    l->shadows = engine::LightShadows::Soft;
    // With two users, the first hide only lowers the count: the light stays active with its
    // intensity of 0.8. The second one switches it off and restores intensity 1, no shadows and a
    // white colour, so the next user starts from known values.
    rt()->hideLight();
    EXPECT_TRUE(rt()->lightRoot()->activeSelf());
    EXPECT_FLOAT_EQ(l->intensity, 0.8f);
    rt()->hideLight();
    EXPECT_FALSE(rt()->lightRoot()->activeSelf());
    EXPECT_FLOAT_EQ(l->intensity, 1);
    EXPECT_EQ(l->shadows, engine::LightShadows::None);
    EXPECT_EQ(l->color.g, 1);
    rt()->hideLight();
    EXPECT_EQ(rt()->lightReference(), 0);
}

}  // namespace
