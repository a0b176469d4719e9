// Fighter, player, hero and monster records with their buffs, worn items and model sources,
// over the fixture tables.
#include "actors/AnData.h"
#include "actors/UsData.h"
#include "battle/BuffVo.h"
#include "views/ViewsFixture.h"

namespace {

using FighterDataTest = LoadedViewsFixture;
using BuffVoTest = LoadedViewsFixture;

TEST_F(FighterDataTest, HealthRaisesMaximumAndDeathClearsTheMark) {
    // Setting hp above maxHp lifts the maximum with it, here from 300 to 500, and lowering hp to
    // 100 leaves it at 500. The mark is set after hp has reached 0 and still reads false.
    lua(R"(
      local a = AnData()
      a.maxHp = 300
      a.hp = 500
      assert(a.maxHp == 500)
      a.hp = 100
      assert(a.maxHp == 500 and a.hp == 100)
      a.hp = 0
      a.isSetDead = true
      assert(a.isDead and not a.isSetDead)
    )");
}

TEST_F(FighterDataTest, WhoCanBeAttackedAndNameColours) {
    // Kind 3 can be attacked until isSetDead is set, kind 1 until its hp is 0, and kinds 5 and 7
    // not even with 100 hp. The source name is the objId until bianxingJid replaces it. actSpeed
    // is spd times aniSpdRate, 120 * 2 = 240. refreshShowPos stores the position as the origin.
    // isAtOrginPos ignores py, so moving it from 20 to 99 keeps the answer true, while moving pz
    // from 30 to 31 ends it.
    lua(R"(
      -- kind, hp, isSetDead -> canBeAttacked
      local cases = { { 5, 100, false, false }, { 3, 100, false, true }, { 3, 100, true, false },
                      { 1, 1, false, true }, { 1, 0, false, false }, { 7, 100, false, false } }
      for i, c in ipairs(cases) do
        local a = AnData()
        a.kind, a.hp, a.isSetDead = c[1], c[2], c[3]
        assert(a.canBeAttacked == c[4], "case " .. i)
      end
      local colours = { [7] = "[FFFF00]", [3] = "[FF0000]", [1] = "[FFFFFF]" }
      for k, v in pairs(colours) do
        local a = AnData(); a.kind = k
        assert(a.nameColor == v, k)
      end
      local a = AnData()
      assert(a.srcCid == "" and a.modelSrc == "")
      a.objId = 4001
      assert(a.srcCid == "4001" and a.modelSrc == "4001")
      a.bianxingJid = "frog"
      assert(a.srcCid == "frog" and a.modelSrc == "frog")
      a.spd, a.aniSpdRate = 120, 2
      assert(a.actSpeed == 240 and a.baseSkillId == 101001 and a.sky_hit and a.hurt and not a.repelled)
      a.formationPos = 4
      assert(a.formationPos == 4 and a._formationPos == 4)
      a.px, a.py, a.pz = 10, 20, 30
      a:refreshShowPos()
      a.py = 99
      assert(a.isAtOrginPos and a.orginPosY == 20)
      a.pz = 31
      assert(not a.isAtOrginPos)
    )");
}

TEST_F(FighterDataTest, BuffStacksCountsAndSpecialTypes) {
    // The add call returns true when a new entry was made. Adding buff 9 twice stacks it to 2 and
    // keeps the first finish round, 3, not 7. While buff 9 is there, types 12 and 13 count as
    // special; type 12 stops doing so when the last layer goes. removeOneBuff returns true when
    // the entry itself disappears: 2 to 1 gives false, 1 to none gives true, and the unknown id 42
    // gives false. Indexes start at 0, and one out of range, -1 included, yields id 0.
    lua(R"(
      local a = AnData()
      assert(a:addTemporaryBuffId(9, 3) == true)
      assert(a:addTemporaryBuffId(9, 7) == false)
      assert(a.buffCount == 1 and a:getBuffOverlayNumByIdx(0) == 2 and a:getBuffFinishRoundByIdx(0) == 3)
      assert(a:addTemporaryBuffId(5, 0, 4, true) == false and a.buffCount == 1)
      assert(a:checkIsSpecialBuffType(12) and a:checkIsSpecialBuffType(13))
      -- buff 2 is of type 12, special for this actor: it neither stops nor petrifies
      assert(a:addTemporaryBuffId(2, 1, 5, false, false))
      local b2 = a:findBuffVo(2)
      assert(b2.isSpecial and not b2.bStopPlayAct and not b2.bPetrified)
      assert(b2.isDeadHanger, "configured effect 34 keeps the hanger on the dead")
      assert(a:getBuffIdByIdx(1) == 2 and a:getBuffIdByIdx(2) == 0 and a:getBuffIdByIdx(-1) == 0)
      assert(a:removeOneBuff(9, 1) == false and a:getBuffOverlayNumByIdx(0) == 1)
      assert(a:removeOneBuff(9, 1) == true and a.buffCount == 1)
      assert(not a:checkIsSpecialBuffType(12))
      assert(a:removeOneBuff(42) == false)
      assert(a:addTemporaryBuffId(4, 2, 1, true))
      assert(a:getBuffBianXing().buffId == 4 and a:getBuffCanDo(1) and a:getBuffCanDo(3))
      a:removeBuffData(4)
      assert(a:findBuffVo(4) == nil and a:getBuffBianXing() == nil)
      a:resetBuffDataList()
      assert(a.buffCount == 0)
      assert(AnData():getBuffCanDo(1))
    )");
}

TEST_F(BuffVoTest, PoolReuseAndCaps) {
    BuffVo::List list;
    for (int i = 1; i <= 25; ++i) list.push_back(BuffVo::createBuffVo(i));
    BuffVo::Ptr kept = list.front();
    // Twenty-five go back into a pool that stops at 20, so the surplus is dropped. The caller's
    // list is emptied as well.
    BuffVo::returnIdleVo(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(BuffVo::buffsIdleList().size(), 20u);
    // The same object comes back a second time through the pointer kept above, and the pool must
    // not grow beyond 20.
    BuffVo::List again{kept};
    BuffVo::returnIdleVo(again);
    EXPECT_EQ(BuffVo::buffsIdleList().size(), 20u);
    // createBuffVo takes from the back of the idle list, so this is the object it hands out next.
    BuffVo::Ptr last = BuffVo::buffsIdleList().back();
    EXPECT_EQ(BuffVo::createBuffVo(0), last);  // already id 0: returned unchanged
    last->overlayNum = 3;
    // A returned object goes to the next caller under another id: last and reused are one object,
    // now with id 7 and overlayNum back from 3 to 0. A pointer kept after the return therefore
    // ends up describing another buff.
    BuffVo::List one{last};
    BuffVo::returnIdleVo(one);
    BuffVo::Ptr reused = BuffVo::createBuffVo(7);
    EXPECT_EQ(reused, last);
    EXPECT_EQ(reused->buffId(), 7);
    EXPECT_EQ(reused->overlayNum, 0);
    EXPECT_TRUE(reused->bShowHanger);
}

TEST_F(BuffVoTest, SortsByPriorityThenIdAndReadsTheRow) {
    // The input order is 9, 5, 2 with show_sort 3, 1, 3. Buff 5 comes first by priority, then 2
    // before 9 by id. getBuffVo answers nil for a nil list. The two stop flags of buff 2 are
    // worked out on reading, so setting isSpecial turns both off on an object that already exists.
    lua(R"(
      assert(BuffVo.getBuffVo(nil, 3) == nil)
      local l = { BuffVo.createBuffVo(9), BuffVo.createBuffVo(5), BuffVo.createBuffVo(2) }
      assert(BuffVo.getBuffVo(l, 5) == l[2])
      local s = BuffVo.sort(l)
      local got = {}
      for i, b in ipairs(s) do got[i] = b.show_sort .. "," .. b.buffId end
      assert(table.concat(got, " ") == "1,5 3,2 3,9", table.concat(got, " "))
      local b = BuffVo.createBuffVo(4)
      assert(b.overlayNum == 0 and b.bShowHanger and b.bianxingJid == "frog" and not b.canShowHurt)
      assert(b.buffType == 14 and b.canMove and b.canAttack and b.addAct == 0)
      local w = BuffVo.createBuffVo(9).withoutSpecialList
      assert(#w == 2 and w[1] == 12)
      local two = BuffVo.createBuffVo(2)
      assert(two.bStopPlayAct and two.bPetrified)
      two.isSpecial = true
      assert(not two.bStopPlayAct and not two.bPetrified)
      assert(BuffVo.maxIdleNum == 20 and #BuffVo.createBuffVo(77).showBonesList == 0)
    )");
}

TEST_F(FighterDataTest, UserPlayerClothOutfitWinsThenEquipmentThenDefault) {
    // The fashion clothes 1203 win over the equipped 1204. With the fashion id at 0 the equipment
    // shows, with both at 0 the artifact, and without that the default model. An id of 0 thus
    // means nothing worn, and it takes the entry out of the fashion list. Swimming is state bit 3:
    // it supplies an outfit of its own, and showShadow is false meanwhile. The weapon follows the
    // same preference, 1203 over 1204.
    lua(R"(
      local u = UsData()
      assert(u.srcCid == "109000600_low" and u.modelSrc == "109000600_low")
      u.clothes_id = 1204
      u.fashion_clothes_id = 1203
      assert(u.srcCid == "fashion_1203" and u.modelSrc == "fashion_1203_m")
      assert(u.fashionList[2].fashionId == 1203 and u.equipList[2].fashionId == 1204)
      u.fashion_clothes_id = 0
      assert(u.srcCid == "equip_1204" and u.fashionList[2] == nil)
      u.clothes_id = 0
      u.artifact_id = 9
      assert(u.srcCid == "artifact_9" and u.modelSrc == "artifact_9_m")
      u.artifact_id = 0
      assert(u.artifact_model_id == nil and u.srcCid == "109000600_low")
      u.career = 1
      u.curState:setState(3, true)
      assert(u.clothVo.fashionId == 501 and u.clothVo ~= u.clothVo, "a fresh swim outfit per read")
      assert(u.srcCid == "swim_501" and not u.showShadow)
      u.curState:setState(3, false)
      u.weapon_id = 1204
      u.fashion_weapon_id = 1203
      assert(u.weaponVo:getModelFile() == "fashion_1203")
      assert(u.uiWaitAct == 20000 and u.volume == 70 and u.deadSound == "player_dead_male")
      u.gender = 2
      assert(u.deadSound == "player_dead_female")
    )");
}

// State bit 4 follows mount_id: a non-zero id sets it and 0 clears it. The worn-item objects can
// read as nil although their ids are still stored, so a caller has to check for nil after each
// change of state.
TEST_F(FighterDataTest, WornItemsHideWhileTransformedOrSwimming) {
    // transId hides mount, wing and cloak but not the weapon. Swimming makes jinglingId read 0 and
    // 9 comes back afterwards, so the getter masks the stored value. A cloak id of 5 reads as 55,
    // while 0 stays 0. Head 800 has a shape name of its own, and 801 gives its id as text.
    // setRideMount sets bits 2 and 4, 4 + 16 = 20, and isFightAct waits for bit 0.
    lua(R"(
      local u = UsData()
      u.gender = 1
      u.mount_id = 12
      assert(u.curState:getState(4) and u.hasMount)
      u.wingId = 7
      u.cloakId = 5
      assert(u.cloakId == 55)
      u.weapon_id = 1204
      assert(u.mountsData ~= nil and u.wingData ~= nil and u.cloakData ~= nil)
      assert(u.mountsData == u.mountsData, "built once")
      assert(u.wingData.putOnType == 1 and u.mountsData.putOnType == 0)
      u.transId = 3
      assert(u.mountsData == nil and u.wingData == nil and u.cloakData == nil and u.weaponVo ~= nil)
      u.transId = 0
      u.mount_id = 0
      assert(not u.curState:getState(4) and u.mountsData == nil)
      u.cloakId = 0
      assert(u.cloakId == 0)
      u.longmaiId = 3
      local l = u.longmaiData
      assert(l.shapeStr == "1100003" and l.putOnType == 6 and l:getModelFile() == "longmai_3")
      u.fairyId = 4; u.faqiId = 5; u.spoorId = 6; u.fashionHeadId = 800
      assert(u.fairyData.putOnType == 2 and u.faqiData.putOnType == 3 and u.spoorData.putOnType == 4)
      assert(u.fashionHeadData.shapeStr == "head_800" and u.fashionHeadData.putOnType == 5)
      u.fashionHeadId = 801
      assert(u.fashionHeadData.shapeStr == "801")
      u.jinglingId = 9
      u.curState:setState(3, true)
      assert(u.jinglingId == 0 and u.fairyData == nil and u.spoorData == nil and u.longmaiData == nil)
      assert(u.weaponVo ~= nil and u.mountsData == nil)
      u.curState:setState(3, false)
      assert(u.jinglingId == 9)
      local m = MpData()
      m.comountConfigId = 1; m.comountOwner = 5; m.roleId = 5
      assert(m.isInComount and m.isComountOwner and m.mountsData == nil)
      local r = UsData()
      r:setRideMount()
      assert(r.curState.value == 20 and not r.isFightAct)
      r.curState:setState(0, true)
      assert(r.isFightAct)
      assert(MpData.PUT_ON_NUM == 7 and MpData.CLOAK == 7 and RoleDefine.PART_WEAPON == 12)
    )");
}

TEST_F(FighterDataTest, PlayerScaleFollowsTheModelRowOutsideTheInterface) {
    // The scale 1.2 is compared with a tolerance because binary floating point does not hold it
    // exactly. With IsUI set the row's scale is left out and the result is exactly 1.
    lua(R"(
      local u = UsData()
      assert(math.abs(u.scale.x - 1.2) < 1e-6)
      u.IsUI = true
      assert(u.scale.x == 1)
      local r = RoleData()
      assert(r.kind == 2 and r.exp == 0)
    )");
}

// Values that a script sets win over the row until resetDefaultSrc. The reset gives back the
// nickname Archer and camp 2 and drops the fashion, but star keeps its 3. The scale reads 1
// afterwards, not the 1.5 from before.
TEST_F(FighterDataTest, HeroValuesComeFromItsRowOnce) {
    // A spd of 0 gives an actSpeed of 90; otherwise it is spd times aniSpdRate, 120 * 2 = 240.
    // Colour parts run from 0 to 1, so an alpha of 128 becomes 128 / 255, about 0.502. isShowHpBar
    // depends on the record's flag and also on uiShowState in the shared PlayerData: the flag is
    // set once, and the same record answers false at 0 and true at 1.
    lua(R"(
      local h = HeroData()
      h.objId = 3001
      assert(h.nickname == "Archer" and h.srcCid == "hero_3001" and h.modelSrc == "hero_3001_m")
      assert(h.scale.x == 1.5 and h.scale.z == 1.5 and h.uiWaitAct == 7 and h.volume == 40)
      assert(h.showFlash and h.flashWidth == 0.25 and h.camp == 2 and h.career == 3 and h.gender == 2)
      local c = h.flashColor
      assert(c.r == 1 and c.g == 0 and math.abs(c.a - 128 / 255) < 1e-6)
      assert(h.deadSound == "archer_dead" and h.floder == "/hero/" and h.heroId == 3001)
      h.spd = 0
      assert(h.actSpeed == 90)
      h.spd, h.aniSpdRate = 120, 2
      assert(h.actSpeed == 240)
      h.fashion_id = 71
      assert(h.srcCid == "clothes_71_file" and h.modelSrc == "clothes_71_model" and h.fashionVo.fashionId == 71)
      h.nickname = "Robin"
      assert(h.nickname == "Robin")
      h.camp = 5
      assert(h.camp == 5)
      h.star = 3
      h:resetDefaultSrc()
      assert(h.fashionVo == nil and h.fashion_id == 0 and h.scale.x == 1 and h.nickname == "Archer")
      assert(h.camp == 2 and h.star == 3)
      local p = HeroData()
      p.objId = 3002
      assert(p.flashWidth == 0.5 and p.scale.x == 1 and p.srcCid == "3002" and p.floder == "/model/")
      local w = p.flashColor
      assert(w.r == 1 and w.g == 1 and w.b == 1 and w.a == 1)
      PlayerData.instance.uiShowState = 0
      p.isShowHpBar = true
      assert(not p.isShowHpBar and not p.isShowName)
      PlayerData.instance.uiShowState = 1
      assert(p.isShowHpBar and p.isShowName)
    )");
}

TEST_F(FighterDataTest, MonsterRecordsReadTheirMonsterView) {
    // Monster 99 takes its career from hero 3001 but has its own scale, 2, where the hero has 1.5.
    // Id 12 yields type 0 and scale 1, so a reader gets defaults and no error. selfId is ownerId
    // added to 10000000000: 12345 gives 10000012345, which does not fit in 32 bits.
    lua(R"(
      local m = MonsterData()
      m.objId = 99
      assert(m.nickname == "Slime" and m.scale.x == 2 and m.monsterType == 1 and m.isBoss)
      assert(m.heroId == 3001 and m.career == 3)
      local b = MonsterData()
      b.objId = 98
      assert(b.scale.x == 1 and not b.isBoss)
      local none = MonsterData()
      none.objId = 12
      assert(none.nickname == "" and none.monsterType == 0 and none.scale.x == 1)
      local j = JingLingAddData()
      j.ownerId = 12345
      assert(j.selfId == 10000012345)
    )");
}

}  // namespace
