// The scene actor map and the registry: replacement and removal, side answers, the id
// defaulting, hiding with pets and spirits, picking and the script questions.
#include "actors/ActorFixture.h"
#include "actors/AnKind.h"
#include "actors/AnimalPlayer.h"
#include "actors/ThingMap.h"
#include "actors/UsData.h"
#include "core/GlobalVar.h"
#include "core/MsgUtil.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"

namespace {

using ThingMapTest = ActorFixture;
using ThingUtilTest = ActorFixture;

// Returns the actor without adding it to a map or to the registry, so each test decides where it
// is filed.
std::shared_ptr<ThingPlayer> fighter(int64_t id, int32_t side, int32_t place, int64_t hp) {
    auto r = std::make_shared<AnData>();
    r->roleId = id;
    r->setFormationType(side);
    r->setFormationPos(place);
    r->setHp(hp);
    auto p = ThingPlayer::create<AnimalPlayer>();
    p->setData(r);
    return p;
}

TEST_F(ThingMapTest, ARoleIdIsRegisteredOnceAndReplacementDisposesTheOldActor) {
    ThingMap m;
    auto a = actor(1001), b = actor(1001), other = actor(1002);
    m.add(a);
    m.add(other);
    m.add(a);
    EXPECT_FALSE(a->isDisposed()) << "adding the registered actor again changes nothing";
    // `b` carries the id of `a` but is another object, so this add swaps the entry: the count
    // stays 2 and 1001 keeps its first place in the id list.
    m.add(b);
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(m.length(), 2);
    EXPECT_EQ(m.thingIds, (std::vector<int64_t>{1001, 1002}));
    EXPECT_EQ(m.get("1001"), b);
    // A text key has to be a number as a whole. "1001x" must not be read as its leading 1001,
    // which is registered.
    EXPECT_FALSE(m.get("abc"));
    EXPECT_FALSE(m.get("1001x"));
    // `stray` shares id 1002 with `other` but was not added. Removal by actor disposes the object
    // it is given, yet it must compare identity before dropping the entry, or `other` would be
    // lost.
    auto stray = actor(1002);
    m.remove(stray);
    EXPECT_TRUE(stray->isDisposed());
    EXPECT_EQ(m.get(1002), other) << "the registered actor stays";
    EXPECT_FALSE(other->isDisposed());
    m.remove(int64_t{1002});
    EXPECT_TRUE(other->isDisposed());
    EXPECT_EQ(m.length(), 1);
}

TEST_F(ThingMapTest, SidesCountOnlyLivingFightersWithAPlace) {
    ThingMap m;
    m.add(fighter(1, 1, 3, 100));
    m.add(fighter(2, 1, 5, 50));
    m.add(fighter(3, 1, 1, 0));  // dead
    m.add(fighter(4, 2, 0, 70));  // no place
    m.add(actor(5));  // not a fighter
    // Side -1 counts both sides: fighters 1, 2 and 4. Fighter 4 has place 0 and still counts as
    // alive; a missing place matters only to the front and back question below.
    EXPECT_EQ(m.getSurviveNum(-1), 3);
    EXPECT_EQ(m.getSurviveNum(1), 2);
    EXPECT_EQ(m.getSurviveHp(1), 150);
    // Front is the lowest place of a living fighter and back the highest. Side 1 answers 3 and 5,
    // because place 1 belongs to a dead fighter. Side 2 has only place 0, which is no place, so it
    // gives the same 99 for the front as the empty side 3, and 0 for the back.
    struct Case {
        int32_t side;
        bool back;
        int32_t pos;
    } cases[] = {{1, false, 3}, {1, true, 5}, {2, false, 99}, {2, true, 0}, {3, false, 99}};
    for (const auto& c : cases) EXPECT_EQ(m.getFrontOrBackFormationPos(c.side, c.back), c.pos) << c.side << c.back;
    // Disposal by side ignores health, so the dead fighter 3 goes with 1 and 2.
    m.disposeThingsByFormationType(1);
    EXPECT_EQ(m.thingIds, (std::vector<int64_t>{4, 5}));
}

TEST_F(ThingMapTest, DisposingByKindKeepsTheOthersInOrder) {
    ThingMap m;
    for (int64_t id : {1, 2, 3, 4}) {
        auto r = std::make_shared<ModelRecord>();
        // Odd ids become pets, so removing that kind must take 1 and 3 and close the gaps without
        // reordering 2 and 4.
        r->setKind(id % 2 ? AnKind::PET : AnKind::PLAYER);
        m.add(actor(id, 1001, 0, r));
    }
    m.disposeAllThing(AnKind::PET);
    EXPECT_EQ(m.thingIds, (std::vector<int64_t>{2, 4}));
    m.disposeAllThing(0);
    EXPECT_EQ(m.length(), 0);
}

TEST_F(ThingUtilTest, IdsBelowTheLimitsMeanTheShownInstance) {
    auto* u = ThingUtil::instance();
    auto p = actor(21);
    u->add(1001, 0, p);
    EXPECT_FALSE(u->getThingById(0, -1, 21)) << "nothing shown yet";
    // From here on scene 0 and fight -1 resolve to the shown scene 1001 and fight 0, the group `p`
    // was filed in.
    openLoaded(1001);
    EXPECT_EQ(u->getThingById(0, -1, 21), p);
    EXPECT_EQ(u->getSceneThingIds(0, -1).value(), std::vector<int64_t>{21});
    EXPECT_FALSE(u->getSceneThingIds(1003, 0));
    EXPECT_FALSE(u->showScenePlayer(1003, 0));
    u->add(1003, 0, actor(22));
    u->removeAll(1003, 0, 0);
    EXPECT_FALSE(u->showScenePlayer(1003, 0)) << "an emptied group has no actor";
    EXPECT_TRUE(u->showScenePlayer(0, -1));
    // The add takes scene 0 from the record literally and files under "0_0", while a lookup reads
    // scene 0 as the shown 1001. The actor therefore can't be found by passing its own ids.
    auto early = actor(23, 0, 0);
    u->add(early);
    EXPECT_TRUE(u->getThingById(0, 0, 23) == nullptr) << "scene 0 is filed under its own key";
    EXPECT_TRUE(u->thingMapDic.count("0_0"));
}

TEST_F(ThingUtilTest, HidingAPlayerHidesItsPetAndSpirit) {
    openLoaded(1001);
    auto* u = ThingUtil::instance();
    auto r = std::make_shared<UsData>();
    r->setKind(AnKind::PLAYER);
    r->pet_id = 77;
    auto player = actor(30, 1001, 0, r);
    // The pet is reached through `pet_id` 77 of the player's record, the spirit through a fixed
    // offset on the player's id: 30 becomes 10000000030.
    auto pet = actor(77), spirit = actor(30 + 10'000'000'000LL);
    for (auto& p : {player, pet, spirit}) u->add(1001, 0, p);
    u->hidePlayer(0, -1, 30);
    // Hiding twice must list id 30 once; a second entry would outlive the single show below.
    u->hidePlayer(0, -1, 30);
    EXPECT_FALSE(player->_bActive);
    EXPECT_FALSE(pet->_bActive);
    EXPECT_FALSE(spirit->_bActive);
    EXPECT_EQ(u->hideDic["1001_0"], std::vector<int64_t>{30});
    EXPECT_TRUE(u->isHidingItem(0, -1, 30));
    u->showPlayer(0, -1, 30);
    EXPECT_TRUE(pet->_bActive && spirit->_bActive && player->_bActive);
    EXPECT_FALSE(u->isHidingItem(0, -1, 30));
    u->hidePlayer(0, -1, 999);
    EXPECT_FALSE(u->isHidingItem(0, -1, 999)) << "a missing actor is not listed";
}

TEST_F(ThingUtilTest, PickingReportsTheHitNameAndFindsOnlyNumericNames) {
    openLoaded(1001);
    auto* u = ThingUtil::instance();
    auto cam = GlobalVar::mainCamera();
    ASSERT_TRUE(cam);
    // The camera stands 10 units in front of the origin and looks along z, so the screen point of
    // the origin gives a ray through the box.
    cam->sceneObject()->transform().setPosition({0, 0, -10});
    cam->sceneObject()->transform().setRotation(engine::Quaternion::identity());
    auto box = engine::SceneObject::create("abc");
    box->setLayer(9);
    box->addComponent<engine::BoxCollider>();
    std::optional<std::string> name;
    const auto centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_FALSE(u->onMouseDown(centre, name));
    EXPECT_FALSE(name) << "the shown instance has no actors yet";
    auto p = actor(40);
    u->add(1001, 0, p);
    EXPECT_FALSE(u->onMouseDown(centre, name));
    EXPECT_EQ(name.value_or(""), "abc");
    // The object's name is the link to the actor: "40" parses to the role id of `p`, whereas "abc"
    // was reported as hit but led to no actor.
    box->setName("40");
    EXPECT_EQ(u->onMouseDown(centre, name), p);
    // Off layer 9 the box is no longer hit. `name` still holds "40" from the last pick, so this
    // also checks that a miss clears it.
    box->setLayer(0);
    EXPECT_FALSE(u->onMouseDown(centre, name));
    EXPECT_FALSE(name);
}

TEST_F(ThingUtilTest, ScriptAnswersAreParsedAndBadOnesLogged) {
    auto* u = ThingUtil::instance();
    lua(R"(
      answer = "123456789012"
      function c_findTarget(auto) return answer end
      function c_isTargetSuit(scene, fight, id, auto) asked = { scene, fight, id, auto }; return id == "5" end
    )");
    EXPECT_EQ(u->findTarget(true), 123456789012LL);
    // The answer is taken whole or not at all: the leading 12 is not used, the result is 0 and an
    // error is logged.
    lua("answer = '12abc'");
    EXPECT_EQ(u->findTarget(true), 0);
    EXPECT_TRUE(errorLogged("c_findTarget answered no target id"));
    openLoaded(1001);
    EXPECT_TRUE(u->isTargetSuit(0, -1, 5, false));
    // The script receives the resolved scene 1001 and fight 0 instead of the 0 and -1 passed in.
    // The id arrives as text, since in Lua the number 5 would not equal "5".
    EXPECT_EQ(luaValue<std::string>("tostring(asked[1]) .. '|' .. asked[2] .. '|' .. asked[3]"), "1001|0|5");
}

TEST_F(ThingUtilTest, SceneSoundPostsTheMusicOrStopsIt) {
    // This wraps the fixture's loader and changes one row. Lua runs a preload function only while
    // the table is not yet loaded, so it has to be installed before the scene sound is asked for.
    lua(R"(
      local inner = package.preload["tb_scene"]
      package.preload["tb_scene"] = function() local t = inner(); t[1001].music = "bgm_town"; return t end
    )");
    std::vector<std::string> heard;
    MsgUtil::addEventListener("Audio_Play_Id", funcDelegate([&](const std::any& a) {
                                  heard.push_back(std::any_cast<std::string>(a));
                              }));
    // The cast needs the exact type: a stop event posted with another integer type would throw
    // here.
    MsgUtil::addEventListener("Audio_Stop_Dispose_PlayerId", funcDelegate([&](const std::any& a) {
                                  heard.push_back("stop " + std::to_string(std::any_cast<int32_t>(a)));
                              }));
    ThingUtil::instance()->initSceneSound(1001);
    ThingUtil::instance()->initSceneSound(1003);
    EXPECT_EQ(heard, (std::vector<std::string>{"bgm_town", "stop 1"}));
}

}  // namespace
