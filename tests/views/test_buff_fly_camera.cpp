// The buff, floating-number and camera action views.
#include <limits>
#include <vector>

#include "script/LuaUtil.h"
#include "script/views/BuffConfigData.h"
#include "script/views/CamActionConfigData.h"
#include "script/views/FlyNumberConfigData.h"
#include "views/ViewsFixture.h"

namespace {

using BuffTest = LoadedViewsFixture;
using FlyNumberTest = LoadedViewsFixture;
using CamActionTest = LoadedViewsFixture;

// Row 101 has a value in the columns read here. The two list columns come back as pointers that
// can be null, so they are asserted before being dereferenced.
TEST_F(BuffTest, ColumnsOfARow) {
    auto v = BuffConfigData::getConfig(101);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->id(), 101);
    EXPECT_EQ(v->hangerId(), "hg_fire");
    EXPECT_EQ(v->buffType(), 2);
    EXPECT_TRUE(v->showState());
    EXPECT_EQ(v->show_sort(), 5);
    EXPECT_EQ(v->noShowHurt(), 1);
    EXPECT_EQ(v->bStopPlayAct(), 1);
    EXPECT_EQ(v->bPetrified(), 0);
    EXPECT_EQ(v->bianxingJid(), "frog");
    EXPECT_EQ(v->buffFlyStr(), "Burn");
    EXPECT_EQ(v->flyStrType(), 1);
    EXPECT_EQ(v->effect(), 7);
    EXPECT_EQ(v->atlas(), "buff_icons");
    EXPECT_EQ(v->sprite(), "fire");
    EXPECT_EQ(v->addAct(), 3);
    EXPECT_EQ(v->deathNoClear(), 1);
    ASSERT_TRUE(v->showBonesList());
    EXPECT_EQ(*v->showBonesList(), (std::vector<std::string>{"Bip01 Head", "Bip01 Spine"}));
    ASSERT_TRUE(v->withoutSpecialList());
    EXPECT_EQ(*v->withoutSpecialList(), (std::vector<int32_t>{1, 4}));
}

TEST_F(BuffTest, ShowStateIsTrueOnlyForZero) {
    const struct {
        int32_t id;
        bool shown;
    } cases[] = {{101, true}, {102, false}, {103, false}};
    // The views are dereferenced unchecked, so the three rows must exist in the fixture package.
    // The id is printed on a mismatch to name the row.
    for (const auto& c : cases) EXPECT_EQ(BuffConfigData::getConfig(c.id)->showState(), c.shown) << c.id;
}

TEST_F(BuffTest, BoneListsAreKeptOnlyWithElementsWhileTextListsAreKeptEmpty) {
    auto v = BuffConfigData::getConfig(103);
    ASSERT_TRUE(v);
    // The second pass is the real check: had the null answers been kept in the view, the count
    // would rise by 0 and not by 2, one read for each list.
    for (int i = 0; i < 2; ++i) {
        int64_t before = readCalls();
        EXPECT_EQ(v->showBonesList(), nullptr);
        EXPECT_EQ(v->withoutSpecialList(), nullptr);
        EXPECT_EQ(readCalls(), before + 2) << "access " << i;
    }
    // This first access fills the list. The count is taken after it, so the next access has to be
    // answered from the view, even though the list is empty.
    EXPECT_TRUE(v->buffFlyStrList().empty());
    int64_t before = readCalls();
    EXPECT_TRUE(v->buffFlyStrList().empty());
    EXPECT_EQ(readCalls(), before);
    // The list form keeps its empty texts; the same column read as one text is no text.
    auto list = BuffConfigData::getConfig(102);
    // The empty middle text keeps its place, so the positions in the list still match those in the
    // column.
    EXPECT_EQ(list->buffFlyStrList(), (std::vector<std::string>{"Stun", "", "Slow"}));
    EXPECT_EQ(list->buffFlyStr(), std::nullopt);
}

// Scalars are compared with float tolerance because values such as 0.1 and 0.2 have no exact
// binary form; the vectors hold whole numbers and can be compared exactly.
TEST_F(FlyNumberTest, ColumnsWithTheirFloorsAndTimesInSeconds) {
    auto v = FlyNumberConfigData::getCfgDataById(1001);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->id(), 1001);
    EXPECT_EQ(v->fType(), 1);
    EXPECT_EQ(v->subType(), 2);
    EXPECT_FLOAT_EQ(v->countTime(), 1.5f);
    EXPECT_FLOAT_EQ(v->useTime(), 0.5f);
    EXPECT_FLOAT_EQ(v->delayUseTime(), 0.1f);
    EXPECT_EQ(v->startPos(), (engine::Vector3{0, 50, 0}));
    EXPECT_EQ(v->endPos(), (engine::Vector3{0, 120, 0}));
    EXPECT_FLOAT_EQ(v->startScale(), 1.0f);
    EXPECT_FLOAT_EQ(v->endScale(), 1.2f);
    EXPECT_FLOAT_EQ(v->startAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(v->endAlpha(), 0.0f);
    EXPECT_EQ(v->overlyOffset(), (engine::Vector3{0, 30, 0}));
    EXPECT_FLOAT_EQ(v->overlyInterval(), 0.2f);
    EXPECT_FLOAT_EQ(v->nodeInterval(), 0.3f);
    auto other = FlyNumberConfigData::getCfgDataById(1002);
    ASSERT_TRUE(other);
    EXPECT_FLOAT_EQ(other->endAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(other->startScale(), 1.0f);
    EXPECT_FLOAT_EQ(other->countTime(), 0.0f);
}

// The two position columns treat absence differently. startPos answers nullopt and costs one read
// per access, so it can pick up a value later, while overlyOffset turns absence into a zero vector
// and keeps it.
TEST_F(FlyNumberTest, AbsentStartPosIsAskedAgainWhileAnAbsentOffsetIsZero) {
    auto v = FlyNumberConfigData::getCfgDataById(1002);
    ASSERT_TRUE(v);
    for (int i = 0; i < 2; ++i) {
        int64_t before = readCalls();
        EXPECT_EQ(v->startPos(), std::nullopt);
        EXPECT_EQ(readCalls(), before + 1);
    }
    // The first access does the reading, so the count taken after it must stay unchanged.
    EXPECT_EQ(v->overlyOffset(), engine::Vector3{});
    int64_t before = readCalls();
    EXPECT_EQ(v->overlyOffset(), engine::Vector3{});
    EXPECT_EQ(readCalls(), before);
}

TEST_F(FlyNumberTest, StyleIdsRunUntilTheFirstMissingRow) {
    auto ids = FlyNumberConfigData::getIdsByAttSource(2);
    ASSERT_TRUE(ids);
    // The ids of a kind start at kind * 1000 + 1. Kind 2 gives 2001 and 2002 and stops at the
    // missing 2003, although a row 2004 exists, as the list after the refresh below shows.
    EXPECT_EQ(*ids, (std::vector<int32_t>{2001, 2002}));
    // This compares pointers: a found list is kept and shared between callers.
    EXPECT_EQ(FlyNumberConfigData::getIdsByAttSource(2), ids);
    EXPECT_EQ(FlyNumberConfigData::getIdsByAttSource(3), nullptr);
    // A null answer is not kept, so adding row 3001 is enough for the next request to find kind 3,
    // with no refresh.
    lua("require('tb_number_fly')[3001] = {}");
    ASSERT_TRUE(FlyNumberConfigData::getIdsByAttSource(3));
    EXPECT_EQ(*FlyNumberConfigData::getIdsByAttSource(3), (std::vector<int32_t>{3001}));
    // A refresh of the table builds the lists again from the rows the scripts hold then.
    lua("require('tb_number_fly')[2003] = {}");
    // A list that was found is kept, so the new row 2003 goes unnoticed until the refresh. Once it
    // closes the gap, the walk also reaches 2004.
    EXPECT_EQ(FlyNumberConfigData::getIdsByAttSource(2), ids);
    LuaUtil::refreshConfigs("configs/tb_number_fly.lua");
    EXPECT_EQ(*FlyNumberConfigData::getIdsByAttSource(2), (std::vector<int32_t>{2001, 2002, 2003, 2004}));
    // The refresh builds a new list and leaves the old one as it was, so a holder of the earlier
    // pointer still sees two ids.
    EXPECT_EQ(*ids, (std::vector<int32_t>{2001, 2002}));
}

// The per-kind getters answer with the columns of the kind's first row, which is 2001 for kind 2.
TEST_F(FlyNumberTest, StylePropertiesComeFromTheFirstRow) {
    ASSERT_TRUE(FlyNumberConfigData::getFirstCfgDataByAttSource(2));
    EXPECT_EQ(FlyNumberConfigData::getFirstCfgDataByAttSource(2)->id(), 2001);
    EXPECT_FLOAT_EQ(FlyNumberConfigData::getOverlyInterval(2), 0.25f);
    EXPECT_FLOAT_EQ(FlyNumberConfigData::getNodeInterval(2), 0.5f);
    EXPECT_EQ(FlyNumberConfigData::getOverlyOffset(2), engine::Vector3{});
    // Kind 5 gives zeros instead of an error. A caller cannot tell this from a stored zero: the
    // offset of kind 2 just above is a zero vector as well.
    EXPECT_FLOAT_EQ(FlyNumberConfigData::getOverlyInterval(5), 0.0f);
    EXPECT_FLOAT_EQ(FlyNumberConfigData::getNodeInterval(5), 0.0f);
    EXPECT_EQ(FlyNumberConfigData::getOverlyOffset(5), engine::Vector3{});
}

// For the largest int32, 2147483647, the first row id would be 2147483647001. In 32 bits that
// would wrap to -999 and ask for an unrelated row. The unchanged count shows that the scripts are
// not asked at all.
TEST_F(FlyNumberTest, KindsWhoseRowsLieBeyondThirtyTwoBitsHaveNoStyle) {
    int64_t before = readCalls();
    EXPECT_EQ(FlyNumberConfigData::getIdsByAttSource(std::numeric_limits<int32_t>::max()), nullptr);
    EXPECT_EQ(FlyNumberConfigData::getFirstCfgDataByAttSource(std::numeric_limits<int32_t>::max()), nullptr);
    EXPECT_EQ(readCalls(), before);
}

TEST_F(CamActionTest, ColumnsInSecondsAndEngineUnits) {
    auto v = CamActionConfigData::getCfgDataById(5001);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->id(), 5001);
    EXPECT_FLOAT_EQ(v->skillId(), 1001.0f);
    EXPECT_FLOAT_EQ(v->subType(), 2.0f);
    EXPECT_FLOAT_EQ(v->countTime(), 1.5f);
    EXPECT_FLOAT_EQ(v->delayUseTime(), 0.5f);
    EXPECT_FLOAT_EQ(v->useTime(), 1.0f);
    EXPECT_FLOAT_EQ(v->endTime(), 1.5f);
    EXPECT_FLOAT_EQ(v->posType(), 1.0f);
    EXPECT_EQ(v->startPos(), std::nullopt);
    EXPECT_EQ(v->endPos(), (engine::Vector2{3, 4}));
    EXPECT_FLOAT_EQ(v->startView(), 60.0f);
    EXPECT_FLOAT_EQ(v->endView(), 45.0f);
    EXPECT_FLOAT_EQ(v->startOrtho(), 5.0f);
    EXPECT_FLOAT_EQ(v->endOrtho(), 7.0f);
    EXPECT_FLOAT_EQ(v->shakeGapLen(), 1.0f);
    EXPECT_FLOAT_EQ(v->shakeGapLenH(), 2.5f);
    EXPECT_FLOAT_EQ(v->shakeGapLenV(), 0.5f);
    // startPos was already read once above, so the extra read here shows that its absence is not
    // remembered.
    int64_t before = readCalls();
    EXPECT_EQ(v->startPos(), std::nullopt);
    EXPECT_EQ(readCalls(), before + 1);
    // A skillId of -1 is treated as not yet read. The answer is right, but each of these accesses
    // goes back to the script, unlike a column whose value is kept.
    auto minusOne = CamActionConfigData::getCfgDataById(5002);
    EXPECT_FLOAT_EQ(minusOne->skillId(), -1.0f);
    before = readCalls();
    EXPECT_FLOAT_EQ(minusOne->skillId(), -1.0f);
    EXPECT_EQ(readCalls(), before + 1);
}

// A series is the run of rows below the id in falling order, followed by a rising run that starts
// just above the lowest row found. For 5001 that is 5000, then 5001 to 5003.
TEST_F(CamActionTest, SeriesStartsWithTheIdsBelowDownToOneWithoutARow) {
    auto first = CamActionConfigData::getIdsByCamActId(5001);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (std::vector<int32_t>{5000, 5001, 5002, 5003}));
    EXPECT_EQ(CamActionConfigData::getIdsByCamActId(5001), first);
    auto inner = CamActionConfigData::getIdsByCamActId(5002);
    ASSERT_TRUE(inner);
    // Starting from 5002, the falling part gives 5001 and 5000 and the rising part starts again at
    // 5001, so 5001 appears twice. Code that walks a series must not take its ids to be unique.
    EXPECT_EQ(*inner, (std::vector<int32_t>{5001, 5000, 5001, 5002, 5003}));
    // An id without a row of its own has no series, even though row 5000 lies directly above it.
    EXPECT_EQ(CamActionConfigData::getIdsByCamActId(4999), nullptr);
    // Row 0 is a view, but no series.
    EXPECT_TRUE(CamActionConfigData::getCfgDataById(0));
    EXPECT_EQ(CamActionConfigData::getIdsByCamActId(0), nullptr);
}

TEST_F(CamActionTest, ResetBuildsNewViewsAndSeries) {
    // The old view and series stay held across the reset. Their memory therefore cannot be reused,
    // and the pointer comparisons below really prove that new objects were made.
    auto v = CamActionConfigData::getCfgDataById(5001);
    auto series = CamActionConfigData::getIdsByCamActId(5001);
    CamActionConfigData::reset();
    auto w = CamActionConfigData::getCfgDataById(5001);
    EXPECT_NE(w, v);
    EXPECT_NE(CamActionConfigData::getIdsByCamActId(5001), series);
    int64_t before = readCalls();
    EXPECT_FLOAT_EQ(w->countTime(), 1.5f);
    // One read shows that the new view starts empty and takes nothing over from the old one.
    EXPECT_EQ(readCalls(), before + 1);
}

}  // namespace
