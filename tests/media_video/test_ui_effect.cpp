// The interface effect widget: the model from a model bundle, its particles, skeletal
// graphics and animators, the stored skeletal settings, hung objects, the callbacks, the
// widget pool and disposal, natively and from Lua.
#include <gtest/gtest.h>

#include <cmath>

#include "VideoFixture.h"
#include "engine/Animator.h"
#include "engine/SkeletalGraphic.h"
#include "engine/UIParticle.h"
#include "luabind/Stack.h"
#include "media/TweenUtil.h"
#include "media/UIEffect.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/UICreate.h"

namespace {

using namespace engine;

class UIEffectTest : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        serve("/effects/ui_fx.ab", "effect");
    }
    // The widget is disabled before the address is set, so with enabled false the model arrives
    // while the widget is already hidden.
    std::shared_ptr<UIEffect> loaded(bool enabled = true) {
        auto e = UIComponent::make<UIEffect>(uiContainer.get());
        if (!enabled) e->setEnable(false);
        e->setUrl("/effects/ui_fx", "ui_fx");
        // An EXPECT is used because an ASSERT cannot appear in a function that returns a value. A
        // failed load therefore still hands back the widget.
        EXPECT_TRUE(pump([&] { return e->isLoaded(); }));
        return e;
    }
    // The at() call throws when the model brought no skeleton, so callers need a loaded effect.
    static SkeletalGraphic& tarn(UIEffect& e) { return *e.tarns().at(0); }
};

TEST_F(UIEffectTest, LoadedModelPlaysItsParticlesAndStartsItsSkeletonUnderTheContent) {
    auto e = UIComponent::make<UIEffect>(uiContainer.get());
    EXPECT_EQ(e->mainContent()->name(), "UIEffect");
    e->setUrl("/effects/ui_fx", "ui_fx");
    e->setTarnAniState(0, "attack", true, 2);  // kept for the model on its way
    // The widget adds the .ab ending itself, while the caller gives the address without it.
    EXPECT_EQ(e->url(), "/effects/ui_fx.ab");
    // The content takes the model's name as soon as the address is set, before anything has
    // loaded.
    EXPECT_EQ(e->mainContent()->name(), "ui_fx");
    ASSERT_TRUE(pump([&] { return e->isLoaded(); }));
    ASSERT_TRUE(e->model());
    EXPECT_EQ(e->model()->transform().parent(), &e->mainContent()->transform());
    ASSERT_EQ(e->particles().size(), 2u);  // the inactive one too
    for (auto& p : e->particles()) EXPECT_TRUE(p->isPlaying());
    ASSERT_EQ(e->tarns().size(), 1u);
    auto cur = tarn(*e).animationState().getCurrent(0);
    ASSERT_TRUE(cur);
    // The settings made before the load win over the animation the skeleton would start with,
    // which other tests see as idle.
    EXPECT_EQ(cur->animationName, "attack");
    EXPECT_TRUE(cur->loop);
    EXPECT_FLOAT_EQ(tarn(*e).animationState().timeScale, 2);
    EXPECT_FALSE(tarn(*e).raycastTarget);
    // setUrl with the same address does nothing.
    e->setUrl("/effects/ui_fx", "ui_fx");
    // One hit in total shows that the repeated call started no second download.
    EXPECT_EQ(cdn.hits("/effects/ui_fx.ab"), 1);
    e->dispose();
}

TEST_F(UIEffectTest, EmptyUrlOrModelNameEmptiesTheWidget) {
    // Either value being empty is enough to clear the widget, so each is tried alone with the
    // other one valid.
    for (auto [url, model] : {std::pair<std::string, std::string>{"", "ui_fx"}, {"/effects/ui_fx", ""}}) {
        auto e = loaded();
        // Track 1 and a name are set first, so the checks for 0 and an empty name show a real
        // reset.
        e->setTarnAniState(1, "attack");
        e->setUrl(url, model);
        EXPECT_FALSE(e->isLoaded());
        EXPECT_FALSE(e->model());
        EXPECT_TRUE(e->url().empty());
        EXPECT_TRUE(e->particles().empty());
        EXPECT_EQ(e->tarnAniTrackIdx(), 0);
        EXPECT_TRUE(e->tarnAniName().empty());
        e->dispose();
    }
}

TEST_F(UIEffectTest, SkeletalSettingsFollowTheRules) {
    auto e = loaded();
    auto& g = tarn(*e);
    e->setTarnAniSpd(-1);
    // A negative speed is held at 0, which freezes the animation instead of running it backwards.
    EXPECT_FLOAT_EQ(e->tarnAniTimeScale(), 0);
    auto cur = g.animationState().getCurrent(0);
    const float before = cur->trackTime;
    frame(0.3);
    EXPECT_FLOAT_EQ(cur->trackTime, before);  // frozen
    e->setTarnAniSpd(1);
    // An end of 0 means no window, so the entry keeps its full range from 0 to 1.
    e->setTarnAniTime(0, 0);
    EXPECT_FLOAT_EQ(cur->animationStart, 0);
    EXPECT_FLOAT_EQ(cur->animationEnd, 1);  // the window is left alone
    e->setTarnAniTime(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(cur->animationStart, 0.25f);
    EXPECT_FLOAT_EQ(cur->animationEnd, 0.75f);
    e->setTarnAniTime(0.5f);
    // With one argument the end falls back to 0 and does not keep the 0.75 set before.
    EXPECT_FLOAT_EQ(e->tarnAniEndTime(), 0);
    e->setTarnAniState(2, "attack");
    // The value -1 stands for a loop the caller did not choose; the graphic's own setting then
    // decides, until an explicit false overrides it.
    EXPECT_EQ(e->tarnAniLoop(), -1);
    EXPECT_TRUE(g.animationState().getCurrent(2)->loop);  // the graphic's own loop setting
    e->setTarnAniState(2, "attack", false, 1);
    EXPECT_FALSE(g.animationState().getCurrent(2)->loop);
    e->setTarnFlip(true, false);
    // Enabling the widget initialises its skeleton again, so the flip has to be stored and applied
    // once more to survive this pair of calls.
    e->setEnable(false);
    e->setEnable(true);
    EXPECT_TRUE(g.flipX());
    EXPECT_FALSE(g.flipY());
    e->setAct(7);
    for (auto& a : std::vector<std::shared_ptr<Animator>>{e->model()->transform().find("body/rig")->sceneObject()->getComponent<Animator>()})
        EXPECT_EQ(a->getInteger("action"), 7);
    e->dispose();
}

TEST_F(UIEffectTest, HiddenWidgetStartsNothingUntilEnabled) {
    auto e = loaded(false);
    for (auto& p : e->particles()) EXPECT_FALSE(p->isPlaying());
    // The hidden widget adds no start of its own. Enabling it later brings the count to 2.
    EXPECT_EQ(tarn(*e).initializeCount(), 1);  // only the instance's own start
    // Playing a hidden widget is ignored; its particles start when it is enabled.
    e->Play();
    for (auto& p : e->particles()) EXPECT_FALSE(p->isPlaying());
    e->setEnable(true);
    for (auto& p : e->particles()) EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(tarn(*e).initializeCount(), 2);
    e->Pause();
    EXPECT_TRUE(e->particles()[0]->isPaused());
    e->Stop();
    EXPECT_FALSE(e->particles()[0]->isPlaying());
    e->setParticleSca(2);
    e->setParticleSca3D(1, 2, 3);
    EXPECT_FLOAT_EQ(e->particles()[1]->scale, 2);
    EXPECT_EQ(e->particles()[1]->scale3D, (Vector3{1, 2, 3}));
    e->dispose();
}

TEST_F(UIEffectTest, HungObjectsFollowTheBoneOrStayListedAndGoBackToThePool) {
    auto e = loaded();
    auto a = SceneObject::create("a", uiContainer.get());
    a->transform().setLocalScale({2, 2, 2});
    auto b = SceneObject::create("b", uiContainer.get());
    e->hangeWidgets("bone_hand", a);
    e->hangeWidgets("bone_hand", a);  // already hung
    e->hangeWidgets("no_such_bone", b);
    // The object hung twice is listed once, and the one without a matching bone is listed as well,
    // which makes two.
    ASSERT_EQ(e->hungWidgets().size(), 2u);
    EXPECT_EQ(a->transform().parent()->sceneObject()->name(), "bone_hand");
    // Moving under the bone keeps the object's local scale of 2.
    EXPECT_EQ(a->transform().localScale(), (Vector3{2, 2, 2}));
    // With an unknown bone name the object stays under its old parent, though it is in the list.
    EXPECT_EQ(b->transform().parent(), &uiContainer->transform());
    e->removeWidgets(a);
    EXPECT_EQ(e->hungWidgets().size(), 1u);
    e->removeAllWidgets();
    EXPECT_TRUE(e->hungWidgets().empty());
    e->dispose();
}

TEST_F(UIEffectTest, DisposingWhileLoadingWithdrawsThePendingCompletion) {
    auto e = UIComponent::make<UIEffect>(uiContainer.get());
    e->setUrl("/effects/ui_fx", "ui_fx");
    e->dispose();
    // Half a second of frames gives the withdrawn load time to finish, so a completion that still
    // reached the widget would show.
    run(0.5, 0.02);
    EXPECT_FALSE(e->isLoaded());
    EXPECT_FALSE(e->model());
    // The disposed widget must hold no reference, or the bundle would stay counted with no owner
    // left to give it back.
    EXPECT_EQ(LoadManager::getInstance()->getReferenceByUrl("/effects/ui_fx.ab"), 0);
}

TEST_F(UIEffectTest, FailedLoadLeavesTheWidgetEmptyAndUsable) {
    cdn.fault("/effects/gone.ab", LoopbackCdn::Fault::NotFound);
    auto e = UIComponent::make<UIEffect>(uiContainer.get());
    e->setUrl("/effects/gone", "gone");
    // A failed load empties the address, which is how its end can be seen here. It also leaves the
    // widget ready for the next setUrl.
    ASSERT_TRUE(pump([&] { return e->url().empty(); }));
    EXPECT_FALSE(e->isLoaded());
    e->setUrl("/effects/ui_fx", "ui_fx");
    ASSERT_TRUE(pump([&] { return e->isLoaded(); }));
    e->dispose();
}

TEST_F(UIEffectTest, FactoryReusesAPooledEffect) {
    auto first = UICreate::createUIEffect(uiContainer.get(), "/effects/ui_fx", "ui_fx", 10, 20);
    ASSERT_TRUE(pump([&] { return first->isLoaded(); }));
    EXPECT_FLOAT_EQ(first->posX(), 10);
    PoolManager::returnPoolObject(first);
    // The returned widget is checked only after 1.2 s of frames; by then its model is gone and its
    // content has its default name back.
    frame(0.6);
    frame(0.6);
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(first->mainContent()->name(), "UIEffect");
    auto again = UICreate::createUIEffect(uiContainer.get(), "/effects/ui_fx", "ui_fx", 1, 2);
    // The factory hands out the very same object, so anyone still holding first would now share it
    // with the new user.
    EXPECT_EQ(again, first);
    ASSERT_TRUE(pump([&] { return again->isLoaded(); }));
    again->dispose();
}

TEST_F(UIEffectTest, ScriptsGetLoadAndAnimationCallbacks) {
    auto e = UICreate::createUIEffect(uiContainer.get(), "/effects/ui_fx", "ui_fx", 0, 0);
    // The script adds its callbacks before any frame has run, so they are in place when the load
    // completes.
    luabind::push(L().st->L(), e);
    lua_setglobal(L().st->L(), "e");
    L().run(R"(
        seen = {}
        owner = {}
        onLoad = function(t) seen[#seen + 1] = "load" end
        e:addLuaLoadCompleteFun(owner, onLoad)
        e:addLuaLoadCompleteFun(owner, onLoad)
        e:addLuaLoadCompleteFun(nil, onLoad)
        e:addLuaTarnAniEvtFun(owner, function(t, ty, name, track, loop, ev, time)
            seen[#seen + 1] = ty .. ":" .. name .. ":" .. track .. ":" .. tostring(loop) .. ":" .. tostring(ev) .. ":" .. time
        end)
    )");
    ASSERT_TRUE(pump([&] { return L().text("e.isLoaded") == "true"; }));
    // A callback added after the load is complete is called at once, which is why late reaches 1
    // without another load.
    L().run(R"(
        late = 0
        e:addLuaLoadCompleteFun(owner, function(t) late = late + 1 end)
        e:setTarnAniState(0, "attack", false, 1)
    )");
    tarn(*e).fireEvent(0, "hit", 0.25f);
    frame(0.3);
    frame(0.3);
    L().check({{"late", "1"}, {"e.url", "/effects/ui_fx.ab"}});
    // Each record is type, animation, track, loop, event name and time. The load entry appears
    // once, although the function was given twice for one owner and once without an owner.
    // Replacing idle yields its records 1 and 2 after the 0 of attack's predecessor, and only the
    // fired event carries a name and 0.25.
    EXPECT_EQ(L().text("table.concat(seen, ',')"),
              "load,0:idle:0:true:nil:0.0,1:idle:0:true:nil:0.0,2:idle:0:true:nil:0.0,0:attack:0:false:nil:0.0,"
              "5:attack:0:false:hit:0.25,4:attack:0:false:nil:0.0");
    // Everything else is called once from the script. Clearing with setFullUrl(nil, nil) is read
    // into loadedAfter before the next setUrl, and the final dispose comes while that load is
    // still on its way.
    L().run(R"(
        e:removeLuaTarnAniEvtFun(owner, nil)
        e:removeLuaLoadCompleteFun(owner, onLoad)
        e:setTarnAniSpd(0.5)
        e:setTarnAniState(1, "idle")
        e:setTarnAniTime(0.1)
        e:setTarnAniTime(0.1, 0.4)
        e:setTarnFlip(true, true)
        e:setAct(3)
        e.particleSca = 1.5
        e:setParticleSca3D(1, 1, 1)
        e:Pause()
        e:Play()
        e:Stop()
        e:setShader("x")
        holder = UICreate.createGameObject(root)
        e:hangeWidgets("bone_hand", holder)
        e:removeWidgets(holder)
        e:hangeWidgets("", holder)
        e:removeAllWidgets()
        e:setEnable(false)
        e:setFullUrl(nil, nil)
        loadedAfter = e.isLoaded
        e:setUrl("/effects/ui_fx", "ui_fx")
        e:dispose()
        made = UIEffect.new(root)
        madeName = made.name
        made:dispose()
    )");
    L().check({{"e.particleSca", "1.5"}, {"loadedAfter", "false"}, {"madeName", "UIEffect"}});
}

TEST_F(UIEffectTest, ATimeScaleThatIsNoNumberKeepsTheAnimationRunning) {
    auto e = loaded();
    auto& g = tarn(*e);
    e->setTarnAniSpd(2);
    e->setTarnAniSpd(std::nanf(""));
    // NaN is ignored and the last valid scale, 2, stays in force, both here and through
    // setTarnAniState.
    EXPECT_FLOAT_EQ(e->tarnAniTimeScale(), 2);
    e->setTarnAniState(0, "attack", true, std::nanf(""));
    EXPECT_FLOAT_EQ(e->tarnAniTimeScale(), 2);
    EXPECT_FLOAT_EQ(g.animationState().timeScale, 2);
    auto cur = g.animationState().getCurrent(0);
    const float before = cur->trackTime;
    frame(0.1);
    // A NaN scale would make the track time NaN on the next update, and adding to it could never
    // bring it back.
    EXPECT_TRUE(std::isfinite(cur->trackTime));
    EXPECT_GT(cur->trackTime, before);
    e->setTarnAniSpd(-INFINITY);
    EXPECT_FLOAT_EQ(e->tarnAniTimeScale(), 0);
    e->dispose();
}

// A script's time scale or window time below 0 is taken as 0, -inf (and numbers below float's
// range) too; +inf, which no limit answers, and NaN raise and change nothing.
TEST_F(UIEffectTest, ScriptTimeScalesAndWindowTimesTakeMinusInfinityAsZero) {
    auto e = loaded();
    luabind::push(L().st->L(), e);
    lua_setglobal(L().st->L(), "e");
    struct Case {
        const char* code;
        float timeScale, start, end;
    };
    // Every case starts from scale 2 and window 0.3 to 0.6, so the columns show what a call leaves
    // alone. Setting only the start also resets the end: the third case gives 0 and 0.
    const Case cases[] = {
        {"e:setTarnAniSpd(-1/0)", 0, 0.3f, 0.6f},
        {"e:setTarnAniState(0, 'attack', true, -1/0)", 0, 0.3f, 0.6f},
        {"e:setTarnAniTime(-1/0)", 2, 0, 0},
        {"e:setTarnAniTime(0.2, -1/0)", 2, 0.2f, 0},
        {"e:setTarnAniTime(-1/0, -1e39)", 2, 0, 0},
    };
    for (const auto& c : cases) {
        // The values are set anew for each case, or a result could be left over from the one
        // before.
        e->setTarnAniSpd(2);
        e->setTarnAniTime(0.3f, 0.6f);
        L().run(c.code);
        EXPECT_FLOAT_EQ(e->tarnAniTimeScale(), c.timeScale) << c.code;
        EXPECT_FLOAT_EQ(tarn(*e).animationState().timeScale, c.timeScale) << c.code;
        EXPECT_FLOAT_EQ(e->tarnAniStartTime(), c.start) << c.code;
        EXPECT_FLOAT_EQ(e->tarnAniEndTime(), c.end) << c.code;
    }
    e->setTarnAniSpd(2);
    e->setTarnAniTime(0.3f, 0.6f);
    // The argument numbers count the object itself as the first, so the only value passed to
    // setTarnAniTime is reported as argument 2.
    L().checkErrors({{"e:setTarnAniSpd(1/0)", "(finite number or -inf expected, got inf)"},
                     {"e:setTarnAniSpd(0/0)", "(finite number or -inf expected, got nan)"},
                     {"e:setTarnAniState(0, 'attack', true, 1/0)",
                      "bad argument #5 to 'setTarnAniState' (finite number or -inf expected, got inf)"},
                     {"e:setTarnAniTime(1/0)", "bad argument #2 to 'setTarnAniTime' (finite number or -inf expected, got inf)"},
                     {"e:setTarnAniTime(0, 0/0)",
                      "bad argument #3 to 'setTarnAniTime' (finite number or -inf expected, got nan)"}});
    // The refused calls raise before they store anything, so scale and window end are as set
    // above.
    EXPECT_FLOAT_EQ(e->tarnAniTimeScale(), 2);
    EXPECT_FLOAT_EQ(e->tarnAniEndTime(), 0.6f);
    e->dispose();
}

// Any display object stops through the tween engine from a script, widgets included.
TEST_F(UIEffectTest, ScriptsStopTheTweensOfAWidget) {
    // The tween engine is stepped by hand after each frame. The small margin in the loop keeps
    // rounding from adding a step, so 0.2 s is 4 steps of 0.05.
    auto tweenRun = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            frame(0.05);
            TweenUtil::onEnterFrame(0);
        }
    };
    // Three tweens move to x = 50 in one second and share one callback. The third is never stopped
    // and shows that the engine keeps running for the others.
    L().run(R"(
        done = 0
        owner = {}
        function owner.f(t) done = done + 1 end
        tw = TweenUtil.getInstance()
        img = TextureImage.new(root)
        other = TextureImage.new(root)
        ctrl = TextureImage.new(root)
        for _, w in ipairs({img, other, ctrl}) do
            tw:addTweenTargetPos(w.mainContent, 1, 0, 50, 0, 0, owner, owner.f)
        end
    )");
    tweenRun(0.2);
    // The positions are stored at the moment of stopping, about 0.2 s into the move, to compare
    // with later.
    L().run("tw:stop(img) tw:stop(other, true) movedImg = img.posX movedOther = other.posX");
    tweenRun(1.5);
    // The control alone reaches 50 and calls back. A stopped tween stays where it was and does not
    // call its callback, with or without the extra true.
    L().check({{"done", "1"}, {"ctrl.posX", "50.0"}, {"movedImg > 0 and movedImg < 50", "true"},
               {"img.posX == movedImg", "true"}, {"other.posX == movedOther", "true"}});
    // A display object that is not a widget, and one disposed: the same, and nothing raises.
    L().run(R"(
        d = DisplayObject.new(root)
        tw:addTweenTargetPos(d.mainContent, 1, 0, 5, 0, 0, owner, owner.f)
    )");
    tweenRun(0.1);
    L().run(R"(
        tw:stop(d)
        movedD = d.posX
        img:dispose()
        tw:stop(img)
        tw:stop(img, false)
    )");
    tweenRun(1.5);
    // The count is still 1, so the stopped tween of the plain display object did not call back
    // either.
    L().check({{"done", "1"}, {"d.posX == movedD", "true"}, {"movedD > 0", "true"}});
}

}  // namespace
