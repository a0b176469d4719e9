// Scene actors and racers: where their models come from, the screen-margin view tests, the
// placement at the given height, the hexagon cell records and the hung effects shared with
// buildings, all through the registry and from Lua.
#include "actors/HexagonMapGrid.h"
#include "actors/HexagonMapGridData.h"
#include "actors/PlayerEffect.h"
#include "actors/SceneEffect.h"
#include "actors/SceneEffectData.h"
#include "actors/SceneLevelNode.h"
#include "actors/SceneLevelNodeData.h"
#include "actors/SceneOrnamentData.h"
#include "actors/TimeSpaceRaceData.h"
#include "actors/TimeSpaceRacePlayer.h"
#include "actors2/FighterFixture.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace {

// Fixture for actors that go through the registry. It supplies the two Lua tables read by the
// tests, opens scene 1001 and empties the static idle list of PlayerEffect before and after each
// test, so that counts of idle effects start at zero.
class SceneActorsTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        PlayerEffect::idleList().clear();
        // Lua's require runs a preloaded function when the table is first asked for, so the rows
        // are set before the scene opens. The withDir key differs from its fileName, which lets a
        // test tell which of the two went into a path, and neighbors holds a 0 and a second 12
        // that the cell record has to drop.
        lua(R"lua(
          package.preload["tb_playerHanger"] = function() return {
            ring = { floder = "/effects/rings", fileName = "ring", modelName = "Ring" },
            spark = { floder = "/effects/sparks", fileName = "spark", modelName = "Spark", leftTime = 60 },
            withDir = { floder = "/effects/own", fileName = "other", modelName = "Own" },
          } end
          package.preload["tb_hexagonMapCell"] = function() return {
            [7001] = { map_id = 3, resName = "cellA", neighbors = { 12, 0, 12, 15 }, cube = { 1, -1, 0 },
                       position = { 1.5, 0, -2 } },
          } end
        )lua");
        openLoaded(1001);
    }
    void TearDown() override {
        // The idle list is static and would carry its effects into the next test, so it is emptied
        // before the base class takes down its own state.
        PlayerEffect::idleList().clear();
        FighterFixture::TearDown();
    }
    /// Puts the actor's root where the main camera sees it at screen (x, middle height).
    static void placeOnScreen(ThingPlayer& p, float x) {
        // The root is moved directly, without setPosPoint. The screen point has a depth of 10 in
        // front of the camera, and x may lie outside the screen: -80 puts the actor 80 units left
        // of the edge.
        auto cam = GlobalVar::mainCamera();
        const auto w = cam->screenToWorldPoint({x, engine::Screen::height() * 0.5f, 10});
        p._root->transform().setPosition(w);
    }
};

// A hanger row found under the record's file name supplies the folder; without one the kind's own
// folder is used. The same withDir row gives two results: a level node keeps the key and asks for
// /effects/own/withDir.ab, while a racer takes the row's fileName and asks for
// /effects/own/other.ab.
TEST_F(SceneActorsTest, BodyUrlsComeFromTheHangerFolderOrTheKindsDefaultFolder) {
    struct Case {
        std::shared_ptr<ThingPlayer> actor;
        std::string url;
    };
    auto node = std::make_shared<SceneLevelNodeData>();
    node->effectFile = "withDir";
    auto eff = std::make_shared<SceneEffectData>();
    eff->effectFile = "smoke";
    auto cell = HexagonMapGridData::createHexagonMapGridData(7001);
    auto orn = std::make_shared<SceneOrnamentData>();
    orn->resUrl = "/scene/orn/tree";
    auto race = std::make_shared<TimeSpaceRaceData>();
    race->modelFloder = "/model/";
    race->modelFile = "kart";
    auto raceHanger = std::make_shared<TimeSpaceRaceData>();
    raceHanger->modelFile = "withDir";
    auto empty = std::make_shared<SceneLevelNodeData>();
    auto* u = ThingUtil::instance();
    // The registry finds an actor by scene, fight and role id, so records that share a scene and
    // fight need different ids.
    node->roleId = 1, eff->roleId = 2, orn->roleId = 4, race->roleId = 5, raceHanger->roleId = 6, empty->roleId = 7;
    // The ornament is a plain ThingPlayer that is given its record and not added to the registry.
    // Its path is simply resUrl with .ab appended.
    auto ornActor = ThingPlayer::create<ThingPlayer>();
    ornActor->setData(orn);
    const Case cases[] = {
        {u->addSceneLevelNode(node), "/effects/own/withDir.ab"},  // the source id, not the item's file
        {u->addSceneEffect(eff, true), "/effects/scsEffects/smoke.ab"},
        {u->addHexagonMapGrid(cell), "/model/hexagonmap/cellA.ab"},
        {ornActor, "/scene/orn/tree.ab"},
        {u->addTimeSpaceRacePlayer(race), "/model/kart.ab"},
        {u->addTimeSpaceRacePlayer(raceHanger), "/effects/own/other.ab"},  // the item's bundle
        {u->addSceneLevelNode(empty), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actor->getBodyUrl(), c.url) << c.actor->data()->roleId;
    EXPECT_EQ(cases[0].actor->data()->sceneId(), 1001) << "unset ids default to the shown scene";
}

// The fallback to (1, 1, 1) needs all three axes at zero. Setting z alone to 2 gives (0, 0, 2),
// with x and y left at zero, and a level node has no fallback, so its zero scale stays zero.
TEST_F(SceneActorsTest, ScalesFallBackToOneOnlyForEffectsAndOrnaments) {
    SceneEffectData e;
    e.scaX = e.scaY = e.scaZ = 0;
    EXPECT_EQ(e.scale(), (engine::Vector3{1, 1, 1}));
    e.scaZ = 2;
    EXPECT_EQ(e.scale(), (engine::Vector3{0, 0, 2}));
    SceneOrnamentData o;
    o.scaX = o.scaY = o.scaZ = 0;
    EXPECT_EQ(o.scale(), (engine::Vector3{1, 1, 1}));
    SceneLevelNodeData n;
    n.scaX = n.scaY = n.scaZ = 0;
    EXPECT_EQ(n.scale(), (engine::Vector3{0, 0, 0}));
    e.setFormationType(2);
    EXPECT_EQ(e.formationType(), 2);
}

TEST_F(SceneActorsTest, TheViewTestsUseTheirScreenMargins) {
    auto nodeData = std::make_shared<SceneLevelNodeData>();
    nodeData->roleId = 1;
    auto node = ThingUtil::instance()->addSceneLevelNode(nodeData);
    auto cell = ThingUtil::instance()->addHexagonMapGrid(HexagonMapGridData::createHexagonMapGridData(7001));
    auto raceData = std::make_shared<TimeSpaceRaceData>();
    raceData->roleId = 2;
    auto race = ThingUtil::instance()->addTimeSpaceRacePlayer(raceData);
    struct Case {
        // A plain pointer is enough here, because node, cell and race hold their actors until the
        // test ends.
        ThingPlayer* actor;
        float x;
        bool inView;
    };
    // Each pair of positions brackets a limit left of the screen. Level nodes and racers still
    // count as visible at -70 but not at -80, and the larger cell margin lies between 140 and 160.
    // The last row checks the right side, where a node 74 beyond the width is still in view.
    const Case cases[] = {
        {node.get(), -70, true}, {node.get(), -80, false}, {race.get(), -70, true}, {race.get(), -80, false},
        {cell.get(), -140, true}, {cell.get(), -160, false},
        {node.get(), engine::Screen::width() + 74.0f, true},
    };
    for (const auto& c : cases) {
        placeOnScreen(*c.actor, c.x);
        EXPECT_EQ(c.actor->isInView(), c.inView) << c.x;
    }
    placeOnScreen(*node, 10);
    // The stored flag is forced to false while the node stands on screen, so a true answer in Lua
    // can only come from a view test made at the time of the call.
    node->_viewState = false;
    expose(node, "node");
    EXPECT_TRUE(luaValue<bool>("node.viewState")) << "answered before the tick stored it";
}

// The actor stands well inside the screen at x = 10, so its position cannot be what hides it.
// Scene 1002 is not the one the fixture opened, and that alone puts the effect out of view.
TEST_F(SceneActorsTest, ASceneEffectOfAHiddenSceneIsOutOfView) {
    auto d = std::make_shared<SceneEffectData>();
    d->setSceneId(1002);
    d->setFightRecordId(0);
    auto e = ThingUtil::instance()->addSceneEffect(d, false);
    placeOnScreen(*e, 10);
    EXPECT_FALSE(e->isInView());
    EXPECT_FALSE(e->activeSelf()) << "made inactive as asked";
}

TEST_F(SceneActorsTest, LevelNodesAndSceneEffectsKeepTheirHeight) {
    auto nd = std::make_shared<SceneLevelNodeData>();
    nd->roleId = 1;
    auto ed = std::make_shared<SceneEffectData>();
    ed->roleId = 2;
    auto n = ThingUtil::instance()->addSceneLevelNode(nd);
    auto e = ThingUtil::instance()->addSceneEffect(ed, true);
    // The casts give both list entries the common base type, which the braced list needs to deduce
    // its element type.
    for (ThingPlayer* p : {static_cast<ThingPlayer*>(n.get()), static_cast<ThingPlayer*>(e.get())}) {
        // Points are given in hundredths of a world unit: a height of 250 shows at y = 2.5, and
        // the 500 sent from Lua below shows at 5.0.
        p->setPosPoint(100, 250, 300, true);
        EXPECT_FLOAT_EQ(p->currentShowPoint().y, 2.5f);
    }
    expose(n, "node");
    lua("node:setPosPoint(0, 500, 0, true)");
    EXPECT_FLOAT_EQ(n->currentShowPoint().y, 5.0f);
}

TEST_F(SceneActorsTest, HexagonCellRecordsReadTheirRowOnceAndAreNeverReused) {
    // The row's position is scaled by 100, so 1.5 and -2 become px 150 and pz -200, and fCost is
    // the sum 2 + 3. The local d still holds the returned record while the next one is made, so a
    // reused record would compare equal to it. An id without a row yields an empty record instead
    // of nil, and returning nil is accepted.
    lua(R"(
      local d = HexagonMapGridData.createHexagonMapGridData(7001)
      cubeX, cubeY, cubeZ = d.cubeX, d.cubeY, d.cubeZ
      neighbors = table.concat(d.neighbors, ",")
      pos = d.position
      px, pz, mapId, src = d.px, d.pz, d.mapId, d.srcCid
      d.gCost, d.hCost = 2, 3
      fCost = d.fCost
      d:clean()
      cleanedCost = d.fCost
      HexagonMapGridData.returnHexagonMapGridData(d)
      HexagonMapGridData.returnHexagonMapGridData(nil)
      fresh = HexagonMapGridData.createHexagonMapGridData(7001) ~= d
      missing = HexagonMapGridData.createHexagonMapGridData(7999)
      missingMap, missingN = missing.mapId, #missing.neighbors
      idle = HexagonMapGridData._idleListMaxLen
    )");
    EXPECT_EQ(luaValue<std::string>("cubeX .. ',' .. cubeY .. ',' .. cubeZ"), "1,-1,0");
    EXPECT_EQ(luaValue<std::string>("neighbors"), "12,15");
    EXPECT_FLOAT_EQ(luaValue<float>("px"), 150);
    EXPECT_FLOAT_EQ(luaValue<float>("pz"), -200);
    EXPECT_EQ(luaValue<int>("mapId"), 3);
    EXPECT_EQ(luaValue<std::string>("src"), "cellA");
    EXPECT_FLOAT_EQ(luaValue<float>("fCost"), 5);
    EXPECT_FLOAT_EQ(luaValue<float>("cleanedCost"), 0);
    EXPECT_TRUE(luaValue<bool>("fresh"));
    EXPECT_EQ(luaValue<int>("missingMap"), 0);
    EXPECT_EQ(luaValue<int>("missingN"), 0);
    EXPECT_EQ(luaValue<int>("idle"), 0);
}

TEST_F(SceneActorsTest, AHexagonCellLiesFlatAndAnOrnamentLoadsItsOwnBundle) {
    // The bundle is stored under the very path the cell builds from its resName, and before the
    // actor exists, so the load finds it.
    putBundle("/model/hexagonmap/cellA.ab", "cellA", R"({"name":"cellA","kind":"Prefab","properties":{}})");
    auto cell = ThingUtil::instance()->addHexagonMapGrid(HexagonMapGridData::createHexagonMapGridData(7001));
    placeOnScreen(*cell, 10);
    // Loading takes some ticks, and the avatar can be read once the state is 3.
    ASSERT_TRUE(tickUntil([&] { return cell->_loadState == 3; }));
    const auto e = cell->_avatar->transform().localEulerAngles();
    // A quarter turn about x lays the model on the ground. Angles are compared with a tolerance
    // because they are worked out from a rotation.
    EXPECT_NEAR(e.x, 90, 1e-3);
    EXPECT_EQ(cell->_avatar->transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

TEST_F(SceneActorsTest, AModelThatFailsToLoadLeavesTheActorWithoutOne) {
    auto d = std::make_shared<SceneLevelNodeData>();
    d->effectFile = "nothere";
    auto n = ThingUtil::instance()->addSceneLevelNode(d);
    placeOnScreen(*n, 10);
    // A failed load gives no state to wait for, so a fixed number of ticks leaves it time to fail.
    // The actor itself has to outlive the failure.
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_FALSE(engine::alive(n->_avatar));
    EXPECT_FALSE(n->isDisposed());
}

TEST_F(SceneActorsTest, HungEffectsHangOnceRemoveByIdOrKindAndExpire) {
    auto d = std::make_shared<TimeSpaceRaceData>();
    d->roleId = 9;
    auto r = ThingUtil::instance()->addTimeSpaceRacePlayer(d);
    expose(r, "racer");
    // The four entries are one ring, two sparks and withDir. The ring has no leftTime, so a second
    // request adds nothing, while each spark has its own time to run. The unknown name and nil are
    // ignored.
    lua(R"(
      racer:addHangerEffect(3, "ring")
      racer:addHangerEffect(3, "ring")
      racer:addHangerEffect(3, "spark")
      racer:addHangerEffect(3, "spark")
      racer:addHangerEffect(3, "unknown")
      racer:addHangerEffect(3, nil)
      racer:addHangerEffect(4, "withDir")
      hasRing, hasAny, hasNone = racer:hasHangerEffect(3, "ring"), racer:hasHangerEffect(3, ""), racer:hasHangerEffect(5, "")
      racer:showHideEffect(3, "ring", false)
      racer:removeEffect(3, "", { "ring" })
    )");
    EXPECT_EQ(r->hangerEffList.list.size(), 4u) << "a lasting one once, timed ones each time";
    EXPECT_TRUE(luaValue<bool>("hasRing and hasAny and not hasNone"));
    ASSERT_EQ(r->hangerEffList.list.size(), 4u) << "the ignored ring and the timed sparks stay";
    // The ring was hung first and is therefore entry 0. Hiding it clears its active flag but
    // leaves it in the list.
    EXPECT_FALSE(r->hangerEffList.list[0]->_isActive);
    lua(R"(racer:removeEffect(3, "ring"))");
    EXPECT_EQ(r->hangerEffList.list.size(), 3u);
    // A leftTime of 60 frames at 30 per second is 2 s, so 2.1 s is just past it. Expiry is noticed
    // in a tick, not when the clock moves, and withDir is what remains.
    clock.advance(2.1);
    tick();
    EXPECT_EQ(r->hangerEffList.list.size(), 1u) << "the 2 s sparks expired in the tick";
    lua("racer:clearEffectList()");
    EXPECT_TRUE(r->hangerEffList.list.empty());
    // The removed ring, the two expired sparks and the cleared withDir all end in the idle list,
    // whichever way they left the racer.
    EXPECT_EQ(PlayerEffect::idleList().size(), 4u);
}

TEST_F(SceneActorsTest, ARacerTakesItsScaleAndRecordFromTheScripts) {
    // The fields are set before reset and survive it, as the scale checked below shows. The last
    // line assigns the record the racer already has, and the model must still load after that.
    lua(R"(
      local d = TimeSpaceRaceData()
      d.roleId = 31
      d.modelFloder = "/model/"
      d.modelFile = "hero1"
      d.modelName = "Hero1"
      d.scaleY = 2
      d:reset()
      racer = ThingUtil.instance:addTimeSpaceRacePlayer(d)
      kind = getmetatable(ThingUtil.instance:getThingById(1001, 0, 31)).__name
      sameData = racer.data == d
      racer.data = d
    )");
    auto r = std::dynamic_pointer_cast<TimeSpaceRacePlayer>(ThingUtil::instance()->getThingById(1001, 0, 31));
    ASSERT_TRUE(r);
    EXPECT_EQ(luaValue<std::string>("kind"), "TimeSpaceRacePlayer");
    EXPECT_TRUE(luaValue<bool>("sameData"));
    placeOnScreen(*r, 10);
    ASSERT_TRUE(tickUntil([&] { return r->_loadState == 3; }));
    // Only scaleY was set; the axes left alone count as 1.
    EXPECT_EQ(r->_avatar->transform().localScale(), (engine::Vector3{1, 2, 1}));
    // The shared pointer r keeps the object alive after the script disposes it, so its state can
    // still be read.
    lua("racer:frameScript(0.01) racer:dispose()");
    EXPECT_TRUE(r->isDisposed());
}

TEST_F(SceneActorsTest, ALevelNodeHangsItsOwnEffectAndReleasesItWithTheModel) {
    // The level node has no hanger row named node, so the path uses the default effects folder.
    putBundle("/effects/scsEffects/node.ab", "node", R"({"name":"Node","kind":"Prefab","properties":{}})");
    lua(R"(
      local d = SceneLevelNodeData()
      d.roleId = 41
      d.effectFile, d.effectName, d.hangerEffId = "node", "Node", "ring"
      node = ThingUtil.instance:addSceneLevelNode(d)
      kind = getmetatable(node).__name
      dataKind = getmetatable(node.data).__name
    )");
    EXPECT_EQ(luaValue<std::string>("kind .. '/' .. dataKind"), "SceneLevelNode/SceneLevelNodeData");
    auto n = std::dynamic_pointer_cast<SceneLevelNode>(ThingUtil::instance()->getThingById(1001, 0, 41));
    placeOnScreen(*n, 10);
    ASSERT_TRUE(tickUntil([&] { return n->_loadState == 3; }));
    // The hangerEffId of the record is hung without any call from the test, once the model is
    // there.
    EXPECT_TRUE(n->hangerEffList.has(PlayerEffect::PLAYER_EFFECT, "ring"));
    // Releasing the model also empties the list of hung effects, although the node itself is not
    // disposed.
    n->clearRes();
    EXPECT_TRUE(n->hangerEffList.list.empty());
}

}  // namespace
