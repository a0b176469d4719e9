// Stand-alone effect models on a shown scene with the loopback CDN: loading with its result
// codes, placement kept across loads, parents, speed and particle caps, the overlay camera,
// the script callbacks and the animation relay, release, and every member from Lua.
#include "actors/ActorFixture.h"
#include "actors/AnimationListener.h"
#include "battle/EffectItem.h"
#include "core/ContainerUtil.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneController.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Animation.h"
#include "engine/ParticleSystem.h"
#include "platform/DeviceQuality.h"
#include "script/LuaUtil.h"

namespace {

// Each test drives one EffectItem that is created inside Lua and shared with C++ as `item`, so
// script calls on `fx` and native calls act on the same object. Loads may finish on later ticks: a
// test calls setUrl, waits in loaded() until the Lua callback has appended a code to `results`,
// then reads that code and the item's state. `results` must be emptied before waiting for a
// further load, or loaded() returns at once on the old entry. Animation callbacks go to a separate
// list, `events`, read back as one comma-joined string.
class EffectItemTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // onLoaded checks that the owner table comes back as the first argument. lastResult()
        // gives 99 while the list is empty, so a missing result still reads as a number instead of
        // nil.
        lua(R"(
          results, events = {}, {}
          owner = {}
          function onLoaded(t, code) assert(t == owner); results[#results + 1] = code end
          function onAttack(t) events[#events + 1] = "attack" end
          function onExit(t) events[#events + 1] = "exit" end
          function lastResult() return results[#results] or 99 end
          function resultCount() return #results end
          function eventText() return table.concat(events, ",") end
        )");
        // luaValue takes an expression, so the statements are wrapped in a function called on the
        // spot. The global `fx` keeps a script reference to the item for tests that call it from
        // Lua.
        item = luaValue<std::shared_ptr<EffectItem>>(
            "(function() fx = EffectItem(); fx:setLuaCallBack(owner, onLoaded, onAttack, onExit); return fx end)()");
        ASSERT_TRUE(item);
        // FxB has one child and FxA has none, so a child count tells which of the two models has
        // arrived.
        putBundle("/effect/fx.ab", "fx", R"({"name":"FxA","kind":"Prefab","properties":{"animator":{}}},
          {"name":"FxB","kind":"Prefab","properties":{"children":[{"name":"spark"}]}})");
        // The holder sits at x = 10, so a local position under it differs from the world position
        // and a mix-up of the two shows.
        holder = engine::SceneObject::create("holder");
        holder->transform().setPosition({10, 0, 0});
    }
    // Both references to the item, the C++ pointer and the Lua global, are dropped before the base
    // fixture is torn down.
    void TearDown() override {
        item.reset();
        lua("fx = nil");
        ActorFixture::TearDown();
    }
    // Any code counts, failure as well as success, so callers still have to check lastResult().
    bool loaded() {
        return tickUntil([&] { return luaValue<int>("resultCount()") > 0; });
    }

    std::shared_ptr<EffectItem> item;
    std::shared_ptr<engine::SceneObject> holder;
};

TEST_F(EffectItemTest, AModelArrivesUnderItsParentWithThePlacementSetBefore) {
    // Parent and placement are set while there is no model, so the item has to store them and
    // apply them when the model arrives.
    item->setParent(holder);
    item->setLocation(1, 2, 3);
    item->setRot(0, 90, 0);
    item->setScale(2, 2, 2);
    item->setUrl("/model/hero1.ab", "Hero1");
    EXPECT_EQ(item->filePath(), "/model/hero1.ab");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(luaValue<int>("lastResult()"), EffectItem::kLoaded);
    auto avatar = item->avatar();
    ASSERT_TRUE(engine::alive(avatar));
    EXPECT_EQ(avatar->parent(), holder.get());
    EXPECT_EQ(avatar->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(avatar->transform().localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_NEAR(avatar->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(item->isEmpty());
    // The same url and model do nothing; a new parent takes the model with the placement.
    item->setUrl("/model/hero1.ab", "Hero1");
    // The same object as before shows that the repeated call did not load the model again.
    EXPECT_EQ(item->avatar(), avatar);
    auto other = engine::SceneObject::create("other");
    item->setParent(other);
    EXPECT_EQ(avatar->parent(), other.get());
    EXPECT_EQ(avatar->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    item->setParent(nullptr);
    // With a null parent the model is detached, not released: it is still there to be asked for
    // its parent.
    EXPECT_EQ(avatar->parent(), nullptr);
    // An empty url clears the item and reports nothing; the placement stays for the next load.
    item->setUrl("", "Hero1");
    EXPECT_TRUE(item->isEmpty());
    // The count is still 1 from the first load, so neither the repeated url nor the empty one
    // called back.
    EXPECT_EQ(luaValue<int>("resultCount()"), 1);
    EXPECT_EQ(item->position(), (engine::Vector3{1, 2, 3}));
}

TEST_F(EffectItemTest, ANewModelReplacesTheOldOneBeforeItArrives) {
    item->setParent(holder);
    item->setLocation(0, 3, 0);
    item->setUrl("/effect/fx.ab", "FxA");
    ASSERT_TRUE(loaded());
    // Holding the old model here keeps the object alive, so the later comparison with the new
    // model cannot be fooled by a reused address.
    auto a = item->avatar();
    ASSERT_TRUE(a);
    // The bundle is held now: the second model may arrive inside the call.
    lua("results = {}");
    item->setUrl("/effect/fx.ab", "FxB");
    // Checked straight after setUrl with no tick between, so the old model must leave the holder
    // within the call, whether or not the new one is already there.
    EXPECT_NE(a->parent(), holder.get()) << "model A was given back";
    ASSERT_TRUE(loaded());
    EXPECT_EQ(luaValue<int>("lastResult()"), EffectItem::kLoaded);
    ASSERT_TRUE(item->avatar());
    EXPECT_NE(item->avatar(), a);
    EXPECT_EQ(item->avatar()->children().size(), 1u);
    // The placement was set once, before model A, and has to be applied again to B.
    EXPECT_EQ(item->avatar()->transform().localPosition(), (engine::Vector3{0, 3, 0}));
    size_t under = 0;
    // Destroyed or inactive children are skipped, because only a model still showing beside B
    // would be wrong.
    for (auto& c : holder->children()) under += engine::alive(c) && c->activeSelf() ? 1 : 0;
    EXPECT_EQ(under, 1u) << "B is shown alone";
}

TEST_F(EffectItemTest, LoadFailuresReportTheirCodeAndLeaveTheItemEmpty) {
    // The first and third rows fail at the bundle. The second names a bundle that does load but a
    // model it does not hold, which gives the other code.
    struct Case {
        const char* url;
        const char* model;
        int code;
    } cases[] = {
        {"/model/missing.ab", "Hero1", EffectItem::kBundleFailed},
        {"/model/hero1.ab", "NoSuchModel", EffectItem::kNoAsset},
        {"../../outside.ab", "Hero1", EffectItem::kBundleFailed},
    };
    // One item runs through all the rows, so each failure must also leave it fit for the next
    // load.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + std::string(" ") + c.model);
        lua("results = {}");
        item->setUrl(c.url, c.model);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(luaValue<int>("lastResult()"), c.code);
        EXPECT_TRUE(item->isEmpty());
    }
    // Still usable afterwards.
    lua("results = {}");
    item->setUrl("/model/hero1.ab", "Hero1");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(luaValue<int>("lastResult()"), EffectItem::kLoaded);
}

TEST_F(EffectItemTest, SpeedReachesAnimatorsAndParticlesAndOnlyLowersTheirCaps) {
    item->setUrl("/model/hero1.ab", "Hero1");
    ASSERT_TRUE(loaded());
    auto avatar = item->avatar();
    auto bip = avatar->children().back();
    // The object is switched off so that the checks on `big` and `legacy` prove the search also
    // covers inactive children.
    bip->setActive(false);
    auto big = bip->addComponent<engine::ParticleSystem>();
    big->maxParticles = 1000;
    auto small = avatar->addComponent<engine::ParticleSystem>();
    small->maxParticles = 5;
    auto legacy = bip->addComponent<engine::Animation>();
    legacy->clips = {"idle", "hit"};
    // The cap has to be set before setPlaySpeed. It acts as a minimum: 1000 against 10 becomes 10,
    // while 5 against 10 stays 5.
    DeviceQuality::instance()->setParticlesMaxNum(10);
    item->setPlaySpeed(2, 1.5f);
    EXPECT_FLOAT_EQ(legacy->speed("idle"), 2) << "every state of every legacy animation";
    EXPECT_FLOAT_EQ(legacy->speed("hit"), 2);
    EXPECT_FLOAT_EQ(item->spdRate(), 1.5f);
    auto animator = avatar->getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_FLOAT_EQ(animator->speed, 2);
    EXPECT_FLOAT_EQ(big->simulationSpeed, 2) << "inactive ones too";
    EXPECT_FLOAT_EQ(small->simulationSpeed, 2);
    EXPECT_EQ(big->maxParticles, 10);
    EXPECT_EQ(small->maxParticles, 5);
    // The components are still read through the local pointers after the model is given back:
    // their speeds must return to 1, or the next user of the model would start at double speed.
    item->clearRes();
    EXPECT_FLOAT_EQ(animator->speed, 1);
    EXPECT_FLOAT_EQ(big->simulationSpeed, 1);
    EXPECT_FLOAT_EQ(legacy->speed("hit"), 1);
    EXPECT_FLOAT_EQ(item->speed(), 2) << "the stored speed survives for the next model";
}

TEST_F(EffectItemTest, TheModelCameraJoinsTheStackAsAnOverlay) {
    item->setUrl("/model/hero1.ab", "Hero1");
    ASSERT_TRUE(loaded());
    // The camera is added after the load, so setHasCamera has to look for it in the model at the
    // time of the call.
    auto cam = item->avatar()->children().front()->addComponent<engine::Camera>();
    item->setHasCamera(true);
    ASSERT_EQ(item->camera(), cam);
    auto data = cam->sceneObject()->getComponent<engine::CameraRenderData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->renderType, engine::CameraRenderType::Overlay);
    EXPECT_FALSE(data->renderShadows);
    item->setHasCamera(false);
    EXPECT_FALSE(item->camera());
}

TEST_F(EffectItemTest, CallbacksReplaceDisposeAndHearTheAnimationRelay) {
    item->setUrl("/model/hero1.ab", "Hero1");
    ASSERT_TRUE(loaded());
    auto relay = item->avatar()->getComponent<AnimationListener>();
    ASSERT_TRUE(relay);
    // Four relay calls yield three events, one attack and two exits, so one of the last three
    // calls reaches no script function.
    for (const char* e : {"OnAttack", "OnIntoAnimation", "OnExitAnimation", "OnAcitonEnd"}) relay->callMethod(e);
    EXPECT_EQ(luaValue<std::string>("eventText()"), "attack,exit,exit");
    // Each call replaces the whole set of callbacks: functions left out are cleared, not kept from
    // the call before. Passing onAttack again below brings back attack alone.
    lua("fx:setLuaCallBack(owner, onLoaded)");
    relay->callMethod("OnAttack");
    relay->callMethod("OnExitAnimation");
    EXPECT_EQ(luaValue<std::string>("eventText()"), "attack,exit,exit") << "attack and exit functions dropped";
    lua("fx:setLuaCallBack(owner, onLoaded, onAttack)");
    relay->callMethod("OnAttack");
    EXPECT_EQ(luaValue<std::string>("eventText()"), "attack,exit,exit,attack");
    item->clean();
    EXPECT_TRUE(item->isEmpty());
    EXPECT_FALSE(item->parent());
    EXPECT_FLOAT_EQ(item->speed(), 1);
}

TEST_F(EffectItemTest, ParentsComeFromActorsScenesAndTheThingRoot) {
    openLoaded(1001);
    auto thing = ContainerUtil::getContainer("Thing", true);
    ASSERT_TRUE(thing);
    item->setThingParent();
    EXPECT_EQ(item->parent(), thing);
    EXPECT_TRUE(item->setSceneParent(1001, 0));
    EXPECT_EQ(item->parent(), Scene3DManager::instance()->getSceneController(1001, 0)->root());
    auto p = actor(5, 1001);
    ThingUtil::instance()->add(1001, 0, p);
    // The paths below are looked up under actor 5, so the test waits for its load state before
    // trying them.
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    struct Case {
        const char* path;
        bool isAvatar;
        // The flag decides where the path starts: "Bip/head" is found with it set, while "Bip" is
        // not found with it clear. An empty path gives the object named "5".
        const char* parent;  // name of the parent found, or null when the setter fails
    } cases[] = {{"Bip/head", true, "head"}, {"", true, "5"}, {"Bip", false, nullptr}, {"Nope", true, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Going back to the Thing container before each row lets a failed setter show as an
        // unchanged parent, not as a leftover from the previous row.
        item->setParent(thing);
        EXPECT_EQ(item->setThingHangPath(1001, 0, 5, c.path, c.isAvatar), c.parent != nullptr);
        EXPECT_EQ(item->parent()->name(), c.parent ? c.parent : "Thing");
    }
    // Without a path the item hangs on the actor's own root.
    EXPECT_TRUE(item->setThingHangPath(1001, 0, 5));
    EXPECT_EQ(item->parent(), p->_root);
    item->setParent(thing);
    // Scene 4242 was never opened and no actor 99 was added, so these lookups fail and return
    // false without raising an error.
    EXPECT_FALSE(item->setSceneParent(4242, 0));
    EXPECT_FALSE(item->setThingHangPath(1001, 0, 99));
    EXPECT_FALSE(item->setThingHangPath(1001, 0, 99, "Bip/head"));
    EXPECT_EQ(item->parent(), thing) << "a failed setter leaves the parent";
    holder->transform().setPosition({10, 0, 0});
    item->setParent(holder);
    // The world point (12, 1, 0) less the holder's (10, 0, 0) gives (2, 1, 0). The result is left
    // in a slot shared through LuaUtil, so it must be read before the next call overwrites it.
    item->calInverseTransformPoint(12, 1, 0);
    EXPECT_EQ(LuaUtil::temporaryVecVal(), (engine::Vector3{2, 1, 0}));
    item->setParent(nullptr);
    // With no parent the answer is zero, not the world point passed in, and it replaces the
    // earlier result.
    item->calInverseTransformPoint(12, 1, 0);
    EXPECT_EQ(LuaUtil::temporaryVecVal(), (engine::Vector3{0, 0, 0}));
}

TEST_F(EffectItemTest, ScriptsDriveEveryMember) {
    // The script makes its own item but uses the fixture's callbacks, so loaded() sees its result.
    // `e` is local, and the global `luaItem` keeps the item reachable during the wait and for the
    // second script.
    lua(R"(
      local p = SceneObject("luaParent")
      local e = EffectItem(p)
      assert(e.parent == p and e.parentTf ~= nil and e.isEmpty)
      e:setLocation(1, 2, 3); e:setScale(2, 3, 4); e:setRot(5, 6, 7)
      assert(e.posx == 1 and e.posy == 2 and e.posz == 3 and e.scax == 2 and e.scay == 3 and e.scaz == 4)
      assert(e.rotx == 5 and e.roty == 6 and e.rotz == 7)
      e:setLookAt(0, 0, 10)
      e:calInverseTransformPoint(1, 1, 1)
      e:setPlaySpeed(1, 1)
      e.hasCamera = true
      assert(e.hasCamera)
      e.hasCamera = false
      e:setThingParent()
      assert(e:setSceneParent(4242, 0) == false)
      assert(e:setThingHangPath(1001, 0, 99) == false)
      assert(e:setThingHangPath(1001, 0, 99, "Bip/head") == false)
      assert(e:setThingHangPath(1001, 0, 99, "Bip/head", false) == false)
      e:setParent(p)
      e:setLuaCallBack(owner, onLoaded)
      e:setLuaCallBack(owner, onLoaded, onAttack)
      e:setLuaCallBack(owner, onLoaded, onAttack, onExit)
      e:setUrl("/model/hero1.ab", "Hero1")
      assert(e.filePath == "/model/hero1.ab" and e.modelName == "Hero1")
      luaItem = e
    )");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(luaValue<int>("lastResult()"), EffectItem::kLoaded);
    // Three depths of release are compared: clearRes drops the model and keeps the placement,
    // dispose also drops the parent, and clean resets position and scale too. dispose follows
    // setUrl with no tick between, so it has to cope with a load that may still be pending.
    lua(R"(
      assert(luaItem.avatar ~= nil and luaItem.avatar.name ~= nil)
      luaItem:clearRes()
      assert(luaItem.isEmpty and luaItem.posx == 1)
      luaItem:setUrl("/model/hero1.ab", "Hero1")
      luaItem:dispose()
      assert(luaItem.isEmpty and luaItem.parent == nil and luaItem.posx == 1)
      luaItem:clean()
      assert(luaItem.posx == 0 and luaItem.scax == 1)
      luaItem = nil
    )");
}

}  // namespace
