// Buildings: the structure row's built and unbuilt columns, the lightmap, animation and model
// bundles loaded one after the other, day and night lightmaps, selection, hung effects,
// fireworks and the light effect switch, through the registry and from Lua.
#include "actors/ConstructionPlayer.h"
#include "actors/PlayerEffect.h"
#include "actors/StructureData.h"
#include "actors2/FighterFixture.h"
#include "core/FrameTimerManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/ImageEncoding.h"
#include "engine/LightmapSettings.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "scene/lighting/LightingMapManager.h"
#include "script/views/StructureConfigData.h"

namespace {

class BuildingTest : public FighterFixture {
protected:
    // Registers the tables and bundles before the scene opens. Row 501 fills nearly all columns,
    // 502 has only a night lightmap, 503 has a path that climbs out of the folder and a missing
    // animation bundle, and 504 names a lightmap bundle without a description.
    void SetUp() override {
        FighterFixture::SetUp();
        // The idle list is static and outlives a test. It is emptied here and again in TearDown,
        // so no effect from one test is reused in the next.
        PlayerEffect::idleList().clear();
        // Entries in package.preload let Lua's require find these modules without any file. The
        // fireworks counter stands in for the interface script, so a test can count the calls made
        // to it.
        lua(R"lua(
          package.preload["structure"] = function() return {
            [501] = { jid = "house", default_jid = "ruin", scale = 2, daytimeLightMapSrc = "lmDay",
                      nightLightMapSrc = "lmNight", default_nightLightMapSrc = "lmNight",
                      aniSrcPath = "houseAni", aniModelName = "houseStates",
                      hangerPosOffset = { 1, 2, 3 }, defaultHangerPosOffset = { 4, 5, 6 }, play_effect = 1 },
            [502] = { jid = "house", nightLightMapSrc = "lmNight", scale = 1 },
            [503] = { jid = "house", daytimeLightMapSrc = "../../etc/lm", aniSrcPath = "missingAni", scale = 1 },
            [504] = { jid = "house", nightLightMapSrc = "lmEmpty", scale = 1 },
          } end
          package.preload["tb_playerHanger"] = function() return {
            target_1 = { floder = "/effects/rings", fileName = "ring", modelName = "Ring" },
            glow = { floder = "/effects/rings", fileName = "glow", modelName = "Glow" },
            spark = { floder = "/effects/sparks", fileName = "spark", modelName = "Spark", leftTime = 60 },
          } end
          fireworks = 0
          function playerFireworkUIEffect() fireworks = fireworks + 1 end
        )lua");
        // Both models share this shape: "body" is the renderer the lightmap descriptions refer to,
        // and "deco/effect" is the object that the light effect switch turns on and off.
        const auto prefab = [](const std::string& name) {
            return R"({"name":")" + name + R"(","kind":"Prefab","properties":{"children":[
              {"name":"body","renderer":{"kind":"skinned","materials":["stone"]}},
              {"name":"deco","children":[{"name":"effect"}]}]}})";
        };
        putBundle("/model/structure/house.ab", "house", prefab("house"));
        putBundle("/model/structure/ruin.ab", "ruin", prefab("ruin"));
        // Each lightmap bundle lights the model's "body" with one colour texture of its own.
        std::vector<uint8_t> rgba(16, 200);
        // The 16 bytes make up 2 x 2 pixels of four channels each.
        const auto png = engine::ImageEncoding::encodeToPNG(rgba.data(), 2, 2);
        // The two bundles differ in their texture name, so slotNames() tells which of them is
        // applied. Both descriptions use lightmap index 0 for "body".
        for (const std::string lm : {"lmDay", "lmNight"}) {
            const std::string tex = lm == "lmDay" ? "body_daytime" : "body_night";
            const std::string desc = R"({"RenderSettings":{},"LightProbes":[],"LightMaps":{"body":{)"
                                     R"("lightmapIndex":0,"lightmapColorName":")" + tex + R"("}}})";
            putBundle("/model/structure/" + lm + ".ab", lm,
                      R"({"name":"desc","kind":"TextAsset","file":"desc.json"},)"
                      R"({"name":")" + tex + R"(","kind":"Texture2D","file":"c.png"})",
                      {{"desc.json", std::vector<uint8_t>(desc.begin(), desc.end())}, {"c.png", png}});
        }
        // Holds a material but no text asset, so the bundle itself loads and only the description
        // is absent.
        putBundle("/model/structure/lmEmpty.ab", "lmEmpty", R"({"name":"other","kind":"Material"})");
        putBundle("/model/structure/houseAni.ab", "houseAni",
                  R"({"name":"houseStates","kind":"AnimatorController","properties":{"states":["idle","attack"]}})");
        openLoaded(1001);
        // The manager is a singleton, so the index is set back to night, which is 2, for each
        // test. Tests that need daylight set it to 1 themselves.
        LightingMapManager::getInstance()->lightMapIdx = 2;
    }
    void TearDown() override {
        PlayerEffect::idleList().clear();
        FighterFixture::TearDown();
    }
    // Fills a record and registers the building on the map. The model arrives only over later
    // ticks, so callers wait with loaded() before they touch _avatar. Ids must differ within a
    // test when several buildings are to stand side by side.
    std::shared_ptr<ConstructionPlayer> building(int64_t id, int64_t objId, int32_t built = 1, bool ui = false) {
        auto d = std::make_shared<StructureData>();
        d->roleId = id;
        d->objId = objId;
        d->buildState = built;
        d->IsUI = ui;
        return ThingUtil::instance()->addConstruction(d, false);
    }
    bool loaded(const std::shared_ptr<ConstructionPlayer>& b) {
        // State 3 is reached at the end of the whole chain of bundles, also when the lightmap or
        // animation bundle was refused or failed.
        return tickUntil([&] { return b->_loadState == 3; });
    }
    static int fireworkTimers() {
        int n = 0;
        // Ended timers are skipped because one may still be in the list after it was cancelled.
        for (const auto& t : FrameTimerManager::getInstance()->list)
            if (t->name == "playFirework" && !t->isEnd()) ++n;
        return n;
    }
    /// Colour texture names of the scene's lightmap slots.
    static std::vector<std::string> slotNames() {
        // An empty slot, or one without a colour texture, becomes "-" so that the other names keep
        // their positions.
        std::vector<std::string> out;
        for (auto& s : engine::LightmapSettings::lightmaps())
            out.push_back(s && s->lightmapColor ? s->lightmapColor->name() : "-");
        return out;
    }
    static engine::Renderer* body(const std::shared_ptr<ConstructionPlayer>& b) {
        // Needs a loaded model with a "body" child, since nothing is checked on the way. The
        // pointer is not owning and must not be kept past the model's release.
        return b->_avatar->transform().find("body")->sceneObject()->getComponent<engine::Renderer>().get();
    }
    /// The buildings the lighting manager has lit.
    static std::vector<std::shared_ptr<ConstructionPlayer>> lit() {
        return LightingMapManager::getInstance()->constructions();
    }
    using Buildings = std::vector<std::shared_ptr<ConstructionPlayer>>;
};

TEST_F(BuildingTest, TheRecordReadsTheBuiltOrTheDefaultColumns) {
    auto d = std::make_shared<StructureData>();
    // The build state is still at its default here, so the record reads the default columns. Row
    // 501 has no default daytime lightmap or animation, and these come back empty instead of
    // falling back on the built columns.
    d->objId = 501;
    EXPECT_EQ(d->srcCid(), "ruin");
    EXPECT_EQ(d->nightLightMapSrc(), "/model/structure/lmNight.ab");
    EXPECT_EQ(d->daytimeLightMapSrc(), "");
    // The type tells which lightmaps the row offers: 2 for night only, 3 for day and night, and 0
    // when there is none. Building the house therefore turns 2 into 3, because its daytime column
    // then counts.
    EXPECT_EQ(d->lightMapShowType(), 2);
    EXPECT_EQ(d->aniSrcPath(), "");
    EXPECT_EQ(d->hangerPosOffset(), (engine::Vector3{4, 5, 6}));
    EXPECT_FALSE(d->showShadow());
    d->buildState = 1;
    EXPECT_EQ(d->srcCid(), "house");
    EXPECT_EQ(d->modelSrc(), "house");
    EXPECT_EQ(d->lightMapShowType(), 3);
    EXPECT_EQ(d->aniSrcPath(), "/model/structure/houseAni.ab");
    EXPECT_EQ(d->aniModelName(), "houseStates");
    EXPECT_EQ(d->hangerPosOffset(), (engine::Vector3{1, 2, 3}));
    // The single number 2 in the row is spread over all three axes.
    EXPECT_EQ(d->scale(), (engine::Vector3{2, 2, 2}));
    EXPECT_TRUE(d->playEffect());
    auto none = std::make_shared<StructureData>();
    none->objId = 777;
    EXPECT_EQ(none->srcCid(), "777") << "a missing row names the object id";
    EXPECT_EQ(none->lightMapShowType(), 0);
}

TEST_F(BuildingTest, BothLightmapsFollowDayAndNightOutsideAnInterfaceView) {
    auto b = building(1, 501);
    ASSERT_TRUE(loaded(b));
    EXPECT_EQ(b->lightmapSrc(), "/model/structure/lmNight.ab");
    ASSERT_TRUE(b->lightmapParam);
    auto* m = LightingMapManager::getInstance();
    // The index is 2, so the night bundle is in use. Its one texture takes slot 0, and the
    // renderer, the building's lowest index and the manager's list of slot users must all agree on
    // that slot.
    EXPECT_EQ(slotNames(), std::vector<std::string>{"body_night"}) << "applied once the model stood";
    EXPECT_EQ(body(b)->lightmapIndex, 0);
    EXPECT_EQ(b->lightmapMinIdx(), 0);
    EXPECT_EQ(m->slotUsers(0), Buildings{b});
    EXPECT_EQ(lit(), Buildings{b});
    auto animator = b->_avatar->getComponent<engine::Animator>();
    ASSERT_TRUE(animator && animator->runtimeAnimatorController);
    EXPECT_EQ(animator->runtimeAnimatorController->name(), "houseStates");
    EXPECT_EQ(b->_avatar->transform().localScale(), (engine::Vector3{2, 2, 2}));

    LightingMapManager::getInstance()->lightMapIdx = 1;
    // True means that a load was started. The old lightmap is let go at once and not when the new
    // one arrives, so in between the slots are empty, the lowest index is -1 and the manager does
    // not list the building.
    EXPECT_TRUE(b->updateLightMap(true)) << "a different url loads";
    EXPECT_TRUE(slotNames().empty()) << "the old bundle's slot is freed";
    EXPECT_TRUE(m->registeredSlots().empty());
    EXPECT_TRUE(lit().empty()) << "the building left the manager";
    EXPECT_EQ(b->lightmapMinIdx(), -1);
    // The parameter is filled again once the daytime bundle has arrived, which makes it the sign
    // to wait for.
    ASSERT_TRUE(tickUntil([&] { return b->lightmapParam != nullptr; }));
    EXPECT_EQ(b->lightmapSrc(), "/model/structure/lmDay.ab");
    EXPECT_EQ(slotNames(), std::vector<std::string>{"body_daytime"});
    EXPECT_EQ(m->slotUsers(0), Buildings{b});
    // The renderer's index and the scene's slots are wiped by hand. Otherwise the state would look
    // right even if the second call did nothing.
    body(b)->lightmapIndex = -1;
    engine::LightmapSettings::setLightmaps({});
    EXPECT_FALSE(b->updateLightMap(true)) << "the same url re-applies the held one";
    EXPECT_EQ(slotNames(), std::vector<std::string>{"body_daytime"});
    EXPECT_EQ(body(b)->lightmapIndex, 0);
    // The building was already listed before the lightmap was applied again, so this also guards
    // against a second entry.
    EXPECT_EQ(lit(), Buildings{b}) << "listed once";

    auto ui = building(2, 501, 1, true);
    ASSERT_TRUE(loaded(ui));
    // The index moves to night only after the interface building has loaded by day, so the check
    // covers the change of light as well as the first choice.
    LightingMapManager::getInstance()->lightMapIdx = 2;
    ui->updateLightMap(true);
    EXPECT_EQ(ui->lightmapSrc(), "/model/structure/lmDay.ab") << "an interface view stays in daylight";
    EXPECT_EQ(ui->getCurLightmapIdx(), 1);
}

TEST_F(BuildingTest, ANightOnlyRowUsesItsLightmapByDayAndNight) {
    // The ids become 11 and 12, so the second pass gets a building of its own. Even with the scene
    // at daylight the current index stays 2, since the row has nothing but a night lightmap.
    for (int idx : {1, 2}) {
        LightingMapManager::getInstance()->lightMapIdx = idx;
        auto b = building(10 + idx, 502);
        ASSERT_TRUE(loaded(b));
        EXPECT_EQ(b->lightmapSrc(), "/model/structure/lmNight.ab");
        EXPECT_EQ(b->getCurLightmapIdx(), 2);
    }
}

TEST_F(BuildingTest, RefusedFailedOrEmptyBundlesStillLeaveTheModelLoaded) {
    auto refused = building(1, 503);  // "../" lightmap path, a missing animation bundle
    ASSERT_TRUE(loaded(refused));
    EXPECT_FALSE(refused->lightmapParam);
    auto animator = refused->_avatar->getComponent<engine::Animator>();
    // The model may have no animator at all or one without a controller. Either way, nothing from
    // the missing animation bundle may have been put on it.
    EXPECT_TRUE(!animator || !animator->runtimeAnimatorController) << "the model keeps its own controller";
    auto empty = building(2, 504);  // a lightmap bundle without a description
    ASSERT_TRUE(loaded(empty));
    EXPECT_FALSE(empty->lightmapParam);
    // An index of -1 means the renderer uses no lightmap.
    EXPECT_EQ(body(empty)->lightmapIndex, -1);
    EXPECT_TRUE(slotNames().empty()) << "nothing applied";
    EXPECT_TRUE(lit().empty());
}

TEST_F(BuildingTest, BuildingItSwitchesToTheBuiltModelOnTheNextCheck) {
    auto b = building(1, 501, 0);
    ASSERT_TRUE(loaded(b));
    EXPECT_EQ(b->getBodyUrl(), "/model/structure/ruin.ab");
    // Changing the record alone does not touch the model. initData() with the same record makes
    // the building compare its body url, which has gone from ruin.ab to house.ab.
    b->sData()->buildState = 1;
    b->initData(b->data());
    // Checked before any tick, so the old body must be released within initData() itself. The new
    // one follows through the ordinary load.
    EXPECT_FALSE(b->_bodyUrl) << "a new body url releases everything";
    ASSERT_TRUE(loaded(b));
    EXPECT_EQ(b->_bodyUrl, "/model/structure/house.ab");
}

TEST_F(BuildingTest, SelectingTwiceHangsOneRingAndScalesUp) {
    auto b = building(1, 501);
    b->data()->setKind(7);
    ASSERT_TRUE(loaded(b));
    expose(b, "b");
    // The second assignment must change nothing: a repeated selection would show as a second ring
    // or as a scale beyond 2.05.
    lua("b.selected = true b.selected = true sel = b.selected");
    EXPECT_TRUE(luaValue<bool>("sel"));
    EXPECT_EQ(b->hangerEffList.list.size(), 1u);
    EXPECT_TRUE(b->hangerEffList.has(PlayerEffect::SELECTED_EFFECT, "target_1"));
    EXPECT_EQ(b->_avatar->transform().localScale(), (engine::Vector3{2.05f, 2.05f, 2.05f}));
    lua("b.selected = false");
    EXPECT_TRUE(b->hangerEffList.list.empty());
    // The scale must return exactly to the row's 2, so that repeated selecting does not make the
    // building creep in size.
    EXPECT_EQ(b->_avatar->transform().localScale(), (engine::Vector3{2, 2, 2}));
}

TEST_F(BuildingTest, RemovingLastingEffectsLeavesTimedOnesToExpire) {
    auto b = building(1, 501);
    ASSERT_TRUE(loaded(b));
    expose(b, "b");
    // "glow" has no leftTime and lasts, while "spark" has one. An empty name addresses the effects
    // of type 4 together, and the removal then takes only the lasting one. The hide call that
    // follows reaches the remaining "spark", which is why entry 0 is the inactive one below.
    lua(R"(
      b:addHangerEffect(4, "glow")
      b:addHangerEffect(4, "spark")
      b:removeEffect(4, "")
      left = b:hasHangerEffect(4, "spark") and not b:hasHangerEffect(4, "glow")
      b:showHideEffect(4, "", false)
    )");
    EXPECT_TRUE(luaValue<bool>("left"));
    EXPECT_FALSE(b->hangerEffList.list[0]->_isActive);
    // An advance of 2.1 is enough for the spark's leftTime of 60 to run out. It expires although
    // it is hidden at that moment.
    clock.advance(2.1);
    tick();
    EXPECT_TRUE(b->hangerEffList.list.empty()) << "the timed effect expired in the tick";
}

TEST_F(BuildingTest, FireworksKeepOneTimerAndCallTheScripts) {
    auto b = building(1, 501);
    expose(b, "b");
    // The second call must not add a timer, or one cancel could leave another running.
    lua("b:playFirework() b:playFirework()");
    EXPECT_EQ(fireworkTimers(), 1);
    // Calls the timer's work directly instead of waiting for it, so the counter must stand at
    // exactly one.
    lua("b:doFirework(0)");
    EXPECT_EQ(luaValue<int>("fireworks"), 1);
    lua("b:cancelFirework()");
    EXPECT_EQ(fireworkTimers(), 0);
}

TEST_F(BuildingTest, TheLightEffectSwitchActsOnlyWithLightmapSlots) {
    auto b = building(1, 502);
    ASSERT_TRUE(loaded(b));
    auto* fx = b->_avatar->transform().find("deco/effect")->sceneObject();
    // The lowest index is set by hand, so the switch can be tried with and without slots on the
    // same model. With 0 the effect object follows the flag, with -1 the object stays as it was.
    b->setLightmapMinIdx(0);
    b->switchLightAndEff(false);
    EXPECT_FALSE(fx->activeSelf());
    b->switchLightAndEff(true);
    EXPECT_TRUE(fx->activeSelf());
    b->setLightmapMinIdx(-1);
    b->switchLightAndEff(false);
    EXPECT_TRUE(fx->activeSelf()) << "only the flag is stored";
    EXPECT_FALSE(b->bShowLightAndEff());
}

TEST_F(BuildingTest, ScriptsMakeBuildingsAndReachTheirOwnMembers) {
    // The script fills a record, registers the building and reads it back through the registry.
    // The metatable names show that Lua gets the concrete types and with them their own members.
    // The calls at the end run before any tick has brought the model, so they must cope without
    // one.
    lua(R"(
      local d = StructureData()
      d.roleId, d.objId, d.buildState, d.hangerEffId = 61, 501, 1, "glow"
      d.clothesId = 4
      local b = ThingUtil.instance:addConstruction(d, true)
      kind = getmetatable(ThingUtil.instance:getThingById(1001, 0, 61)).__name
      sKind = getmetatable(b.sData).__name
      showType, canSel, lightEff = b.sData.lightMapShowType, b.canBeSelected, b.bShowLightAndEff
      clothes = b.sData.clothesId
      b:setShadowState(false)
      started = b:updateLightMap(false)
      b:initBody()
      b:frameScript(0.01)
    )");
    EXPECT_EQ(luaValue<std::string>("kind .. '/' .. sKind"), "ConstructionPlayer/StructureData");
    EXPECT_EQ(luaValue<int>("showType"), 3);
    EXPECT_TRUE(luaValue<bool>("canSel and lightEff"));
    EXPECT_EQ(luaValue<int>("clothes"), 4);
    auto b = std::dynamic_pointer_cast<ConstructionPlayer>(ThingUtil::instance()->getThingById(1001, 0, 61));
    ASSERT_TRUE(loaded(b));
    // The effect id was set on the record before the model existed, so the building has to hang it
    // by itself once the load is through.
    EXPECT_TRUE(b->hangerEffList.has(PlayerEffect::CONSTRUCTION_EFFECT, "glow")) << "its own effect after the model";
    expose(b, "b");
    twinCalls();
    b->showClickInfo("door");
    EXPECT_NE(twinCalls().find("showClickInfo(door)"), std::string::npos);
    // Disposal from Lua must also drop the hung effects. The local b keeps the object alive, so
    // its state can still be read.
    lua("b:dispose()");
    EXPECT_TRUE(b->isDisposed());
    EXPECT_TRUE(b->hangerEffList.list.empty());
}

}  // namespace
