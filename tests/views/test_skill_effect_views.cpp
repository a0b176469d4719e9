// The skill view (outfit keys, the two tables, the generic reads) and the effect view
// (columns, derived flags, the effect path and the control point of a curved flight).
#include <cmath>
#include <cstdint>
#include <limits>

#include "script/views/EffectConfigData.h"
#include "script/views/SkillConfigData.h"
#include "script/views/SkillEffectConfigData.h"
#include "views/ViewsFixture.h"

namespace {

using SkillTest = LoadedViewsFixture;
using EffectTest = LoadedViewsFixture;

TEST_F(SkillTest, OutfitWithoutItsOwnRowReadsThePlainSkillUnderTheJoinedKey) {
    auto v = SkillConfigData::getConfigData(1001, 5);
    ASSERT_TRUE(v);
    // No outfit row exists for this pair, so the view reads the plain table with skill id 1001,
    // although it is stored under the joined key, "1001" followed by "5".
    EXPECT_EQ(v->configStr(), "tb_skill");
    EXPECT_EQ(v->skillId(), 1001);
    EXPECT_EQ(v->skillIdStr(), std::nullopt);
    EXPECT_EQ(v->name(), "Slash");
    EXPECT_EQ(SkillConfigData::dic().count("10015"), 1u);
    // Outfit 0 adds nothing to the key, so this view is stored under "1001" and is a different
    // object from the one above.
    auto plain = SkillConfigData::getConfigData(1001, 0);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain, v);
    EXPECT_EQ(SkillConfigData::dic().count("1001"), 1u);
    // The joined key is shared: skill 10015 without an outfit is the same view.
    EXPECT_EQ(SkillConfigData::getConfigData(10015, 0), v);
}

TEST_F(SkillTest, OutfitRowsWinAndAreReadByTheirSixtyFourBitKey) {
    auto v = SkillConfigData::getConfigData(2001, 0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->configStr(), "tb_fashion_skill");
    EXPECT_EQ(v->fashionSkillId(), 2001);
    EXPECT_EQ(v->skillIdStr(), "2001");
    EXPECT_EQ(v->name(), "Thrust of the plain outfit");
    EXPECT_EQ(v->targetAmount(), 2);
    // The digits are joined, not added: skill 2001 with outfit 3 reads row 20013.
    auto outfit = SkillConfigData::getConfigData(2001, 3);
    ASSERT_TRUE(outfit);
    EXPECT_EQ(outfit->fashionSkillId(), 20013);
    EXPECT_EQ(outfit->skillType(), 5);
    EXPECT_EQ(outfit->getConfigLen("actions"), 2);
    // List positions count from 1 in the generic reads, so index 2 is the last of the two actions.
    // The plain columns below are read with 0 or -1 as the index.
    EXPECT_EQ(outfit->getConfigInt("actions", 2), 8);
    EXPECT_EQ(outfit->getConfigInt("skill_type", 0), 5);
    EXPECT_FLOAT_EQ(outfit->getConfigFloat("skillEffID", -1), 1003.0f);
    EXPECT_EQ(outfit->getConfigString("name", 0), "Thrust of outfit 3");
    ASSERT_TRUE(outfit->effConfig());
    EXPECT_EQ(outfit->effConfig()->id(), 1003);
}

TEST_F(SkillTest, TargetAmountsBelowTwoReadAsOneAndNegativeEffectIdsAreReadAgain) {
    // An amount is never answered below 1 in these rows; 3 passes through unchanged.
    const struct { int32_t id, amount; } cases[] = {{1001, 1}, {1002, 3}, {1003, 1}};
    for (const auto& c : cases) {
        auto v = SkillConfigData::getConfigData(c.id, 0);
        ASSERT_TRUE(v) << c.id;
        EXPECT_EQ(v->targetAmount(), c.amount) << c.id;
    }
    auto zero = SkillConfigData::getConfigData(1003, 0);
    EXPECT_EQ(zero->skillEffId(), 0);
    // The 0 was read just above and is kept, so asking again is free. The -1 further down is taken
    // for "not read yet" and costs a read each time.
    int64_t before = readCalls();
    EXPECT_EQ(zero->skillEffId(), 0);
    EXPECT_EQ(readCalls(), before);
    auto negative = SkillConfigData::getConfigData(1002, 0);
    EXPECT_EQ(negative->skillEffId(), -1);
    before = readCalls();
    EXPECT_EQ(negative->skillEffId(), -1);
    EXPECT_EQ(readCalls(), before + 1);
}

TEST_F(SkillTest, SkillEffectIsLookedUpOnEveryAccess) {
    auto v = SkillConfigData::getConfigData(1001, 0);
    ASSERT_TRUE(v);
    auto e = v->effConfig();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id(), 1001);
    SkillEffectConfigData::reset();
    // The old view is still held by e, so its address cannot be reused and the comparison proves
    // that a new view was made. The skill view must not keep the effect view itself.
    EXPECT_NE(v->effConfig(), e);
}

TEST_F(SkillTest, MissingSkillLogsItsIdEachTimeAndAKeyTooLongForANumberIsNoOutfitRow) {
    EXPECT_EQ(SkillConfigData::getConfigData(999, 0), nullptr);
    EXPECT_EQ(SkillConfigData::getConfigData(999, 0), nullptr);
    EXPECT_EQ(consoleCount("no skill:999"), 2u);
    int64_t before = readCalls();
    // The joined key has 10 + 19 = 29 digits, more than a 64-bit integer can hold. The outfit
    // lookup is therefore skipped, and the one read counted below is that of the plain table.
    EXPECT_EQ(SkillConfigData::getConfigData(std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max()),
              nullptr);
    EXPECT_EQ(readCalls(), before + 1);
    // Failed lookups leave no entry behind, not even a null one.
    EXPECT_TRUE(SkillConfigData::dic().empty());
}

TEST_F(EffectTest, ColumnsOfARow) {
    auto v = EffectConfigData::getEffectConfig("fx_hit");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->effectIdStr(), "fx_hit");
    EXPECT_EQ(v->name(), "Hit");
    EXPECT_EQ(v->floder(), "skill");
    EXPECT_EQ(v->path(), "fx_hit");
    // The path is joined from the folder and the file name, with the suffix ".ab" added: "skill"
    // and "fx_hit" give "/skill/fx_hit.ab".
    EXPECT_EQ(v->effectPath(), "/skill/fx_hit.ab");
    EXPECT_TRUE(v->isLuaControll());
    EXPECT_FLOAT_EQ(v->delayTime(), 0.5f);
    // The column holds 45, as the generic read further down shows, and the getter divides by 30
    // frames per second: 45 / 30 = 1.5.
    EXPECT_FLOAT_EQ(v->time(), 1.5f);
    EXPECT_EQ(v->hang(), 2);
    EXPECT_EQ(v->hangPath(), "Bip01");
    EXPECT_EQ(v->roleHide(), 0);
    EXPECT_EQ(v->num(), 3);
    EXPECT_FLOAT_EQ(v->interval(), 0.2f);
    EXPECT_EQ(v->baseLen(), 2);
    EXPECT_EQ(v->mirrorType(), 1);
    EXPECT_EQ(v->startType(), 11);
    EXPECT_EQ(v->startRange(), 5);
    // The row lists two numbers, and the missing third component is filled with 0.
    EXPECT_EQ(v->startOffset(), (engine::Vector3{30, 40, 0}));
    EXPECT_EQ(v->moveType(), 2);
    EXPECT_FLOAT_EQ(v->moveTime(), 1.0f);
    EXPECT_FLOAT_EQ(v->delayMoveTime(), 0.1f);
    EXPECT_EQ(v->endType(), 12);
    EXPECT_EQ(v->endRange(), 2);
    EXPECT_EQ(v->endOffset(), engine::Vector3{});
    EXPECT_FLOAT_EQ(v->seriesMoveTime(), 2.0f);
    EXPECT_FLOAT_EQ(v->controllNormalDis(), 0.0f);
    EXPECT_FALSE(v->bControllFlicp());
    EXPECT_EQ(v->effRot(), (engine::Vector3{0, 90, 0}));
    EXPECT_TRUE(v->hasCamera());
    // startType 11 with endType 12: no chain kind.
    EXPECT_FALSE(v->isThroughAllEff());
    EXPECT_FALSE(v->isContactTwoEff());
    EXPECT_FALSE(v->isContactAllEff());
    EXPECT_EQ(v->getConfigInt("startOffset", 2), 40);
    EXPECT_EQ(v->getConfigLen("startOffset"), 2);
    EXPECT_EQ(v->getConfigString("name", 0), "Hit");
    EXPECT_FLOAT_EQ(v->getConfigFloat("time", -1), 45.0f);
    int64_t before = readCalls();
    v->startOffset();
    v->effectPath();
    EXPECT_EQ(readCalls(), before);
}

TEST_F(EffectTest, NegativeBaseLenIsReadAgainAndAnEmptyPathGetsNoSuffix) {
    auto v = EffectConfigData::getEffectConfig("fx_neg");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->baseLen(), -1);
    int64_t before = readCalls();
    EXPECT_EQ(v->baseLen(), -1);
    EXPECT_EQ(readCalls(), before + 1);
    // The suffix is left out when the path is empty, so the result ends with the folder and not
    // with "/ui/.ab".
    EXPECT_EQ(v->effectPath(), "/ui/");
    auto chain = EffectConfigData::getEffectConfig("fx_chain");
    ASSERT_TRUE(chain);
    EXPECT_TRUE(chain->isThroughAllEff());
    EXPECT_EQ(chain->endOffset(), (engine::Vector3{1, 2, 3}));
}

TEST_F(EffectTest, ControlPointDrawsWithinItsRangesAndAgreesWithinOneSecond) {
    auto v = EffectConfigData::getEffectConfig("fx_hit");
    ASSERT_TRUE(v);
    // These three columns are asked beforehand so that their reads are out of the way. The count
    // below then covers just the three made for the range itself.
    v->moveType();
    v->controllNormalDis();
    v->bControllFlicp();
    // The integer reads of (text id, two indexes) are answered by "getConfigInLua".
    int64_t values = readCalls("getConfigInLua");
    engine::Vector3 a = v->getControllRange({0, 0, 0}, {300, 0, 400}, 2);
    EXPECT_EQ(readCalls("getConfigInLua"), values + 3);
    // x is drawn at random, so its bounds are checked and not a value. controllNormalDis() is 0 in
    // this row, and the offsets stay small although the flight covers 500 on the ground.
    EXPECT_GE(a.x, -0.5f);
    EXPECT_LE(a.x, 0.5f);
    EXPECT_FLOAT_EQ(a.y, 1.0f);
    EXPECT_FLOAT_EQ(a.z, 0.0f);
    int64_t before = readCalls();
    // A second call within the same second repeats the draw, so the points can be compared
    // exactly.
    EXPECT_EQ(v->getControllRange({0, 0, 0}, {300, 0, 400}, 2), a);
    EXPECT_EQ(readCalls(), before);
}

TEST_F(EffectTest, ControlPointOfAMirroredFlightScalesWithTheGroundDistance) {
    auto v = EffectConfigData::getEffectConfig("fx_chain");
    ASSERT_TRUE(v);
    // Ground distance 500 over controllNormalDis 2.0: scale 250; kind 3 negates x, the
    // mirror negates it back for the attacking side.
    engine::Vector3 p = v->getControllRange({0, 0, 0}, {300, 50, 400}, 1);
    EXPECT_GE(p.x, 25.0f);
    EXPECT_LE(p.x, 50.0f);
    EXPECT_FLOAT_EQ(p.y, 12.5f);
    EXPECT_GE(p.z, 2.5f);
    EXPECT_LE(p.z, 7.5f);
    engine::Vector3 d = v->getControllRange({0, 0, 0}, {300, 50, 400}, 2);
    // The other side gets the same point with x and z negated and the height kept. This comparison
    // relies on both calls sharing one random draw.
    EXPECT_FLOAT_EQ(d.x, -p.x);
    EXPECT_FLOAT_EQ(d.y, p.y);
    EXPECT_FLOAT_EQ(d.z, -p.z);
}

TEST_F(EffectTest, MissingEffectLogsItsId) {
    EXPECT_EQ(EffectConfigData::getEffectConfig("fx_none"), nullptr);
    // The id was asked for once, so one line is expected.
    EXPECT_EQ(consoleCount("no tb_effect id:fx_none"), 1u);
}

}  // namespace
