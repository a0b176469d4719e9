// Applying descriptions: lightmap slots shared by texture name, the building registry and
// its compaction when a building goes, a building's own baked lightmaps, the scene's
// lightmaps with buildings re-applied after them, probes kept across scenes, environment
// settings with the sun and the custom reflection, and the script forms.
#include "LightingFixture.h"
#include "engine/Cubemap.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "resources/ResourceInfo.h"
#include "scene/lighting/LightingMapInfoData.h"

namespace {

using engine::LightmapSettings;
using LightingApply = LightingFixture;

/// A description lighting each renderer with its colour texture (and optional extras).
std::string entries(const std::vector<std::pair<std::string, std::string>>& byRenderer) {
    // Names and values are pasted in without escaping, so each value must be a ready JSON fragment
    // such as color() returns. The comma goes before every entry but the first, and an empty list
    // gives {"LightMaps":{}}.
    std::string out = R"({"LightMaps":{)";
    for (size_t i = 0; i < byRenderer.size(); ++i)
        out += (i ? "," : "") + ("\"" + byRenderer[i].first + "\":{" + byRenderer[i].second + "}");
    return out + "}}";
}
// Gives the fields without braces, since entries() adds them. The index is only what the
// description says: the first test gives B index 1 and still expects slot 0, as the slot follows
// the texture name.
std::string color(const std::string& name, int idx = 0) {
    return R"("lightmapIndex":)" + std::to_string(idx) + R"(,"lightmapColorName":")" + name + "\"";
}

TEST_F(LightingApply, RenderersOfOneColourTextureShareASlotAndOnesWithoutColourGetNone) {
    // A and B name the same colour texture under different indices, while C and D name none, so
    // the four renderers should fill exactly one slot.
    lightmapBundle("/maps/b1.ab", {"c_daytime", "dir_daytime", "m_daytime"},
                   entries({{"A", color("c_daytime")},
                            {"B", color("c_daytime", 1)},
                            {"C", R"("lightmapDirName":"dir_daytime")"},
                            {"D", R"("lightmapMaskName":"m_daytime")"}}));
    auto lp = loadLp("/maps/b1.ab");
    ASSERT_TRUE(lp);
    auto b = building({"A", "B", "C", "D"});
    auto* m = LightingMapManager::getInstance();
    // The third argument picks the variant: 1 is day and 2 is night. Night turns c_daytime into
    // c_night before the texture is looked up.
    m->updateStructureLightSetting(b.get(), lp.get(), 1, false);
    EXPECT_EQ(slotNames(), std::vector<std::string>{"c_daytime"});
    EXPECT_EQ(rendererOf(b, "A")->lightmapIndex, 0);
    EXPECT_EQ(rendererOf(b, "B")->lightmapIndex, 0);
    EXPECT_EQ(rendererOf(b, "C")->lightmapIndex, -1) << "a directional texture alone names no slot";
    EXPECT_EQ(rendererOf(b, "D")->lightmapIndex, -1) << "a shadow mask alone makes no model entry";
    EXPECT_EQ(b->lightmapMinIdx(), 0);
    EXPECT_EQ(m->registeredSlots(), std::vector<int32_t>{0});
    ASSERT_EQ(m->constructions().size(), 1u);

    auto night = building({"A"});
    // A known start value, so the check below can tell that the call left it alone.
    night->setLightmapMinIdx(-1);
    m->updateStructureLightSetting(night.get(), lp.get(), 2, false);
    EXPECT_EQ(rendererOf(night, "A")->lightmapIndex, -1) << "night names (c_night) are not in the bundle";
    EXPECT_EQ(night->lightmapMinIdx(), -1) << "no slot: the lowest slot stays as it was";
    EXPECT_EQ(m->constructions().size(), 1u) << "no slot used: not registered";
}

// Adds a helper for tests in which several buildings share one slot list. Slots are handed out in
// the order of the lit() calls, so that order decides every index the tests expect.
class BuildingSlots : public LightingFixture {
protected:
    // Makes a bundle and a matching building in one go: textures a0 and a1 give renderers r_a0 and
    // r_a1, each lit by its own texture. The parameter is stored on the building as well as passed
    // in, because later steps re-apply the building without being handed a description.
    std::shared_ptr<ConstructionPlayer> lit(const std::string& path, const std::vector<std::string>& textures) {
        std::vector<std::pair<std::string, std::string>> e;
        std::vector<std::string> names;
        for (auto& t : textures) {
            e.push_back({"r_" + t, color(t)});
            names.push_back("r_" + t);
        }
        lightmapBundle(path, textures, entries(e));
        auto b = building(names);
        b->lightmapParam = loadLp(path);
        LightingMapManager::getInstance()->updateStructureLightSetting(b.get(), b->lightmapParam.get(), 1, false);
        return b;
    }
};

TEST_F(BuildingSlots, RemovingTheOnlyBuildingOnSlotsThreeAndFourMovesSlotFiveToThree) {
    auto a = lit("/maps/a.ab", {"a0", "a1", "a2"});
    auto b = lit("/maps/b.ab", {"b0", "b1"});
    auto c = lit("/maps/c.ab", {"c0"});
    // a holds slots 0 to 2, b holds 3 and 4, c holds 5. Removing b takes out two slots below c, so
    // c moves from 5 to 3.
    ASSERT_EQ(slotNames(), (std::vector<std::string>{"a0", "a1", "a2", "b0", "b1", "c0"}));
    EXPECT_EQ(b->lightmapMinIdx(), 3);
    EXPECT_EQ(c->lightmapMinIdx(), 5);
    auto* m = LightingMapManager::getInstance();
    // Marks on the renderers: a re-applied building overwrites its own.
    rendererOf(a, "r_a0")->lightmapIndex = 42;
    // Besides shortening the slot list, this has to renumber the registry and the lowest slot of
    // c. If one of them were missed, c would point past the end of a list that now has four
    // entries.
    m->removeConstructionPlayer(b.get());
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"a0", "a1", "a2", "c0"}));
    EXPECT_EQ(rendererOf(c, "r_c0")->lightmapIndex, 3) << "re-applied";
    EXPECT_EQ(c->lightmapMinIdx(), 3);
    EXPECT_EQ(rendererOf(a, "r_a0")->lightmapIndex, 42) << "below the freed slots: untouched";
    EXPECT_EQ(m->registeredSlots(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(m->slotUsers(3), std::vector<std::shared_ptr<ConstructionPlayer>>{c});
    EXPECT_EQ(m->constructions(), (std::vector<std::shared_ptr<ConstructionPlayer>>{a, c}));
}

TEST_F(BuildingSlots, ABuildingBeforeTheRemovedOneOnAHigherSlotIsReappliedToo) {
    auto a = lit("/maps/a.ab", {"a0"});
    auto b = lit("/maps/b.ab", {"b0"});
    // a also uses a texture of its own appended after b's
    lightmapBundle("/maps/a2.ab", {"a0", "a9"}, entries({{"r_a0", color("a0")}, {"r_a9", color("a9")}}));
    // Descriptions find renderers by object name, so the object r_a9 has to hang under the model
    // before the second description is applied.
    auto o = engine::SceneObject::create("r_a9");
    o->transform().setParent(&a->_avatar->transform(), false);
    o->addComponent<engine::MeshRenderer>();
    a->lightmapParam = loadLp("/maps/a2.ab");
    auto* m = LightingMapManager::getInstance();
    // a0 already has slot 0 and is shared, so only a9 is appended, at slot 2 behind b0. Now a has
    // slots on both sides of b.
    m->updateStructureLightSetting(a.get(), a->lightmapParam.get(), 1, false);
    ASSERT_EQ(slotNames(), (std::vector<std::string>{"a0", "b0", "a9"}));
    // Freeing slot 1 moves a9 from 2 to 1. The lowest slot of a is 0, below the freed one, so
    // looking at lowest slots alone, or at buildings registered after b, would miss it.
    m->removeConstructionPlayer(b.get());
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"a0", "a9"}));
    EXPECT_EQ(rendererOf(a, "r_a9")->lightmapIndex, 1) << "no stale index into the compacted list";
}

TEST_F(BuildingSlots, RemovingABuildingWhoseSlotsAreSharedFreesNothing) {
    auto x = lit("/maps/s.ab", {"s0"});
    auto y = building({"r_s0"});
    // Sharing the loaded parameter makes both buildings name s0, so slot 0 gets two users.
    y->lightmapParam = x->lightmapParam;
    auto* m = LightingMapManager::getInstance();
    m->updateStructureLightSetting(y.get(), y->lightmapParam.get(), 1, false);
    ASSERT_EQ(slotNames(), std::vector<std::string>{"s0"});
    // y still uses slot 0, so the slot stays. With nothing freed the building list is left as it
    // is and still counts x; only the slot's user list drops it.
    m->removeConstructionPlayer(x.get());
    EXPECT_EQ(slotNames(), std::vector<std::string>{"s0"});
    EXPECT_EQ(m->constructions().size(), 2u);
    EXPECT_EQ(m->slotUsers(0), std::vector<std::shared_ptr<ConstructionPlayer>>{y});
}

TEST_F(BuildingSlots, ADeadBuildingIsSkippedByTheRegistries) {
    auto a = lit("/maps/a.ab", {"a0"});
    auto b = lit("/maps/b.ab", {"b0"});
    // The fixture's keep list and the local pointer are the owners of a. Once both let go the
    // building is gone, which works only if the registry does not own its entries.
    keep.clear();
    a.reset();
    auto* m = LightingMapManager::getInstance();
    EXPECT_EQ(m->constructions(), std::vector<std::shared_ptr<ConstructionPlayer>>{b});
    // Spoils the index on purpose, so the value 1 below can come only from the re-application.
    rendererOf(b, "r_b0")->lightmapIndex = -1;
    m->updateSceneAllStructureLightMap();
    EXPECT_EQ(rendererOf(b, "r_b0")->lightmapIndex, 1) << "the living building re-applied";
    // Frees slot 1 alone. The slot of the dead building stays in the list, as removal deals with
    // the slots of the building passed in.
    m->removeConstructionPlayer(b.get());
    EXPECT_EQ(slotNames(), std::vector<std::string>{"a0"});
}

TEST_F(LightingApply, ABuildingsOwnBakedLightmapsAreRecordedRenamedAndReapplied) {
    // Three slots named t0, t1 and t2 stand for lightmaps already in place, as the building's
    // renderers will point at them by index.
    std::vector<std::shared_ptr<engine::LightmapData>> slots;
    for (int i = 0; i < 3; ++i) {
        auto d = std::make_shared<engine::LightmapData>();
        d->lightmapColor = std::make_shared<engine::Texture2D>(2, 2);
        d->lightmapColor->setName("t" + std::to_string(i));
        slots.push_back(d);
    }
    LightmapSettings::setLightmaps(slots);
    auto b = building({"R1", "R2", "R3", "R4"}, 77);
    // R1 and R3 share slot 2, R2 uses slot 0, and R4 points at 9, beyond the three slots. Nobody
    // uses slot 1, so t1 must keep its name.
    rendererOf(b, "R1")->lightmapIndex = 2;
    rendererOf(b, "R2")->lightmapIndex = 0;
    rendererOf(b, "R3")->lightmapIndex = 2;
    rendererOf(b, "R4")->lightmapIndex = 9;
    auto* m = LightingMapManager::getInstance();
    m->updateStructureSelfLightMapInfo(b.get());
    // Names are the object id and a running number in the order renderers first meet a slot: R1
    // meets slot 2, which becomes 77_0, then R2 meets slot 0, which becomes 77_1. R3 finds slot 2
    // already named.
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"77_1", "t1", "77_0"}));
    ASSERT_EQ(m->defaultLightMapInfo().at(77).size(), 3u) << "R4's slot does not exist";
    // Wiping the slots and the indices leaves the record made by the first call as the only source
    // for the second one, which rebuilds the list in recorded order.
    LightmapSettings::setLightmaps({});
    for (auto* n : {"R1", "R2", "R3"}) rendererOf(b, n)->lightmapIndex = -1;
    m->updateStructureSelfLightMapInfo(b.get());
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"77_0", "77_1"}));
    EXPECT_EQ(rendererOf(b, "R1")->lightmapIndex, 0);
    EXPECT_EQ(rendererOf(b, "R2")->lightmapIndex, 1);
    EXPECT_EQ(rendererOf(b, "R3")->lightmapIndex, 0);
}

// Adds a loaded scene for tests that light a whole scene rather than single buildings.
class SceneLighting : public LightingFixture {
protected:
    void SetUp() override {
        // The base goes first, since opening the scene relies on what it prepares. A failed ASSERT
        // in SetUp keeps the test body from running, so the tests use loader without checking it.
        LightingFixture::SetUp();
        loader = openLoaded(1001);
        ASSERT_TRUE(loader);
        ASSERT_TRUE(loader->bShowSceneRoot());
    }
    std::shared_ptr<SceneBaseCreater> loader;
};

TEST_F(SceneLighting, TheSceneRefillsTheSlotsThenEveryBuildingReapplies) {
    lightmapBundle("/maps/scene.ab", {"p_daytime", "p_night"},
                   R"({"RenderSettings":{"fog":"true","fogDensity":0.5,"sun":"Sun"},
                       "LightMaps":{"Props":{"lightmapIndex":0,"lightmapColorName":"p_daytime"}}})");
    // The name h0 has no _daytime in it, so the same texture serves day and night and the house
    // stays lit when the scene is applied as night.
    lightmapBundle("/maps/h.ab", {"h0"}, entries({{"r_h0", color("h0")}}));
    auto house = building({"r_h0"});
    house->lightmapParam = loadLp("/maps/h.ab");
    auto* m = LightingMapManager::getInstance();
    m->updateStructureLightSetting(house.get(), house->lightmapParam.get(), 1, false);
    ASSERT_EQ(slotNames(), std::vector<std::string>{"h0"});
    auto lp = loadLp("/maps/scene.ab");
    // Update requests are counted over the whole process, so tests compare with a count taken just
    // before the call.
    const int before = engine::DynamicGI::updateRequests();
    // Night selects p_night for Props. The scene's list replaces the old one, taking slot 0, so
    // the house has to be applied again and moves from 0 to 1.
    m->updateSceneLightSetting(loader.get(), lp.get(), 2);
    EXPECT_EQ(slotNames(), (std::vector<std::string>{"p_night", "h0"})) << "scene first, buildings appended";
    EXPECT_EQ(rendererOf(house, "r_h0")->lightmapIndex, 1) << "the house re-applied after the scene";
    EXPECT_EQ(house->lightmapMinIdx(), 1);
    // The second root object of Town01 is the one the description calls Props.
    auto props = engine::SceneManager::getSceneByName("Town01")->getRootObjects()[1];
    EXPECT_EQ(props->getComponent<engine::MeshRenderer>()->lightmapIndex, 0);
    EXPECT_TRUE(engine::RenderSettings::values().fog);
    EXPECT_FLOAT_EQ(engine::RenderSettings::values().fogDensity, 0.5f);
    EXPECT_EQ(engine::DynamicGI::updateRequests(), before + 1);
    EXPECT_FALSE(m->bWaitUpdateAllStructure());
}

TEST_F(SceneLighting, TheEnvironmentTakesTheSunTheSkyAndTheCubeMap) {
    const std::string desc = R"({"RenderSettings":{"sun":"Sun","customReflection":"cube","haloStrength":0.25}})";
    // The record gives the names of the description and the sky, and the description names the
    // cube. All three are looked up in the object map below, so its keys must match these strings.
    ResourceInfo info;
    info.lightingMapJsonPath = "desc";
    info.skyboxPath = "sky";
    auto cube = std::make_shared<engine::Cubemap>(16);
    auto sky = std::make_shared<engine::Material>();
    LightingMapManager::Objects objs{{"desc", std::make_shared<engine::TextAsset>(std::vector<uint8_t>(desc.begin(), desc.end()))},
                                     {"cube", cube},
                                     {"sky", sky}};
    auto* m = LightingMapManager::getInstance();
    const int before = engine::DynamicGI::updateRequests();
    m->updateEnvironmentSetting(loader.get(), &info, objs);
    // A reference to the live settings, so the checks after the later calls see the new values
    // without fetching it again.
    auto& env = engine::RenderSettings::values();
    EXPECT_EQ(engine::RenderSettings::skybox(), sky);
    EXPECT_EQ(env.customReflection, cube);
    EXPECT_FLOAT_EQ(env.haloStrength, 0.25f);
    ASSERT_TRUE(engine::RenderSettings::sun());
    EXPECT_EQ(engine::RenderSettings::sun()->sceneObject()->name(), "Sun");
    EXPECT_EQ(engine::DynamicGI::updateRequests(), before) << "a sun found: no update request";
    EXPECT_TRUE(info.lightingMapInfoData) << "the parsed description is kept on the record";

    // Puts a material under the name where a cube map is expected, to try an object of the wrong
    // type.
    objs["cube"] = sky;
    // The earlier call left its parsed description on the record. It is dropped before each new
    // text so that the new one gets parsed.
    info.lightingMapInfoData.reset();
    // The scene has no light called Moon. Without a sun the call asks for one lighting update,
    // hence before + 1.
    const std::string noSun = R"({"RenderSettings":{"sun":"Moon","customReflection":"cube"}})";
    objs["desc"] = std::make_shared<engine::TextAsset>(std::vector<uint8_t>(noSun.begin(), noSun.end()));
    m->updateEnvironmentSetting(loader.get(), &info, objs);
    EXPECT_FALSE(env.customReflection) << "not a cube map: cleared";
    EXPECT_EQ(engine::DynamicGI::updateRequests(), before + 1);

    // An array cannot be read as the fog switch, so parsing fails as a whole and the reported
    // error names the key.
    const std::string bad = R"({"RenderSettings":{"fog":[1]}})";
    info.lightingMapInfoData.reset();
    objs["desc"] = std::make_shared<engine::TextAsset>(std::vector<uint8_t>(bad.begin(), bad.end()));
    engineErrors.clear();
    m->updateEnvironmentSetting(loader.get(), &info, objs);
    EXPECT_FALSE(info.lightingMapInfoData) << "nothing stored";
    ASSERT_FALSE(engineErrors.empty());
    EXPECT_NE(engineErrors.back().find("fog"), std::string::npos) << engineErrors.back();
}

TEST_F(LightingApply, ProbesAreKeptAcrossScenesAndRemovedWithoutAnArray) {
    auto* m = LightingMapManager::getInstance();
    // Three cases to keep apart: an array with two probes, no array at all, and an array that is
    // present but empty.
    LightingMapInfoData with(R"({"LightProbes":[[[1]],[[2]]]})"), without(R"({"LightMaps":{}})"),
        empty(R"({"LightProbes":[]})");
    m->updateLightProbes(&with);
    EXPECT_FALSE(LightmapSettings::lightProbes()) << "no set to fill yet";
    auto set = std::make_shared<engine::LightProbes>();
    LightmapSettings::setLightProbes(set);
    // Now that a set is installed, the manager fills it and also keeps a pointer to it. That
    // pointer is what lets a later scene get the set back.
    m->updateLightProbes(&with);
    EXPECT_EQ(m->keptLightProbes(), set);
    EXPECT_EQ(set->count(), 2);
    // No array takes the set out of the settings only; the kept one is not touched.
    m->updateLightProbes(&without);
    EXPECT_FALSE(LightmapSettings::lightProbes());
    EXPECT_EQ(set->count(), 2) << "the kept set keeps its values";
    // An empty array still counts as an array, so the kept set is installed again first and then
    // emptied.
    m->updateLightProbes(&empty);
    EXPECT_EQ(LightmapSettings::lightProbes(), set) << "installed again";
    EXPECT_EQ(set->count(), 0) << "an empty array gives no probes";
    m->dispose();
    EXPECT_FALSE(m->keptLightProbes());
}

TEST_F(SceneLighting, TheScriptsReachEveryOperation) {
    lightmapBundle("/maps/s.ab", {"s_daytime", "s_night"},
                   entries({{"r_s", color("s_daytime")}, {"Props", color("s_daytime")}}));
    // The scripts below name the bundle by its path alone, so it is loaded here first.
    ASSERT_TRUE(loadLp("/maps/s.ab"));
    auto b = building({"r_s"});
    b->lightmapParam = loadLp("/maps/s.ab");
    auto model = engine::SceneObject::create("model2");
    auto eff = engine::SceneObject::create("effect");
    // The model gets a child "effect" next to its renderer, since the avatar form also switches
    // that child on and off.
    eff->transform().setParent(&model->transform(), false);
    auto r = engine::SceneObject::create("r_s");
    r->transform().setParent(&model->transform(), false);
    auto mr = r->addComponent<engine::MeshRenderer>();
    lua_State* L = LuaManager::getInstance()->lua->L();
    // The push leaves the object on the Lua stack and lua_setglobal pops it again, so the stack is
    // level after each pair.
    luabind::Stack<std::shared_ptr<ThingPlayer>>::push(L, b);
    lua_setglobal(L, "house");
    luabind::Stack<std::shared_ptr<engine::SceneObject>>::push(L, model);
    lua_setglobal(L, "model");
    luabind::Stack<std::shared_ptr<SceneBaseCreater>>::push(L, loader);
    lua_setglobal(L, "loader");
    // Must come before the script reads lightMapIdx and isDayTime: with this flag on they are
    // expected to answer 2 and false.
    setFlags(R"({"LightingMapNightShow":1})");
    // night, day and effDay are left global so that C++ can read them afterwards. effDay is taken
    // between the two avatar calls because the second one shows the effect again.
    lua(R"(
      local m = LightingMapManager.instance
      assert(LightingMapManager.new() == LightingMapManager.getInstance())
      m:init()
      night = m.lightMapIdx
      day = m.isDayTime
      m:updateStructureLightSetting(house, "/maps/s.ab", 1, false)
      m:updateAvatarLightSetting(model, "/maps/s.ab", 1, true)
      effDay = model.transform:find("effect").sceneObject.activeSelf
      m:updateAvatarLightSetting(model, '{"LightMaps":{"r_s":{"lightmapColorName":"s_daytime"}}}', {}, false, true)
      m:updateEnvironmentSetting(loader, "/maps/s.ab")
    )");
    // A mark the scene's re-application of the building overwrites.
    rendererOf(b, "r_s")->lightmapIndex = -1;
    // A new chunk, so the local m has to be fetched again. Removal and dispose come last, as they
    // empty the registry that the calls before them use.
    lua(R"(
      local m = LightingMapManager.instance
      m:updateSceneLightSetting(loader, "/maps/s.ab", 1)
      local info = ResourceInfo.new()
      m:updateEnvironmentSetting(loader, info, {})
      m:updateSceneLightSetting(loader, info, {})
      m:updateLightProbes('{"LightProbes":[]}')
      m:updateLightProbes(nil)
      m:updateStructureSelfLightMapInfo(house)
      m:removeConstructionPlayer(house)
      m:dispose()
    )");
    EXPECT_EQ(luaValue<int>("night"), 2);
    EXPECT_FALSE(luaValue<bool>("day"));
    EXPECT_FALSE(luaValue<bool>("effDay")) << "the effect child is hidden by day";
    EXPECT_TRUE(eff->activeSelf()) << "and shown at night with effects on";
    // The model is not registered as a building, so the later scene calls leave its index at the 0
    // it got from s_daytime.
    EXPECT_EQ(mr->lightmapIndex, 0);
    // The scene was applied with 1, so s_daytime takes slot 0. The building follows the manager's
    // own night setting instead, and its s_night is appended as slot 1.
    EXPECT_EQ(rendererOf(b, "r_s")->lightmapIndex, 1) << "the scene re-applied the building (night, after its slot)";
    EXPECT_TRUE(LightingMapManager::getInstance()->constructions().empty());
}

}  // namespace
