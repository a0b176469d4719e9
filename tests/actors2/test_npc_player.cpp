// Non-player characters: the night light of the model by the lighting index, the interface
// view's day state, the lighting applied again to a reloaded model, and the turn.
#include "actors/NpcPlayer.h"
#include "battle/EffectData.h"
#include "battle/EffectManager.h"
#include "actors/AnKind.h"
#include "actors2/FighterFixture.h"
#include "engine/Transform.h"
#include "scene/lighting/LightingMapManager.h"

namespace {

// npc() puts the model bundle in place, opens scene 1001 if it is not shown yet and returns an
// actor whose model has loaded. The bundle's "Dummy001" child is the node lightOn() reads as the
// night light, so the two have to agree on that name.
class NpcTest : public FighterFixture {
protected:
    std::shared_ptr<NpcPlayer> npc(int64_t id, bool ui = false) {
        putBundle("/model/npc1.ab", "npc1", R"({"name":"Npc1","kind":"Prefab","properties":{
          "animator":{},"children":[{"name":"body","renderer":{"kind":"skinned","materials":["stone"]}},
            {"name":"Dummy001"}]}})");
        // A second actor in the same test joins the open scene instead of having it opened again
        // under the first.
        if (Scene3DManager::instance()->curShowSceneId() != 1001) openLoaded(1001);
        auto r = std::make_shared<FighterRecord>();
        r->src = "npc1";
        r->model = "Npc1";
        r->roleId = id;
        r->setSceneId(1001);
        r->setHp(10);
        r->IsUI = ui;
        auto p = ThingPlayer::create<NpcPlayer>();
        p->setData(r);
        ThingUtil::instance()->add(p);
        EXPECT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
        return p;
    }
    static bool lightOn(const std::shared_ptr<NpcPlayer>& p) {
        return p->_avatar->transform().find("Dummy001")->sceneObject()->activeSelf();
    }
};

TEST_F(NpcTest, TheNightLightFollowsTheLightingAndAnInterfaceViewStaysInDaylight) {
    auto* lm = LightingMapManager::getInstance();
    // The index is set before the actor is made, because loading applies the lighting of that
    // moment; later changes are applied through checkDaytimeOrLight.
    lm->lightMapIdx = 2;
    auto p = npc(1);
    EXPECT_TRUE(lightOn(p));
    lm->lightMapIdx = 1;
    p->checkDaytimeOrLight();
    EXPECT_FALSE(lightOn(p));
    // Index 2 lights the node and 1 turns it off; 3 leaves it as it is, which is off from the step
    // before.
    lm->lightMapIdx = 3;
    p->checkDaytimeOrLight();
    EXPECT_FALSE(lightOn(p)) << "another index changes nothing";
    lm->lightMapIdx = 2;
    auto ui = npc(2, true);
    // With index 2 an ordinary actor gets _lightType 2, while the interface view gets 1, the day
    // state.
    EXPECT_EQ(ui->_lightType, 1);
}

TEST_F(NpcTest, AReloadedModelGetsTheLightingAgainAndTheTurnIsNormalised) {
    LightingMapManager::getInstance()->lightMapIdx = 2;
    auto p = npc(3);
    p->clearRes();
    // With the type back at -1, the reloaded model cannot pass for one that already has light type
    // 2. The load starts again over the next frames with no further call.
    EXPECT_EQ(p->_lightType, -1);
    ASSERT_TRUE(tickUntil([&] { return p->_loadState == 3; }));
    EXPECT_EQ(p->_lightType, 2);
    EXPECT_TRUE(lightOn(p));
    expose(p, "npc");
    // 270 comes back as 270 - 360 = -90. taskEffect is written and read back, while the last two
    // calls leave no result to check and need only run without an error.
    lua(R"(
      npc.direction = 270
      dir = npc.direction
      npc.taskEffect = 1
      task = npc.taskEffect
      npc:checkDaytimeOrLight()
      npc:playSelectedSound()
    )");
    EXPECT_FLOAT_EQ(luaValue<float>("dir"), -90);
    EXPECT_FLOAT_EQ(p->data()->dir(), -90);
    EXPECT_EQ(luaValue<int>("task"), 1);
    const auto e = p->_avatar->transform().localRotation().eulerAngles();
    EXPECT_NEAR(e.y, 180, 1e-3) << "90 - (-90)";
}

TEST_F(NpcTest, TheRegistryHandsScriptsEachActorAsItsOwnKind) {
    auto n = npc(5);
    auto f = fighter(6);
    // The metatable's __name tells which class a script sees. The lookups must give the actor's
    // own class and not a shared base, and asking twice for actor 5 must give values that compare
    // equal.
    lua(R"(
      local u = ThingUtil.instance
      local found = u:getThingById(1001, 0, 5)
      npcKind = getmetatable(found).__name
      found.taskEffect = 3
      fighterKind = getmetatable(u:getThingById(1001, 0, 6)).__name
      sameBox = found == u:getThingById(1001, 0, 5)
    )");
    EXPECT_EQ(luaValue<std::string>("npcKind"), "NpcPlayer");
    EXPECT_EQ(luaValue<std::string>("fighterKind"), "AnimalPlayer");
    EXPECT_EQ(n->taskEffect(), 3) << "the kind's own member is reachable";
    EXPECT_TRUE(luaValue<bool>("sameBox"));
}

// The registry's fighter forms from the scripts: kinds by record, the parent and gray form,
// town figures, the one-actor commands (each the fighting actor's own operation, nothing for
// a missing or non-fighting actor) and the scene effect that makes no actor.
TEST_F(NpcTest, ScriptsMakeAndCommandFightersThroughTheRegistry) {
    // The twin takes in C++ the same two health calls that the script sends to actor 71 through
    // the registry. The test compares the two results and needs no fixed number.
    auto twin = fighter(80);
    twin->updateHealth(40);
    twin->updateHealthChange(0, -30, 10);
    // Actor 71 is made hidden, 72 with kind 2 and the gray flag, 73 as a town figure whose record
    // gets its kind from addTownAI, 74 with a callback. No actor 999 exists, so its move must
    // answer false rather than raise an error.
    lua(R"(
      package.preload["tb_effect"] = function() return { e1 = { floder = "effect", path = "fx" } } end
      local u = ThingUtil.instance
      local d = AnData(); d.roleId = 71; d.sceneId = 1001; d.hp = 100
      local a = u:addAnimal(d, false)
      animalKind, shown = getmetatable(a).__name, a.activeSelf
      local pd = AnData(); pd.roleId = 72; pd.sceneId = 1001; pd.kind = 2
      playerKind = getmetatable(u:addAnimal(pd, nil, true)).__name
      local nd = AnData(); nd.roleId = 73; nd.sceneId = 1001
      townKind, townRecordKind = getmetatable(u:addTownAI(nd)).__name, nd.kind
      local md = AnData(); md.roleId = 74; md.sceneId = 1001
      cb = { hits = 0 }
      function cb.hit(t) t.hits = t.hits + 1 end
      moveKind = getmetatable(u:addAnimalAndMoveFun(md, cb, cb.hit)).__name
      npcKind = getmetatable(u:addNpc(AnData())).__name
      u:updateAniHealth(1001, 0, 71, 40)
      u:updateAniHealthChange(1001, 0, 71, 0, -30, 10)
      hp = d.hp
      missingMove = u:setAnimalMoveTo(1001, 0, 999, 1, 0, 1)
      u:setAnimalStopMove(1001, 0, 71, true)
      u:showAniInjury(1001, 0, 71)
      u:setAnimalAction(1001, 0, 74, cb, cb.hit, false)
      skill = u:getThingBaseSkillId(1001, 0, 71)
      u:addSceneEffect(1001, 0, "e1", 1, 2, 3, 71)
    )");
    EXPECT_EQ(luaValue<std::string>("animalKind"), "AnimalPlayer");
    EXPECT_FALSE(luaValue<bool>("shown"));
    EXPECT_EQ(luaValue<std::string>("playerKind"), "UserPlayer");
    EXPECT_EQ(luaValue<std::string>("townKind"), "NpcPlayer");
    EXPECT_EQ(luaValue<int>("townRecordKind"), AnKind::NPC);
    EXPECT_EQ(luaValue<std::string>("moveKind"), "AnimalPlayer");
    EXPECT_EQ(luaValue<std::string>("npcKind"), "NpcPlayer");
    EXPECT_EQ(luaValue<int64_t>("hp"), std::dynamic_pointer_cast<AnData>(twin->data())->hp()) << "as the actor's own health change";
    EXPECT_FALSE(luaValue<bool>("missingMove"));
    EXPECT_EQ(luaValue<float>("skill"), 101001.0f);
    auto gray = std::dynamic_pointer_cast<AnimalPlayer>(ThingUtil::instance()->getThingById(1001, 0, 72));
    ASSERT_TRUE(gray);
    EXPECT_TRUE(gray->_bGray);
    // The scene effect ends up as a queued entry that names role 71 and scene 1001. The size is
    // asserted first, since queued[0] on an empty list would be undefined.
    const auto& queued = EffectManager::getInstance()->collectDataList();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->selfRoleId, 71);
    EXPECT_EQ(queued[0]->sceneId, 1001);
}

}  // namespace
