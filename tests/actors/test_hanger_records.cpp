// Attachment rows, worn-item records of shapes, outfit items and the hung-effect records.
#include "actors/PlayerEffectData.h"
#include "actors/PlayerHangerItem.h"
#include "script/views/PlayerHangerConfig.h"
#include "views/ViewsFixture.h"

namespace {

using HangerRecordTest = LoadedViewsFixture;

// Two ids have rows and the third has none, so each read is seen both with a stored column and
// with its fallback. Callers can tell the fallbacks apart: a missing row gives a null effects
// pointer, an empty hang string and an unset floder, which is not the same as an empty one.
TEST_F(HangerRecordTest, AttachmentRowsWithAndWithoutTheirColumns) {
    auto* cache = PlayerHangerConfig::instance();
    auto fx = cache->getHangerItem("fx_45");
    auto mount = cache->getHangerItem("mount_12");
    auto none = cache->getHangerItem("no_such_row");
    // An unknown id must still give an object, because the last checks read its fallbacks through
    // that pointer. The fatal assert ends the test here before a null pointer could be
    // dereferenced.
    ASSERT_TRUE(fx && mount && none);
    EXPECT_FLOAT_EQ(fx->leftTime(), 1.5f);
    // The position depends on the gender argument: the same row gives (9, 9, 9) for 2 and (1, 0,
    // 0) for 1.
    EXPECT_EQ(fx->getGenderPos(2), (engine::Vector3{9, 9, 9}));
    EXPECT_EQ(fx->getGenderPos(1), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(fx->getGenderSca(2), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(mount->floder(), "/mount/");
    EXPECT_EQ(mount->hang(), "base");
    EXPECT_TRUE(mount->checkStateAction(5));
    EXPECT_FALSE(mount->checkStateAction(4));
    EXPECT_FALSE(mount->isPermanent());
    EXPECT_TRUE(none->isPermanent());
    EXPECT_EQ(none->effects(), nullptr);
    EXPECT_EQ(none->hang(), "");
    EXPECT_EQ(none->floder(), std::nullopt);
}

// A record made from mount_12 takes its row's values, while 404 has no row and must still be
// usable: its number becomes the text "404", reads that belong to the row give nil, and the
// offsets, shader and scale take defaults.
TEST_F(HangerRecordTest, ShapeRecordsFallBackToTheirDefaults) {
    // Values such as 1.5 are exact in binary and compared with ==, but 0.8 and sqrt(0.5) are not,
    // so those checks allow a small difference. The value sqrt(0.5), about 0.7071, is the y part
    // of a quaternion for a 90 degree turn about y.
    lua(R"(
      local z = ZhanQiHanger("mount_12", 1)
      assert(z.actOffset == 30000 and z:getNameOffset() == 1.5 and z.hideShader == "Hide2")
      assert(z:getFloder() == "/mount/" and z:getModelFile() == "mount_12" and z:getModelId() == "mount_12_m")
      assert(z:getNormalHangPoint(1) == "base" and z:getFightHangPoint(2) == "base" and not z.noAngry)
      assert(not z.isPermanent and z:checkStateAction(3) and not z:checkStateAction(4))
      assert(math.abs(z.localrotion.y - math.sqrt(0.5)) < 1e-4)
      local d = ZhanQiHanger(404, 2)
      -- a shape without a row: the row's reads answer nothing, the record its defaults
      assert(d.shapeStr == "404" and d.actOffset == 20000 and math.abs(d:getNameOffset() - 0.8) < 1e-6)
      assert(d.hideShader == "Custom_zuoqi_mesh_hide1" and d:getModelFile() == nil and d.exEffectList == nil)
      assert(d.localscale.x == 1 and d.localposion.x == 0 and d.putOnType == 0)
      d.putOnType = 3
      assert(d.putOnType == 3)
    )");
}

// Outfit items keep separate lists for the normal and the fight pose. A pose without entries reads
// as an empty list, so a script can take its length without a nil check, whereas a missing single
// hang point or effect list reads as nil.
TEST_F(HangerRecordTest, OutfitItemsListTheirHangPointsAndOffsets) {
    // The wing part shows that offsets follow the current gender and not the one given at
    // construction: made with 2 it reads y 2 and scale 1, and after gender = 1 it reads y 1 and
    // scale 3 with the same itemId.
    lua(R"(
      local f = FashionVO(1203)
      assert(f:getModelFile() == "fashion_1203" and f:getModelId() == "fashion_1203_m" and f:getFloder() == nil)
      local bones = f:getNormalHangPoints(3)
      assert(#bones == 2 and bones[2] == "hand_l" and f:getNormalHangPoint(1) == nil)
      assert(#f:getFightHangPoints(1) == 1)
      local pos = f:getNormalPos(1)
      assert(#pos == 2 and pos[2].z == 6 and #f:getFightPos(1) == 0)
      assert(#f:getNormalRot(1) == 1 and #f:getFightRot(1) == 0)
      assert(f:getNormalSca(1)[1].x == 2 and #f:getFightSca(1) == 0)
      local e = f.exEffectList
      assert(#e == 2 and e[1] == "eff_a")
      assert(FashionVO(1204).exEffectList == nil)
      local h = HeroFashionVo(71)
      assert(h:getModelFile() == "clothes_71_file" and h:getModelId() == "clothes_71_model")
      assert(h.fashionId == 71 and h:getNormalHangPoint(1) == nil and h.exEffectList == nil)
      local w = WingHangerData(7, 2)
      assert(w:getModelFile() == "wing_7" and w:getModelId() == "wing_7" and w:getFloder() == nil)
      assert(w:getNormalHangPoint(1) == "Bip01 Spine" and w:getFightHangPoint(1) == "Bip01 Spine")
      assert(w.localposion.y == 2 and w.localscale.x == 1 and w.exEffectList[1] == "wing_glow")
      w.gender = 1
      assert(w.localposion.y == 1 and w.localscale.x == 3 and w.itemId == 7)
    )");
}

// The idle list holds at most ten records and gives back the last one returned first. Eleven are
// made and returned in order 1 to 11, so number 11 finds the list full and is dropped, and the
// next ten creations hand out 10, 9, down to 1. Returning 10 a second time, or nil, must not
// disturb that order.
TEST_F(HangerRecordTest, EffectRecordsCycleThroughTheirIdleList) {
    // A returned record has to be wiped, or its type and isUI would leak into the next user.
    // HangerEffectData reads its row again when srcId changes, so pos.x goes from 1 to 0 for an
    // unknown id.
    lua(R"(
      local made = {}
      for i = 1, 11 do made[i] = PlayerEffectData.createVo("fx_45") end
      assert(made[1].hasConfigData and made[1].leftTime == 1.5 and made[1].pos.x == 1)
      made[1].type = 4; made[1].isUI = true
      for i = 1, 11 do PlayerEffectData.returnVo(made[i]) end
      PlayerEffectData.returnVo(made[10])
      PlayerEffectData.returnVo(nil)
      assert(made[1].srcId == nil and made[1].type == 0 and not made[1].isUI and not made[1].hasConfigData)
      for i = 10, 1, -1 do
        local v = PlayerEffectData.createVo("none_" .. i)
        assert(v == made[i], "reuse " .. i)
        assert(v.srcId == "none_" .. i)
      end
      assert(PlayerEffectData.createVo("x") ~= made[11])
      local e = PlayerEffectData.createVo(nil)
      assert(e.pos.x == 0 and e.sca.x == 1 and e.rot.w == 1 and e.leftTime == 0)
      local h = HangerEffectData("fx_45")
      assert(h.layer == -1 and h.hasConfigData and h.pos.x == 1 and h.leftTime == 1.5)
      h.srcId = "no_such_row"
      assert(h.srcId == "no_such_row" and h.pos.x == 0 and h.sca.x == 1)
      h.layer = 11
      assert(h.layer == 11 and h.rot.w == 1)
    )");
    // Only the upper bound is checked, since the script has taken the kept records out again by
    // now.
    EXPECT_LE(PlayerEffectData::idleList().size(), 10u);
}

}  // namespace
