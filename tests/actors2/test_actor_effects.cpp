// Effect models hung on actors and interface models, over real fixture bundles from the
// loopback CDN: hanger effects (bones, life, the "effect" node's end), the pooled actor
// effects and their pool, extra effects shown by action, the camera effect items, and the
// fighting actor's hung effects as the scripts drive them.
#include "actors/CamEffectItem.h"
#include "actors/ExternalEffect.h"
#include "actors/HangerEffect.h"
#include "actors/HangerEffectData.h"
#include "actors/AnKind.h"
#include "actors/AnimationListener.h"
#include "actors/NpcPlayer.h"
#include "actors/PlayerEffect.h"
#include "actors/ZhanQiHanger.h"
#include "actors2/FighterFixture.h"
#include "battle/EffectUitl.h"
#include "core/OutLog.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "resources/NeverChangeShader.h"

namespace {

// Fixture for effects hung on a "Rider" model. It serves the ring bundle and the rider from the
// loopback CDN and replaces the hanger and buff tables, so each test picks a case by its row id.
// The helpers wait for loads and turn the hung list into text that can be compared in one step.
class ActorEffectsTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        // The child "effect" is the node whose animation end finishes a hanger effect; "spark" is
        // a second renderer, which shows whether settings reach below the model's root.
        const std::string ring = R"({"name":"Ring","kind":"Prefab","properties":{
          "renderer":{"materials":["stone"]},"children":[{"name":"effect"},{"name":"spark","renderer":{"materials":["stone"]}}]}})";
        putBundle("/fx/ring.ab", "ring", ring);
        // The same ring is served from a second folder because rows without a `floder` are loaded
        // from "/mounts", while the others here name "/fx".
        putBundle("/mounts/ring.ab", "ring", ring);
        // The bones "base" and "saddle" are decoys: the first must lose to the owner's root, and
        // the second lies under "mount_point", which the bone search leaves out.
        putBundle("/model/rider.ab", "rider", R"({"name":"Rider","kind":"Prefab","properties":{
          "animator":{},"children":[
            {"name":"body","renderer":{"kind":"skinned","materials":["stone"]}},
            {"name":"base"},
            {"name":"mount_point","children":[{"name":"saddle"}]},
            {"name":"Bip","children":[{"name":"head","position":[0,2,0]}]}]}})");
        // The loaded entries are cleared first, because Lua's `require` returns an already loaded
        // table without looking at the new preload function. `leftTime` is in frames at 30 a
        // second, so 60 means 2 seconds. The row "Rider" is keyed by model name and lists the
        // extra effects that come with that model.
        lua(R"lua(
          package.loaded["tb_playerHanger"] = nil
          package.preload["tb_playerHanger"] = function() return {
            ring_base = { floder = "/fx", fileName = "ring", modelName = "Ring", hang = "base" },
            ring_head = { floder = "/fx", fileName = "ring", modelName = "Ring", hang = "head",
                          offset_pos = { 0, 0.5, 0 }, renderQueue = 3100 },
            ring_saddle = { floder = "/fx", fileName = "ring", modelName = "Ring", hang = "saddle" },
            ring_timed = { floder = "/fx", fileName = "ring", modelName = "Ring", leftTime = 60 },
            fx_45 = { floder = "/fx", fileName = "ring", modelName = "Ring", leftTime = 45 },
            ring_fx = { floder = "/fx", fileName = "ring", modelName = "Ring", effects = { "ext_head" } },
            ext_head = { fileName = "ring", modelName = "Ring", hang = "head", showStateByAct = { 3, 5 } },
            ext_lost = { fileName = "ring", modelName = "Ring", hang = "nowhere" },
            Rider = { effects = { "ext_head" }, shenbing_effects = { "ring_sb" } },
            ring_sb = { fileName = "ring", modelName = "Ring" },
            ring_bad = { floder = "/../secret", fileName = "ring", modelName = "Ring" },
            no_file = { modelName = "Ring" },
            target_1 = { floder = "/fx", fileName = "ring", modelName = "Ring" },
            target_2 = { floder = "/fx", fileName = "ring", modelName = "Ring" },
            structure_fans = { floder = "/fx", fileName = "ring", modelName = "Ring", hang = "head" },
            yanwutexiao = { floder = "/fx", fileName = "ring", modelName = "Ring" },
          } end
          package.loaded["tb_buff"] = nil
          package.preload["tb_buff"] = function() return {
            [401] = { hangerId = "ring_head" }, [402] = { hangerId = "ring_base", buffType = 7 },
            [403] = { hangerId = "ring_base" },
          } end
        )lua");
    }

    /// A fighter of the rider model, loaded on the shown scene.
    std::shared_ptr<AnimalPlayer> rider(int64_t id, int32_t kind = 0) { return modelFighter(id, "rider", "Rider", kind); }
    // Waits for either end, loaded or disposed, so an effect that disposes itself fails at once
    // instead of using up the whole wait.
    template <class E>
    bool loadedEff(const std::shared_ptr<E>& e) {
        return tickUntil([&] { return e->isLoaded() || e->isDispose(); }) && e->isLoaded();
    }
    // Goes through the pool: the result may be an idle effect given back earlier, now with a new
    // record, owner and avatar.
    std::shared_ptr<PlayerEffect> effect(const std::shared_ptr<AnimalPlayer>& p, const std::string& id) {
        return PlayerEffect::createPlayerEff(PlayerEffectData::createVo(id), p->_root, p->_avatar);
    }
    static std::string parentName(const std::shared_ptr<engine::SceneObject>& go) {
        return go && go->parent() ? go->parent()->name() : std::string();
    }
    // The whole list is checked again on each poll; an empty list counts as loaded.
    bool allLoaded(const std::shared_ptr<AnimalPlayer>& p) {
        return tickUntil([&] {
            for (auto& e : p->hangerEffList)
                if (!e->isLoaded()) return false;
            return true;
        });
    }
    // Gives "type:id" for each hung effect in list order, so the comparisons also pin the order in
    // which effects were added.
    std::vector<std::string> hungIds(const std::shared_ptr<AnimalPlayer>& p) {
        std::vector<std::string> ids;
        for (auto& e : p->hangerEffList)
            ids.push_back(std::to_string(e->data()->type) + ":" + e->data()->srcId().value_or(""));
        return ids;
    }
};

// ---- hanger effects on interface models

TEST_F(ActorEffectsTest, HangerEffectsHangOnTheirBoneButBaseAndMountBonesNeverServe) {
    auto p = rider(1);
    // The parent "1" is the actor's root, which bears the role id as its name.
    struct Case {
        const char* id;
        std::string parent;
    } cases[] = {
        {"ring_base", "1"},    // the owner (root), though the model has a bone "base"
        {"ring_head", "head"}, // found in the avatar
        {"ring_saddle", "1"},  // only under "mount_point": stays where loaded
    };
    for (const auto& c : cases) {
        auto e = std::make_shared<HangerEffect>(p->_root.get(), p->_avatar.get());
        auto d = std::make_shared<HangerEffectData>(std::string(c.id));
        // The layer is set on the record before `setData`, and the loaded model must end up on it.
        d->layer = 11;
        e->setData(d);
        ASSERT_TRUE(loadedEff(e)) << c.id;
        EXPECT_EQ(parentName(e->gameObject()), c.parent) << c.id;
        EXPECT_EQ(e->gameObject()->layer(), 11) << c.id;
        e->dispose();
    }
    auto e = std::make_shared<HangerEffect>(p->_root.get(), p->_avatar.get());
    e->setData(std::make_shared<HangerEffectData>(std::string("ring_head")));
    ASSERT_TRUE(loadedEff(e));
    // The row's `offset_pos` is local to the bone, so y is 0.5 and doesn't include the head's own
    // height of 2.
    EXPECT_NEAR(e->gameObject()->transform().localPosition().y, 0.5f, 1e-5);
    auto spark = e->gameObject()->findChild("spark")->getComponent<engine::Renderer>();
    EXPECT_EQ(spark->material()->renderQueue, 3100) << "every renderer below the model";
    e->dispose();
    EXPECT_FALSE(e->gameObject());
}

TEST_F(ActorEffectsTest, AHangerEffectIsDueAfterItsLifeOrWhenItsEffectNodeEnds) {
    auto p = rider(1);
    auto e = std::make_shared<HangerEffect>(p->_root.get(), p->_avatar.get());
    e->setData(std::make_shared<HangerEffectData>(std::string("fx_45")));
    // 45 frames at 30 a second make 1.5 seconds.
    EXPECT_FLOAT_EQ(e->data()->leftTime(), 1.5f) << "45 frames";
    const float born = e->generateTime();
    // The age is 1.4 here, below the life of 1.5. The next step brings it to 1.5, and reaching the
    // limit already counts as due. The life runs from `generateTime`; the test does not wait for
    // the model.
    clock.advance(1.4);
    EXPECT_FALSE(e->checkDispose());
    clock.advance(0.1);
    EXPECT_TRUE(e->checkDispose()) << engine::Time::realtimeSinceStartup() - born;
    // Restarts the life at the present time, which lets a due effect be kept without loading it
    // again.
    e->resetGenerateTime();
    EXPECT_FALSE(e->checkDispose()) << "renewed";

    auto forever = std::make_shared<HangerEffect>(p->_root.get(), p->_avatar.get());
    forever->setData(std::make_shared<HangerEffectData>(std::string("ring_base")));
    ASSERT_TRUE(loadedEff(forever));
    clock.advance(100);
    EXPECT_FALSE(forever->checkDispose()) << "no life: stays";
    // The bundle defines no listener on this node, so finding one shows that loading the effect
    // attached it.
    auto listener = forever->gameObject()->findChild("effect")->getComponent<AnimationListener>();
    ASSERT_TRUE(listener);
    // Calls the handler by name, as an animation event would. It makes an effect due even though
    // its row sets no life.
    listener->callMethod("OnExitAnimation");
    EXPECT_TRUE(forever->checkDispose()) << "its animation ended";
    // The test still holds the listener after the model is gone, so a callback left in it could
    // reach a disposed effect.
    forever->dispose();
    EXPECT_FALSE(listener->onExitCallBack) << "the listener is cleaned with the model";
    EXPECT_TRUE(std::make_shared<HangerEffect>(nullptr, nullptr)->checkDispose()) << "no record";
}

TEST_F(ActorEffectsTest, BadHangerRowsLoadNothingAndARefusedPathIsLogged) {
    auto p = rider(1);
    for (const char* id : {"ring_bad", "no_file"}) {
        auto e = std::make_shared<HangerEffect>(p->_root.get(), p->_avatar.get());
        e->setData(std::make_shared<HangerEffectData>(std::string(id)));
        // There is no event to wait for when nothing should happen, so a fixed number of ticks
        // gives a wrong load the chance to show up.
        for (int i = 0; i < 20; ++i) tick();
        EXPECT_FALSE(e->isLoaded()) << id;
        EXPECT_TRUE(e->bodyPath.empty()) << id;
    }
    // The logged path is the row's folder, a slash, the file name and ".ab". The hit count of 0
    // below shows that it was refused before any request went out.
    EXPECT_TRUE(errorLogged("refused model bundle path /../secret/ring.ab"));
    EXPECT_EQ(cdn.hits("/../secret/ring.ab"), 0);
}

// ---- pooled actor effects

TEST_F(ActorEffectsTest, ActorEffectsPlaceThemselvesAndCarryTheShaderMarker) {
    auto p = rider(1);
    auto e = effect(p, "ring_head");
    ASSERT_TRUE(loadedEff(e));
    EXPECT_EQ(parentName(e->gameObject()), "head");
    // The offset is added to the row's own: {0, 0.5, 0} plus {1, 0, 0} gives {1, 0.5, 0}.
    e->setPosOffset({1, 0, 0});
    EXPECT_EQ(e->gameObject()->transform().localPosition(), (engine::Vector3{1, 0.5f, 0}));
    // The marker has to be a component on the effect's model, because the shader swap below meets
    // the effect as just another object under the actor's root.
    ASSERT_TRUE(e->ncs());
    EXPECT_EQ(e->gameObject()->getComponent<NeverChangeShader>().get(), e->ncs());

    // A gray swap of the actor leaves the effect's own shaders alone, and the restore gives
    // the body its own shader back.
    auto gray = std::make_shared<engine::Shader>();
    auto body = p->_avatar->findChild("body")->getComponent<engine::Renderer>();
    auto bodyShader = body->material()->shader();
    auto ringShader = e->gameObject()->getComponent<engine::Renderer>()->material()->shader();
    // The dictionary remembers the shaders that were replaced. The restoring call passes a null
    // shader and needs this same dictionary to give the body its own shader back.
    EffectUitl::ShaderDic dic;
    EffectUitl::setShader(&p->_root->transform(), dic, gray, 0, nullptr, true, nullptr);
    EXPECT_EQ(body->material()->shader(), gray);
    EXPECT_EQ(e->gameObject()->getComponent<engine::Renderer>()->material()->shader(), ringShader);
    EffectUitl::setShader(&p->_root->transform(), dic, nullptr, 0, nullptr, true, nullptr);
    EXPECT_EQ(body->material()->shader(), bodyShader);

    auto ui = PlayerEffectData::createVo(std::string("ring_base"));
    // Set on the record before the effect is created from it, since the loaded model is put on the
    // UI layer. The row's "base" still means the owner's root.
    ui->isUI = true;
    auto u = PlayerEffect::createPlayerEff(ui, p->_root, p->_avatar);
    ASSERT_TRUE(loadedEff(u));
    EXPECT_EQ(u->gameObject()->layer(), 5) << "interface effects on the UI layer";
    EXPECT_EQ(parentName(u->gameObject()), "1");
    PlayerEffect::returnEff(e);
    PlayerEffect::returnEff(u);
}

TEST_F(ActorEffectsTest, ThePoolKeepsTenIdleAndReusesTheLastOneGivenBack) {
    auto p = rider(1);
    // Seven idle effects leave room for three more under the limit of ten, so of the fifteen
    // returned next, twelve are dropped. The caller's list is emptied in either case.
    for (int i = 0; i < 7; ++i) PlayerEffect::returnEff(std::make_shared<PlayerEffect>(nullptr, nullptr, nullptr));
    PlayerEffect::List list;
    for (int i = 0; i < 15; ++i) list.push_back(std::make_shared<PlayerEffect>(nullptr, nullptr, nullptr));
    auto first = list.front();
    PlayerEffect::returnEff(&list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(PlayerEffect::idleList().size(), 10u) << "3 of the 15 pooled";
    auto extra = effect(p, "ring_base");
    ASSERT_TRUE(loadedEff(extra));
    PlayerEffect::returnEff(extra);
    EXPECT_EQ(PlayerEffect::idleList().size(), 10u) << "a full pool drops it";
    // Giving an effect back releases its model and its record, so the next user starts with
    // neither.
    EXPECT_FALSE(extra->gameObject()) << "but cleans it";
    EXPECT_FALSE(extra->data());
    // Both forms accept null. The explicit types are needed to choose the overload, as a bare
    // `nullptr` would fit either.
    PlayerEffect::returnEff(PlayerEffect::Ptr());
    PlayerEffect::returnEff(static_cast<PlayerEffect::List*>(nullptr));

    // The pool hands out the back of the idle list first, so the effect given back last is the one
    // reused.
    auto last = PlayerEffect::idleList().back();
    auto reused = effect(p, "ring_head");
    EXPECT_EQ(reused, last);
    EXPECT_EQ(PlayerEffect::idleList().size(), 9u);
    ASSERT_TRUE(loadedEff(reused));
    EXPECT_EQ(parentName(reused->gameObject()), "head") << "the new owner and avatar";
    PlayerEffect::returnEff(reused);
    PlayerEffect::returnEff(reused);
    EXPECT_EQ(PlayerEffect::idleList().size(), 10u) << "given back twice, pooled once";
    (void)first;
}

TEST_F(ActorEffectsTest, AnActorEffectExpiresByItsLifeOnly) {
    auto p = rider(1);
    auto timed = effect(p, "ring_timed");
    auto forever = effect(p, "ring_base");
    // 60 frames make 2 seconds: not due at 1.9, due at 2.0. The row "ring_base" has no life, so
    // the other effect must outlast any clock step.
    EXPECT_FLOAT_EQ(timed->data()->leftTime(), 2.0f);
    clock.advance(1.9);
    EXPECT_FALSE(timed->checkDispose());
    clock.advance(0.1);
    EXPECT_TRUE(timed->checkDispose());
    clock.advance(1000);
    EXPECT_FALSE(forever->checkDispose());
    PlayerEffect::returnEff(timed);
    PlayerEffect::returnEff(forever);
}

// ---- extra effects

TEST_F(ActorEffectsTest, ExtraEffectsLoadFromMountsShowByActionAndGoWithoutAHangPoint) {
    auto p = rider(1);
    auto host = effect(p, "ring_fx");
    ASSERT_TRUE(loadedEff(host));
    // The row "ring_fx" lists one extra effect, "ext_head", which the host creates along with its
    // own model.
    ASSERT_EQ(host->effectList.size(), 1u);
    auto ext = host->effectList.front();
    EXPECT_EQ(ext->getFilePath(), "/mounts/ring.ab");
    EXPECT_EQ(ext->ptype, 90);
    EXPECT_FALSE(ext->isPermanent());

    auto item = std::make_shared<ZhanQiHanger>(std::string("ext_head"), 1);
    auto onActor = std::make_shared<ExternalEffect>(item, p->_avatar);
    // The action is told before the model exists. It must be remembered, so that the model arrives
    // hidden: the row shows it during actions 3 and 5, not 4.
    onActor->checkShowByAct(4);
    onActor->init();
    ASSERT_TRUE(loadedEff(onActor));
    EXPECT_EQ(parentName(onActor->gameObject()), "head");
    EXPECT_FALSE(onActor->gameObject()->activeSelf()) << "not shown during action 4";
    onActor->checkShowByAct(5);
    EXPECT_TRUE(onActor->gameObject()->activeSelf());

    // The avatar has no bone "nowhere". A hanger effect without a usable bone stays where it was
    // loaded, but an extra effect with a named and missing bone disposes itself.
    auto lost = std::make_shared<ExternalEffect>(std::make_shared<ZhanQiHanger>(std::string("ext_lost"), 1), p->_avatar);
    lost->init();
    ASSERT_TRUE(tickUntil([&] { return lost->isDispose(); })) << "nowhere to hang: disposed";
    EXPECT_FALSE(lost->gameObject());

    // The host owns `ext` and takes it along. `onActor` was made by the test without a host and
    // needs its own dispose below.
    PlayerEffect::returnEff(host);
    EXPECT_TRUE(ext->isDispose()) << "the host's release takes its extra effects";
    onActor->dispose();
}

TEST_F(ActorEffectsTest, TheModelsOwnExtraEffectsShowByActionAndFollowTheDivineWeapon) {
    auto p = rider(1);
    // This one comes from the row named after the model, "Rider"; nothing was added by hand.
    ASSERT_EQ(p->effectList().size(), 1u);
    auto ext = p->effectList().front();
    ASSERT_TRUE(loadedEff(ext));
    EXPECT_EQ(parentName(ext->gameObject()), "head");
    EXPECT_FALSE(ext->gameObject()->activeSelf()) << "action 0 is not listed";
    expose(p, "actor");
    // Both ways of changing the action, this one and `forceUpdate` below, have to reach the extra
    // effects: 5 is listed in the row and shows the ring, 4 is not and hides it.
    lua("actor:setAction(5, nil, -1, false, 0, nil, false)");
    EXPECT_TRUE(ext->gameObject()->activeSelf());
    lua("actor:forceUpdate(4, true, -1, 0, false, -1, 0, false)");
    EXPECT_FALSE(ext->gameObject()->activeSelf());

    // A divine weapon id other than 0 adds the effects under `shenbing_effects` of the model's
    // row, placed after the model's own.
    lua("actor.shenbingId = 3");
    ASSERT_EQ(p->effectList().size(), 2u);
    EXPECT_EQ(p->effectList().back()->modelId(), "Ring");
    auto sb = p->effectList().back();
    ASSERT_TRUE(loadedEff(sb));
    EXPECT_EQ(sb->gameObject()->parent(), p->_avatar.get()) << "no bone: on the model";
    // This adds a second entry with the id already used by `sb`. Removal by id takes one entry,
    // the latest, so the weapon's own effect survives an add and remove by other code.
    p->addExternalEff("ring_sb");
    auto later = p->effectList().back();
    p->removeExternalEff("ring_sb");
    EXPECT_TRUE(later->isDispose()) << "only the later one";
    EXPECT_FALSE(sb->isDispose());
    // Id 0 takes the weapon's effects away and leaves the model's own effect in place.
    lua("actor.shenbingId = 0");
    EXPECT_EQ(p->effectList().size(), 1u);
    EXPECT_TRUE(sb->isDispose());
    // Releasing the model must also release its extra effects, which hang on bones of that model.
    p->clearRes();
    EXPECT_TRUE(p->effectList().empty());
    EXPECT_TRUE(ext->isDispose());
}

// ---- camera effect items

TEST_F(ActorEffectsTest, CameraEffectItemsLoadUnderTheMainCameraAndAreFiledById) {
    // The items are parented to the object of this name, so the test makes one if the scene has
    // none.
    auto cam = engine::SceneObject::find("Main Camera");
    if (!cam) cam = engine::SceneObject::create("Main Camera");
    // The order matters: `loadEffect` resets the position, so the 9, 9, 9 set before it is lost.
    // The path is given without its ending, and ".ab" is appended.
    lua(R"(
      item = CamEffectItem()
      item.cid = 7
      item:setPos({x = 9, y = 9, z = 9})
      item:loadEffect("/fx/ring", "Ring")
      ThingUtil.instance:addCamEffect(item)
    )");
    auto item = luaValue<std::shared_ptr<CamEffectItem>>("item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->path(), "/fx/ring.ab");
    EXPECT_EQ(item->pos(), (engine::Vector3{0, 0, 0})) << "a position before the load is lost";
    // Set after `loadEffect` but before the model has arrived, the position is kept and applied on
    // arrival.
    lua("item:setPos({x = 1, y = 2, z = 3})");
    ASSERT_TRUE(tickUntil([&] { return item->gameObject() != nullptr; }));
    auto go = item->gameObject();
    EXPECT_EQ(go->parent(), cam.get());
    EXPECT_EQ(go->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    // The item holds one reference to the bundle. It must fall to 0 when the item is replaced
    // below, or the bundle would stay in memory.
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/fx/ring.ab"), 1);

    // The second item has the same id 7. Filing it disposes the first one, although a script
    // variable still refers to that item.
    lua(R"(
      other = CamEffectItem()
      other.cid = 7
      ThingUtil.instance:addCamEffect(other)
    )");
    EXPECT_FALSE(item->gameObject()) << "the replaced item is disposed";
    EXPECT_FLOAT_EQ(loader->getReferenceByUrl("/fx/ring.ab"), 0);
    EXPECT_EQ(ThingUtil::instance()->camEffectDic.at(7), luaValue<std::shared_ptr<CamEffectItem>>("other"));
    // Id 8 was not filed; removing it must pass without a script error.
    lua("ThingUtil.instance:removeCamEffect(7); ThingUtil.instance:removeCamEffect(8)");
    EXPECT_TRUE(ThingUtil::instance()->camEffectDic.empty());

    lua(R"(
      bad = CamEffectItem()
      bad:loadEffect("../x", "Ring")
      empty = CamEffectItem()
      empty:loadEffect("", "Ring")
    )");
    EXPECT_TRUE(errorLogged("refused effect bundle path ../x.ab"));
    EXPECT_EQ(luaValue<std::string>("empty.cid .. ''"), "0");
    // `item` was already disposed when it was replaced, and the other two loaded nothing, so this
    // checks that releasing such items again does no harm.
    lua("item:dispose(); bad:dispose(); empty:clearRes()");
}

// ---- the fighting actor's hung effects

TEST_F(ActorEffectsTest, ScriptsHangSwitchAndRemoveEffectsOnAFighter) {
    auto p = rider(1);
    expose(p, "actor");
    // Repeats are judged by life: "ring_base" has none and is hung once, while "ring_timed" runs
    // out by itself and may be hung twice. The empty id adds nothing.
    lua(R"(
      actor:addHangerEffect(3, "ring_base")
      actor:addHangerEffect(3, "ring_base")
      actor:addHangerEffect(3, "ring_timed")
      actor:addHangerEffect(3, "ring_timed")
      actor:addHangerEffect(3, "")
      actor:addHangerEffect(1, "ring_head")
    )");
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"3:ring_base", "3:ring_timed", "3:ring_timed", "1:ring_head"}))
        << "lasting ones hang once, timed ones repeat";
    // An empty id asks for any effect of type 3.
    EXPECT_TRUE(luaValue<bool>("actor:hasHangerEffect(3, '')"));
    EXPECT_TRUE(luaValue<bool>("actor:hasHangerEffect(1, 'ring_head')"));
    EXPECT_FALSE(luaValue<bool>("actor:hasHangerEffect(1, 'ring_base')"));
    ASSERT_TRUE(allLoaded(p));
    lua("actor:showHideEffect(3, 'ring_base', false)");
    EXPECT_FALSE(p->hangerEffList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(p->hangerEffList[1]->gameObject()->activeSelf());
    // The mask hides every hung effect, whatever was asked for each one.
    lua("actor:updateSceneMaskState(true)");
    for (auto& e : p->hangerEffList) EXPECT_FALSE(e->gameObject()->activeSelf());
    // The request is recorded but has no visible effect under the mask. "ring_base" was switched
    // off before, so its return once the mask is lifted comes from this call.
    lua("actor:showHideEffect(3, '', true)");
    EXPECT_FALSE(p->hangerEffList[1]->gameObject()->activeSelf()) << "the mask keeps them off";
    lua("actor:updateSceneMaskState(false)");
    EXPECT_TRUE(p->hangerEffList[0]->gameObject()->activeSelf());

    lua("actor:removeEffect(3, '')");
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"3:ring_timed", "3:ring_timed", "1:ring_head"}))
        << "an empty id takes the lasting ones only";
    lua("actor:addHangerEffect(3, 'ring_base'); actor:addHangerEffect(3, 'ring_head')");
    // A table names the ids to keep: of the lasting effects of type 3, "ring_head" stays and
    // "ring_base" goes. The timed ones stay as well, and type 1 is not touched.
    lua("actor:removeEffect(3, {'ring_head'})");
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"3:ring_timed", "3:ring_timed", "1:ring_head", "3:ring_head"}));
    // Together these calls empty type 3. Naming "ring_timed" takes both of its entries, which the
    // empty id above had left hanging.
    lua("actor:removeEffect(3, nil, {}); actor:removeEffect(3, 'ring_timed', nil)");
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"1:ring_head"}));

    lua("actor:addHangerEffect(5, 'ring_timed')");
    // 2.5 seconds is past the life of 2, but moving the clock removes nothing by itself; the
    // actor's tick sweeps the list and gives the expired effect to the pool.
    clock.advance(2.5);
    tick();
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"1:ring_head"})) << "expired effects leave by the tick";
    EXPECT_FALSE(PlayerEffect::idleList().empty());

    // The id has no row in the table. The entry is still listed, so scripts can find and remove it
    // like the others.
    lua("actor:addHangerEffect(3, 'nothing_here')");
    ASSERT_EQ(hungIds(p).back(), "3:nothing_here") << "a row without a model is listed";
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_FALSE(p->hangerEffList.back()->isLoaded()) << "and loads nothing";
}

TEST_F(ActorEffectsTest, BuffHangersFollowTheBuffs) {
    auto p = rider(1);
    expose(p, "actor");
    // The buff's row names the hanger, and the effect is hung as type 1, the type used for buffs
    // throughout this test.
    lua("actor:addOneBuff(401, 2)");
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"1:ring_head"}));
    lua("actor:removeOneBuff(401, 1)");
    EXPECT_TRUE(p->hangerEffList.empty());
    // A number is looked up as a buff and a string is taken as the hanger id itself. Buffs 402 and
    // 403 share "ring_base", but 402 has buff type 7 and hangs nothing, so the one entry comes
    // from 403, whose second call adds no duplicate.
    lua("actor:showBuffEff(402); actor:showBuffEff(403); actor:showBuffEff(403); actor:showBuffEff('ring_timed')");
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"1:ring_base", "1:ring_timed"})) << "kind 7 shows nothing";
    // The second call finds nothing to remove and must leave "ring_timed" alone.
    lua("actor:removeBuffEff('ring_base'); actor:removeBuffEff('ring_base')");
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"1:ring_timed"}));

    p->hangerEffList.clear();
    lua("actor:addHangerEffect(1, 'ring_head'); actor:addHangerEffect(1, 'ring_base')");
    // The map is the full wanted set: "ring_head" is missing from it and goes, "ring_base" stays
    // as it is, and "target_1" is added. A null map asks for none and clears them all.
    std::map<std::string, int32_t> want{{"ring_base", 1}, {"target_1", 1}};
    p->playPlayerBuffList(&want);
    EXPECT_EQ(hungIds(p), (std::vector<std::string>{"1:ring_base", "1:target_1"}));
    p->playPlayerBuffList(nullptr);
    EXPECT_TRUE(p->hangerEffList.empty());
}

TEST_F(ActorEffectsTest, SelectionMarkersSmokeAndTaskMarkers) {
    // The selection marker depends on the kind in the actor's record: an NPC gets one of type 2,
    // and kind 0 below gets none.
    auto npc = rider(1, AnKind::NPC);
    npc->setSelected(true);
    EXPECT_EQ(hungIds(npc), (std::vector<std::string>{"2:target_1"}));
    npc->setSelected(false);
    EXPECT_TRUE(npc->hangerEffList.empty());
    auto other = rider(2, 0);
    other->setSelected(true);
    EXPECT_TRUE(other->hangerEffList.empty()) << "other kinds get no marker";

    auto summoned = rider(3);
    summoned->data()->isSummoned = true;
    summoned->addHangerEffect(1, "ring_head");
    // The fighter starts with health 10, so a change of -500 kills it. Once the frame script has
    // run, the buff effect is gone and the smoke of type 5 is the one effect left.
    summoned->updateHealthChange(0, -500, 0);
    summoned->frameScript(0);
    EXPECT_EQ(hungIds(summoned), (std::vector<std::string>{"5:yanwutexiao"})) << "death pools the rest";
    // Health is restored before the revival, which then has to take the smoke away.
    rec(summoned)->setHp(50);
    summoned->relive();
    EXPECT_TRUE(summoned->hangerEffList.empty());

    // This model has its "head" bone directly below the root, where the task marker's row hangs
    // it.
    putBundle("/model/npc1.ab", "npc1", R"({"name":"Npc1","kind":"Prefab","properties":{
      "animator":{},"children":[{"name":"body","renderer":{"kind":"skinned","materials":["stone"]}},
        {"name":"head"}]}})");
    auto n = modelFighter<NpcPlayer>(9, "npc1", "Npc1");
    expose(n, "npc");
    lua("npc.taskEffect = 1");
    EXPECT_EQ(hungIds(n), (std::vector<std::string>{"6:structure_fans"}));
    ASSERT_TRUE(tickUntil([&] { return n->hangerEffList.front()->isLoaded(); }));
    EXPECT_EQ(parentName(n->hangerEffList.front()->gameObject()), "head");
    lua("npc.taskEffect = 0");
    EXPECT_TRUE(n->hangerEffList.empty());
    // The marker is set again through the C++ setter, this time to see that it leaves together
    // with the model instead of through `taskEffect`.
    n->setTaskEffect(1);
    n->clearRes();
    EXPECT_TRUE(n->hangerEffList.empty()) << "the released model takes its effects";
}

}  // namespace
