// Fight camp positions and stands, the fight constants, the monster views, the structure
// view and the hanger record cache.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "actors/PlayerHangerItem.h"
#include "battle/FightPlayManager.h"
#include "script/views/FightCampPosConfig.h"
#include "script/views/FightCampStandConfig.h"
#include "script/views/FightConst.h"
#include "script/views/MonsterConfigData.h"
#include "script/views/MonsterFightGroupConfigData.h"
#include "script/views/PlayerHangerConfig.h"
#include "script/views/StructureConfigData.h"
#include "views/ViewsFixture.h"

namespace {

using CampTest = LoadedViewsFixture;
using MonsterTest = LoadedViewsFixture;
using StructureTest = LoadedViewsFixture;
using Vec = engine::Vector3;

// Places count from 1 to 10, and 0 is a second name for the tenth. Other indexes do not wrap: 11
// gives a zero vector, not the (100, 0, -300) of place 1. Side 1 is the attacker and side 2 the
// defender, in getPosByIdx as in getDirByType.
TEST_F(CampTest, TenPositionsPerSideWithIndexZeroForTheTenth) {
    auto v = FightCampPosConfig::getCfgDataById(1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getAttackPosByIdx(1), (Vec{100, 0, -300}));
    EXPECT_EQ(v->getAttackPosByIdx(10), (Vec{1000, 0, -650}));
    EXPECT_EQ(v->getAttackPosByIdx(0), v->getAttackPosByIdx(10));
    EXPECT_EQ(v->getAttackPosByIdx(11), Vec{});
    EXPECT_EQ(v->getPosByIdx(2, 3), (Vec{-300, 0, 300}));
    EXPECT_EQ(v->getPosByIdx(1, 3), (Vec{300, 0, -200}));
    EXPECT_FLOAT_EQ(v->frontAttackerPosZ(), -200.0f);
    EXPECT_EQ(v->attackCenterVec(), (Vec{0, 0, -300}));
    EXPECT_EQ(v->defendCenterVec(), (Vec{0, 0, 300}));
    EXPECT_EQ(v->stageCenterVec(), (Vec{5, 0, 10}));
    EXPECT_FLOAT_EQ(v->getDirByType(1), 90.0f);
    EXPECT_FLOAT_EQ(v->getDirByType(2), 180.0f);
    EXPECT_FLOAT_EQ(FightCampPosConfig::getCfgDataById(2)->getDirByType(2), 270.0f);
    EXPECT_FLOAT_EQ(FightCampPosConfig::getCfgDataById(0)->getDirByType(1), 45.0f);
}

TEST_F(CampTest, FrontDefenderDepthBuildsTheDefenderListFirst) {
    auto v = FightCampPosConfig::getCfgDataById(1);
    ASSERT_TRUE(v);
    int64_t before = readCalls();
    EXPECT_FLOAT_EQ(v->frontDefenderPosZ(), 200.0f);
    // The front depth needs the whole defender list, so asking for it first costs 20 reads, two
    // for each of the ten places. The position lookup that follows is answered from that list and
    // adds none.
    EXPECT_EQ(readCalls() - before, 20);
    EXPECT_EQ(v->getDefendPosByIdx(2), (Vec{-200, 0, 250}));
    EXPECT_EQ(readCalls() - before, 20);
}

// The columns of row 2 are shorter than ten. A missing coordinate counts as 0, so place 2 keeps
// its x of 2 with a z of 0, and place 10 becomes a zero vector.
TEST_F(CampTest, ShortColumnsStillMakeTenPositions) {
    auto v = FightCampPosConfig::getCfgDataById(2);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getAttackPosByIdx(1), (Vec{1, 0, 3}));
    EXPECT_EQ(v->getAttackPosByIdx(2), (Vec{2, 0, 0}));
    EXPECT_EQ(v->getAttackPosByIdx(10), Vec{});
}

TEST_F(CampTest, LineMeansComeFromTheBookkeepingAndAreKept) {
    auto v = FightCampPosConfig::getCfgDataById(1);
    ASSERT_TRUE(v);
    auto* fights = FightPlayManager::instance();
    // The arguments are the place, the line and the order within the line. Place 6 is entered
    // before 5 but with order 2 against 1, so the line reads 4, 5, 6.
    fights->setFightCampPos(4, 1, 0);
    fights->setFightCampPos(6, 1, 2);
    fights->setFightCampPos(5, 1, 1);
    EXPECT_EQ(*fights->getPosByHLine(1), (std::vector<int32_t>{4, 5, 6}));
    Vec mean = v->getHMidPosByLine(1, 1);
    // The mean of x over places 4, 5 and 6 is (400 + 500 + 600) / 3 = 500.
    EXPECT_FLOAT_EQ(mean.x, 500.0f);
    EXPECT_FLOAT_EQ(mean.z, -400.0f);
    // Place 7 joins the line after the attacker's mean was worked out, so that mean stays as it
    // was, whether asked by line or by place. Order 0 is already taken by place 4, and both places
    // remain on the line.
    fights->setFightCampPos(7, 1, 0);
    EXPECT_EQ(v->getHMidPosByLine(1, 1), mean);
    EXPECT_EQ(v->getHMidPosByIdx(1, 4), mean);
    Vec defend = v->getHMidPosByLine(2, 1);
    // Means are kept per side. The defender's is first asked for now, so it covers four places:
    // 1700 / 4 = 425.
    EXPECT_FLOAT_EQ(defend.z, (350.0f + 400 + 450 + 500) / 4);
    // A line without places gives a zero vector; there is no division by a count of 0.
    EXPECT_EQ(v->getHMidPosByLine(1, 3), Vec{});
}

// Two places without a line are asked one after the other on the same side. If their answers were
// kept under the shared line -1, the second would wrongly repeat the first.
TEST_F(CampTest, PositionsOnNoLineEachAnswerTheirOwnPosition) {
    auto v = FightCampPosConfig::getCfgDataById(1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getHMidPosByIdx(1, 2), (Vec{200, 0, -250}));
    EXPECT_EQ(v->getHMidPosByIdx(1, 3), (Vec{300, 0, -200}));
    EXPECT_EQ(v->getHMidPosByIdx(2, 3), (Vec{-300, 0, 300}));
    // A line-less request does not fill the mean of line -1 either.
    EXPECT_EQ(v->getHMidPosByLine(1, -1), Vec{});
    EXPECT_EQ(v->getHMidPosByIdx(1, 2), (Vec{200, 0, -250}));
    // The place's line is asked every time: entered on a line later, it answers the line's mean.
    FightPlayManager::instance()->setFightCampPos(3, 5, 0);
    FightPlayManager::instance()->setFightCampPos(2, 5, 0);
    EXPECT_EQ(v->getHMidPosByIdx(1, 2), (Vec{250, 0, -225}));
}

TEST_F(CampTest, ResetGivesANewViewThatReadsAgain) {
    // Holding the old view keeps its address in use, so the inequality below cannot fail by chance
    // through reused memory.
    auto v = FightCampPosConfig::getCfgDataById(1);
    v->attackDir();
    FightCampPosConfig::reset();
    auto w = FightCampPosConfig::getCfgDataById(1);
    EXPECT_NE(w, v);
    int64_t before = readCalls();
    EXPECT_FLOAT_EQ(w->defendDir(), 180.0f);
    EXPECT_EQ(readCalls(), before + 1);
    auto stand = FightCampStandConfig::getCfgDataById(1);
    FightCampStandConfig::reset();
    EXPECT_NE(FightCampStandConfig::getCfgDataById(1), stand);
}

TEST_F(CampTest, StandPositionsInOrder) {
    EXPECT_EQ(FightCampStandConfig::getCfgDataById(1)->positionList(), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_TRUE(FightCampStandConfig::getCfgDataById(2)->positionList().empty());
    EXPECT_EQ(FightCampStandConfig::getCfgDataById(1)->id(), 1);
}

// A centre costs three reads, one per coordinate, and is then kept for the whole process state
// rather than per view.
TEST_F(CampTest, StageCentresAreReadOnceFromTheConstantTable) {
    int64_t before = readCalls();
    EXPECT_EQ(FightConst::FIGHTPLAY_STAGE_CENTER(), (Vec{0, 0, 150}));
    EXPECT_EQ(readCalls(), before + 3);
    // Changing the script table after the first access has no effect on the kept centre.
    lua("require('const').fight_stage_center.jsonvalue = { 1, 2, 3 }");
    EXPECT_EQ(FightConst::FIGHTPLAY_STAGE_CENTER(), (Vec{0, 0, 150}));
    EXPECT_EQ(FightConst::FIGHTPLAY_ATTACKER_CENTER(), (Vec{0, 0, -300}));
    EXPECT_EQ(FightConst::FIGHTPLAY_DEFENDER_CENTER(), (Vec{0, 0, 300}));
    // The total is 3 for the stage, 0 for its second access, and 3 each for the attacker and the
    // defender.
    EXPECT_EQ(readCalls(), before + 9);
    EXPECT_EQ(FightConst::FIGHTPLAY_HURTTYPE_IMMUNITY, 9);
    EXPECT_EQ(FightConst::FIGHTPLAY_BEVTYPE_DOGECONTROLLER, 16);
}

// The table name depends on the id. 1234567890 is sent to tb_monster_2 by the index, while 99999
// in group zero and 100000 with an empty index entry both fall back to tb_monster.
TEST_F(MonsterTest, IndexTableNamesTheTableOfTheGroup) {
    auto far = MonsterConfigData::getCfgDataById(1234567890);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->configNameStr(), "tb_monster_2");
    EXPECT_EQ(far->name(), "Dragon");
    EXPECT_EQ(far->monsterType(), 3);
    auto groupZero = MonsterConfigData::getCfgDataById(99999);
    ASSERT_TRUE(groupZero);
    EXPECT_EQ(groupZero->configNameStr(), "tb_monster");
    auto emptyIndex = MonsterConfigData::getCfgDataById(100000);
    ASSERT_TRUE(emptyIndex);
    EXPECT_EQ(emptyIndex->configNameStr(), "tb_monster");
    EXPECT_EQ(emptyIndex->name(), "Bat");
    // A view built directly with an empty table name works the name out from its id and reaches
    // the same tables as the lookup does.
    EXPECT_EQ(MonsterConfigData(99999, "").configNameStr(), "tb_monster");
    EXPECT_EQ(MonsterConfigData(1234567890, "").configNameStr(), "tb_monster_2");
}

TEST_F(MonsterTest, ColumnsPositionsAndScale) {
    auto v = MonsterConfigData::getCfgDataById(99999);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->id(), 99999);
    EXPECT_EQ(v->name(), "Slime");
    EXPECT_EQ(v->monsterType(), 1);
    EXPECT_EQ(v->heroId(), 3001);
    EXPECT_EQ(v->career(), 2);
    EXPECT_EQ(v->camp(), 3);
    EXPECT_EQ(v->star(), 4);
    EXPECT_EQ(v->color(), 5);
    EXPECT_EQ(v->order(), 6);
    EXPECT_EQ(v->level(), 7);
    EXPECT_EQ(v->fashionId(), 8);
    EXPECT_EQ(v->energy(), 9);
    EXPECT_EQ(v->normalAttackSkillId(), 1001);
    EXPECT_FLOAT_EQ(v->health(), 1200.5f);
    EXPECT_FLOAT_EQ(v->attack(), 80.0f);
    EXPECT_FLOAT_EQ(v->speed(), 1.5f);
    EXPECT_FLOAT_EQ(v->defence(), 30.0f);
    EXPECT_EQ(v->bornPos(), (Vec{1500, 0, 0}));
    EXPECT_EQ(v->targetPos(), (Vec{10, 20, 30}));
    EXPECT_EQ(v->scale(), (Vec{1.5f, 1.5f, 1.5f}));
    auto bat = MonsterConfigData::getCfgDataById(100000);
    EXPECT_EQ(bat->scale(), (Vec{1, 1, 1}));
    // An absent born position is not remembered, so the second pass costs a read again, whereas
    // the scale of the same row has a usable answer of 1 on each axis.
    for (int i = 0; i < 2; ++i) {
        int64_t before = readCalls();
        EXPECT_EQ(bat->bornPos(), std::nullopt);
        EXPECT_EQ(readCalls(), before + 1);
    }
}

TEST_F(MonsterTest, FightGroupsListTheirMonstersAsSixtyFourBitIds) {
    auto g = MonsterFightGroupConfigData::getCfgDataById(1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->formationType(), 2);
    // 1234567890123 is far above the 32-bit limit of 2147483647, so narrowing these ids anywhere
    // on the way would change the monster.
    EXPECT_EQ(g->fightersList(), (std::vector<int64_t>{1001, 1234567890123}));
    EXPECT_TRUE(MonsterFightGroupConfigData::getCfgDataById(2)->fightersList().empty());
}

// Row 3001 has no model names, so its id written as text serves for the built and the default set
// alike. A file name that is present gets the structure folder put in front.
TEST_F(StructureTest, IdsStandInForAbsentModelNamesAndPathsGoUnderTheStructureFolder) {
    auto v = StructureConfigData::getConfigDataBysId(3001);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->structreId(), 3001);
    EXPECT_EQ(v->jid(), "3001");
    EXPECT_EQ(v->modelSrc(), "3001");
    EXPECT_EQ(v->defaultJid(), "3001");
    EXPECT_EQ(v->defaultModelSrc(), "3001");
    EXPECT_EQ(v->aniSrcPath(), "/model/structure/tower_ani.ab");
    EXPECT_EQ(v->nightLightMapSrc(), "");
    // The two light maps answer differently: the night one is a text and the daytime one is
    // nullopt, so callers have to check the optional before using it.
    EXPECT_EQ(v->daytimeLightMapSrc(), std::nullopt);
    // The scale of this row is a zero vector, not the (1, 1, 1) that a monster view can fall back
    // to, so it must not be applied to a model unchecked.
    EXPECT_EQ(v->scaleVec(), Vec{});
    EXPECT_EQ(v->playEffect(), 1);
    // 5000000000 does not fit in 32 bits, which shows that structure ids are looked up at 64-bit
    // width.
    EXPECT_EQ(StructureConfigData::getConfigDataBysId(5000000000)->jid(), "far");
}

// Row 3002 fills both sets, and they are read independently. The built model name equals its jid
// "b01", while the default one, "b00_m", is a name of its own beside the jid "b00".
TEST_F(StructureTest, BuiltAndDefaultSets) {
    auto v = StructureConfigData::getConfigDataBysId(3002);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->jid(), "b01");
    EXPECT_EQ(v->modelSrc(), "b01");
    EXPECT_EQ(v->daytimeLightMapSrc(), "/model/structure/lm_b01.ab");
    EXPECT_EQ(v->aniModelName(), "B01");
    EXPECT_TRUE(v->hasHangerPosOffset());
    EXPECT_EQ(v->hangerPosOffset(), (Vec{1.5f, 2, 0}));
    EXPECT_EQ(v->defaultJid(), "b00");
    EXPECT_EQ(v->defaultModelSrc(), "b00_m");
    EXPECT_EQ(v->defaultDaytimeLightMapSrc(), "/model/structure/lm_b00.ab");
    EXPECT_EQ(v->defaultNightLightMapSrc(), "/model/structure/lm_b00_n.ab");
    EXPECT_EQ(v->defaultAniSrcPath(), "/model/structure/b00_ani.ab");
    EXPECT_EQ(v->defaultAniModelName(), "B00");
    EXPECT_EQ(v->defaultHangerPosOffset(), (Vec{0, 1, 0}));
    EXPECT_EQ(v->scaleVec(), (Vec{2, 2, 2}));
}

// Presence costs one read on every call. The offset costs three reads once, and its zero vector is
// kept even though the row has no offset, so hasHangerPosOffset is the way to tell an absent
// offset from a stored zero.
TEST_F(StructureTest, HangerOffsetPresenceIsAskedEveryTimeAndTheOffsetOnce) {
    auto v = StructureConfigData::getConfigDataBysId(3001);
    ASSERT_TRUE(v);
    for (int i = 0; i < 2; ++i) {
        int64_t before = readCalls();
        EXPECT_FALSE(v->hasHangerPosOffset());
        EXPECT_EQ(readCalls(), before + 1);
    }
    int64_t before = readCalls();
    EXPECT_EQ(v->hangerPosOffset(), Vec{});
    EXPECT_EQ(readCalls(), before + 3);
    EXPECT_EQ(v->hangerPosOffset(), Vec{});
    EXPECT_EQ(readCalls(), before + 3);
}

TEST_F(StructureTest, HangerRecordsAreMadeForEveryNonEmptyId) {
    auto* hangers = PlayerHangerConfig::instance();
    EXPECT_EQ(hangers, PlayerHangerConfig::instance());
    EXPECT_EQ(hangers->getHangerItem(""), nullptr);
    EXPECT_EQ(hangers->getHangerItem(std::nullopt), nullptr);
    // The empty id and the absent id each leave one console line and make no record.
    EXPECT_EQ(consoleCount("getHangerItem:"), 2u);
    int64_t before = readCalls();
    auto fire = hangers->getHangerItem("hg_fire");
    auto none = hangers->getHangerItem("hg_none");
    ASSERT_TRUE(fire && none);
    // Making a record does not touch the table, so even "hg_none" gets one. The columns are read
    // on access, and the later offset of 0 is its answer.
    EXPECT_EQ(readCalls(), before);
    // Asking again returns the same record, so callers share whatever it has already read.
    EXPECT_EQ(hangers->getHangerItem("hg_fire"), fire);
    EXPECT_EQ(hangers->getHangerItem("hg_none"), none);
    EXPECT_EQ(fire->sId(), "hg_fire");
    EXPECT_EQ(fire->nameOffset(), 120);
    EXPECT_FLOAT_EQ(fire->leftTime(), 5.0f / 30);  // frames at 30 per second
    EXPECT_EQ(none->nameOffset(), 0);
}

}  // namespace
