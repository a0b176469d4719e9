// The actor data base and the action bit word, through the scripts.
#include "actors/ActionState.h"
#include "actors/PlayerData.h"
#include "actors/ThingData.h"
#include "views/ViewsFixture.h"

namespace {

using ThingDataTest = ViewsFixture;

// Names with a leading underscore read the stored field and the plain names go through the getter,
// so both are listed where both exist. isShowName is left out because it also depends on the
// shared interface state.
TEST_F(ThingDataTest, ANewRecordReadsItsDefaults) {
    // A Lua table cannot hold a key with a nil value, so _nickname and deadSound are checked
    // outside the loop. The stored _nickname is nil although nickname reads as an empty string.
    lua(R"(
      local t = ThingData()
      local expect = {
        roleId = 0, objId = 0, colorId = 0, px = 0, py = 0, pz = 0, space_id = 0, fight_state = 0,
        talkFaceTarget = true, spd = -1, _cid = 0, cid = 0, camp_id = 0, online_time = 0, sub_id = 0,
        mustShow = false, canDrag = false, toLand = true, isSummoned = false, lysisCountTime = 0,
        aniSpeed = 1, aniSpdRate = 1, IsUI = false, rotX = 0, rotY = 0, rotZ = 0, posOffsetX = 0,
        posOffsetY = 0, posOffsetZ = 0, layer = 1, arriveStop = 1, hasSetDir = false, isUIHeadInfo = false,
        shenbingId = 0, _isShowName = true, _isShowHpBar = false, _isShowBuffIcon = false, _dir = 0,
        _canBeClick = false, _kind = 0, _sceneId = 0, _fightRecordId = 0, _showShadow = false,
        _bPlanarShadow = false, _bShadowCasting = false, _bShadowSprite = false, showShadow = false,
        bPlanarShadow = false, bShadowCasting = false, bShadowSprite = false, dir = 0, canBeClick = false,
        buffIdListStr = "", formationType = 0, formationPos = 0, campPosId = 0, standType = 0,
        isShowHpBar = false, isShowBuffIcon = false, kind = 0, uiWaitAct = 0, canBeAttacked = true,
        nickname = "", srcCid = "", modelSrc = "", defaultSrcCid = "", defaultModelSrc = "",
        isDead = false, volume = 1, nameColor = "[FFFFFF]", canChangeDir = true, floder = "/model/",
        sceneId = 0, fightRecordId = 0,
      }
      for k, v in pairs(expect) do
        assert(t[k] == v, k .. " reads " .. tostring(t[k]))
      end
      assert(t._nickname == nil and t.deadSound == nil)
      for _, k in ipairs({ "hangerPosOffset", "pos", "rot" }) do
        local p = t[k]
        assert(p.x == 0 and p.y == 0 and p.z == 0, k)
      end
      local s = t.scale
      assert(s.x == 1 and s.y == 1 and s.z == 1)
    )");
}

// The getter joins two conditions: the record's own flag and a uiShowState of 1. With state 0 the
// stored flag stays true while isShowName reads false, so hiding the interface loses no per-actor
// setting.
TEST_F(ThingDataTest, NamesShowOnlyWhileTheInterfaceShowStateIsOne) {
    lua(R"(
      local t = ThingData()
      PlayerData.instance.uiShowState = 0
      assert(t._isShowName and not t.isShowName)
      PlayerData.instance.uiShowState = 1
      assert(t.isShowName)
      t.isShowName = false
      assert(not t.isShowName and not t._isShowName)
    )");
    // The state set through the script's instance is the one that C++ reads from the class.
    EXPECT_EQ(PlayerData::uiShowState(), 1);
}

// Several writes do not act like plain fields. Setting dir to 0 changes no value yet marks
// hasSetDir. Writes to formationPos, formationType, campPosId and standType are dropped here and
// still read 0. The pos read takes the offsets but not px, so px = 500 with posOffsetY = 2 gives
// (0, 2, 0). Any of the tried non-zero fight record ids, -1 included, locks the direction.
TEST_F(ThingDataTest, StoredPropertiesAndTheirQuirks) {
    // For lysisCountTime the number is narrowed to float, whose largest value is about 3.4e38:
    // -1e39 becomes -inf and is accepted, while 1e39 would become inf and raises an error. A
    // refused write has to leave the earlier 1.5 in place. The message says argument #2 because
    // the record itself is the first.
    lua(R"(
      local t = ThingData()
      t.dir = 0
      assert(t.hasSetDir and t._dir == 0)
      t.dir = -170
      assert(t.dir == -170)
      t.formationPos = 4; t.formationType = 2; t.campPosId = 3; t.standType = 1
      assert(t.formationPos == 0 and t.formationType == 0 and t.campPosId == 0 and t.standType == 0)
      t.px = 500; t.posOffsetY = 2
      local p = t.pos
      assert(p.x == 0 and p.y == 2 and p.z == 0)
      t.rotY = 30
      assert(t.rot.y == 30)
      t.nickname = "Ann"
      assert(t.nickname == "Ann" and t._nickname == "Ann")
      t.nickname = nil
      assert(t.nickname == "")
      t.cid = 7; t.kind = 3; t.sceneId = 12
      assert(t._cid == 7 and t._kind == 3 and t._sceneId == 12)
      for _, id in ipairs({ 1, -1, 5 }) do
        t.fightRecordId = id
        assert(t.canChangeDir == false, id)
      end
      t.fightRecordId = 0
      assert(t.canChangeDir)
      for _, k in ipairs({ "showShadow", "bPlanarShadow", "bShadowCasting", "bShadowSprite", "canBeClick",
                           "isShowHpBar", "isShowBuffIcon" }) do
        t[k] = true
        assert(t[k] and t["_" .. k], k)
      end
      -- 0 or less takes the common dissolve time, -inf (or a number past float's range) too;
      -- inf and nan are refused and keep the time. Every record kind has it.
      for _, make in ipairs({ ThingData, AnData, MonsterData, RoleData }) do
        local r = make()
        for _, c in ipairs({ { 2.5, 2.5 }, { 0, 0 }, { -1, -1 }, { -1/0, -1/0 }, { -1e39, -1/0 } }) do
          r.lysisCountTime = c[1]
          assert(r.lysisCountTime == c[2], tostring(c[1]) .. " reads " .. tostring(r.lysisCountTime))
        end
        r.lysisCountTime = 1.5
        for _, c in ipairs({ { 1/0, "inf" }, { 0/0, "nan" }, { 1e39, "1e+39 beyond the float range" } }) do
          local ok, e = pcall(function() r.lysisCountTime = c[1] end)
          local want = "bad argument #2 to 'lysisCountTime' (finite number or -inf expected, got " .. c[2] .. ')'
          assert(not ok and e:find(want, 1, true), tostring(e))
          assert(r.lysisCountTime == 1.5, c[2])
        end
      end
    )");
}

// The target uses the same units as px, py and pz. From (100, 0, 100) to (200, 0, 100) is straight
// along x, a yaw of 90, and to (100, 0, 300) is along z, a yaw of 0, which rounding may turn into
// 360. Only the rot angles change: dir stays 45, and hasSetDir is cleared beforehand to show that
// it is not set again.
TEST_F(ThingDataTest, LookAtStoresTheEulerAnglesTowardsThePoint) {
    lua(R"(
      local t = ThingData()
      t.px, t.py, t.pz = 100, 0, 100
      t.dir = 45
      t.hasSetDir = false
      t:setLookAt(200, 0, 100)
      local function near(a, b) return math.abs(a - b) < 1e-3 end
      assert(near(t.rotX, 0) and near(t.rotY, 90) and near(t.rotZ, 0), t.rotY)
      t:setLookAt(100, 0, 300)
      assert(near(t.rotY, 0) or near(t.rotY, 360))
      assert(t.dir == 45 and not t.hasSetDir)
    )");
}

// State n is stored as bit n of the word. Setting 3 twice gives 8, adding 0 gives 9, and clearing
// 3 leaves 1. Numbers outside 0 to 7 change nothing and read as false. reset clears the bits but
// keeps endTime, so a caller that wants a new end time must set it itself.
TEST_F(ThingDataTest, ActionStateBitsAndRefusedBits) {
    lua(R"(
      local s = ActionState()
      assert(s.value == 0 and s.endTime == -1)
      s:setState(3, true)
      s:setState(3, true)
      assert(s.value == 8 and s:getState(3))
      s:setState(0, true)
      s:setState(3, false)
      assert(s.value == 1)
      s:setState(8, true)
      s:setState(-1, true)
      assert(s.value == 1 and not s:getState(8))
      s.endTime = 2.5
      s:reset()
      assert(s.value == 0 and s.endTime == 2.5)
    )");
    // Three calls above use a number out of range, the writes of 8 and -1 and the read of 8, but
    // just two lines are expected.
    EXPECT_EQ(consoleCount("is outside 0-7"), 2u);
}

}  // namespace
