// The frame every view shares: cache identity and reset, refused ids, phase gates, missing
// rows, sentinels, the bounds of list reads, damaged columns, the refresh of the caches and
// the read globals' answers for missing places.
#include <functional>
#include <limits>

#include "scene/SceneWanderPointCfgData.h"
#include "script/LuaConfigUtil.h"
#include "script/LuaUtil.h"
#include "script/views/BuffConfigData.h"
#include "script/views/CamActionConfigData.h"
#include "script/views/EffectConfigData.h"
#include "script/views/FightCampPosConfig.h"
#include "script/views/FightCampStandConfig.h"
#include "script/views/FlyNumberConfigData.h"
#include "script/views/MonsterConfigData.h"
#include "script/views/MonsterFightGroupConfigData.h"
#include "script/views/SceneConfigData.h"
#include "script/views/SceneResConfigData.h"
#include "script/views/SkillConfigData.h"
#include "script/views/SkillEffectConfigData.h"
#include "script/views/StructureConfigData.h"
#include "views/ViewsFixture.h"

namespace {

using FrameTest = LoadedViewsFixture;
using PhaseTest = ViewsFixture;

// One named lookup of a table-driven test. `found` runs the whole lookup each time it is called,
// which the tests rely on: they call it twice to compare call counts, or before and after a phase
// flag changes. A result taken while the table is built could show neither.
struct Lookup {
    const char* what;
    // True when the lookup gave a view. Reducing the answer to a bool lets views of different
    // classes stand in one table.
    std::function<bool()> found;
};

// The script call counter tells a held value from a fresh read: a value already read costs no
// call, while the first read on a new view costs exactly one.
TEST_F(FrameTest, SameIdGivesTheSameViewAndAResetViewStaysValid) {
    auto a = SkillEffectConfigData::getConfigData(1001);
    ASSERT_TRUE(a);
    EXPECT_EQ(SkillEffectConfigData::getConfigData(1001), a);
    EXPECT_FLOAT_EQ(a->countTime(), 2.0f);
    // Taken after the first countTime, so that the value's own first read is not counted; the
    // second access must then leave the number unchanged.
    int64_t before = readCalls();
    EXPECT_FLOAT_EQ(a->countTime(), 2.0f);
    EXPECT_EQ(readCalls(), before);

    // `a` is used again further down, so emptying the cache must not end the life of a view that
    // was already handed out.
    SkillEffectConfigData::reset();
    EXPECT_TRUE(SkillEffectConfigData::dic().empty());
    auto b = SkillEffectConfigData::getConfigData(1001);
    ASSERT_TRUE(b);
    EXPECT_NE(b, a);
    // Counted afresh after the lookup, because finding the row may itself ask the scripts. What is
    // measured is only the read of the value, which the new view has to make for itself.
    before = readCalls();
    EXPECT_FLOAT_EQ(b->countTime(), 2.0f);
    EXPECT_EQ(readCalls(), before + 1);
    // The view handed out before the reset keeps its values.
    EXPECT_FLOAT_EQ(a->countTime(), 2.0f);
    // The count is still the one read made through `b`: `a` answers from the value it took before
    // the reset.
    EXPECT_EQ(readCalls(), before + 1);
}

// A miss is not remembered. If it were, the second lookup of a case would cost no script call.
TEST_F(FrameTest, MissingRowsGiveNullAndAskTheScriptsOnEveryLookup) {
    const Lookup cases[] = {
        {"skill effect", [] { return SkillEffectConfigData::getConfigData(999) != nullptr; }},
        {"skill", [] { return SkillConfigData::getConfigData(999, 0) != nullptr; }},
        {"effect", [] { return EffectConfigData::getEffectConfig("nope") != nullptr; }},
        {"buff", [] { return BuffConfigData::getConfig(999) != nullptr; }},
        {"fly number", [] { return FlyNumberConfigData::getCfgDataById(9999) != nullptr; }},
        {"fly style", [] { return FlyNumberConfigData::getIdsByAttSource(7) != nullptr; }},
        {"scene", [] { return SceneConfigData::getConfigDataBySceneId(9999) != nullptr; }},
        {"scene resource", [] { return SceneResConfigData::getConfigDataById(std::string("nope")) != nullptr; }},
        {"camera action", [] { return CamActionConfigData::getCfgDataById(9999) != nullptr; }},
        {"camera series", [] { return CamActionConfigData::getIdsByCamActId(9999) != nullptr; }},
        {"camp positions", [] { return FightCampPosConfig::getCfgDataById(99) != nullptr; }},
        {"camp stand", [] { return FightCampStandConfig::getCfgDataById(99) != nullptr; }},
        {"monster", [] { return MonsterConfigData::getCfgDataById(555) != nullptr; }},
        {"monster group", [] { return MonsterFightGroupConfigData::getCfgDataById(99) != nullptr; }},
        {"structure", [] { return StructureConfigData::getConfigDataBysId(999) != nullptr; }},
        {"wander point", [] { return SceneWanderPointCfgData::getCfgDataById(77) != nullptr; }},
    };
    // The number of calls a miss takes may differ between classes, so it is measured and not
    // fixed. The first miss must cost at least one call and the second the same again: if one miss
    // takes 2 calls, the total from `before` must be 4, while a remembered miss would leave it at
    // 2.
    for (const auto& c : cases) {
        int64_t before = readCalls();
        EXPECT_FALSE(c.found()) << c.what;
        int64_t first = readCalls() - before;
        EXPECT_GE(first, 1) << c.what;
        EXPECT_FALSE(c.found()) << c.what;
        EXPECT_EQ(readCalls() - before, 2 * first) << c.what;
    }
}

// Unlike a missing row, a refused id never gets as far as the scripts. The refused value depends
// on the class: the table uses -1 for camera actions, camp positions and camp stands, 0 for
// monsters and scenes among others, and an empty or absent text for scene resources.
TEST_F(FrameTest, RefusedIdsGiveNullWithoutAskingTheScripts) {
    const Lookup cases[] = {
        {"buff 0", [] { return BuffConfigData::getConfig(0) != nullptr; }},
        {"buff -1", [] { return BuffConfigData::getConfig(-1) != nullptr; }},
        {"fly number 0", [] { return FlyNumberConfigData::getCfgDataById(0) != nullptr; }},
        {"fly style 0", [] { return FlyNumberConfigData::getIdsByAttSource(0) != nullptr; }},
        {"scene 0", [] { return SceneConfigData::getConfigDataBySceneId(0) != nullptr; }},
        {"scene resource empty", [] { return SceneResConfigData::getConfigDataById(std::string()) != nullptr; }},
        {"scene resource null", [] { return SceneResConfigData::getConfigDataById(std::nullopt) != nullptr; }},
        {"camera action -1", [] { return CamActionConfigData::getCfgDataById(-1) != nullptr; }},
        {"camera series 0", [] { return CamActionConfigData::getIdsByCamActId(0) != nullptr; }},
        {"camp positions -1", [] { return FightCampPosConfig::getCfgDataById(-1) != nullptr; }},
        {"camp stand -1", [] { return FightCampStandConfig::getCfgDataById(-1) != nullptr; }},
        {"monster 0", [] { return MonsterConfigData::getCfgDataById(0) != nullptr; }},
        {"monster group 0", [] { return MonsterFightGroupConfigData::getCfgDataById(0) != nullptr; }},
        {"wander point 0", [] { return SceneWanderPointCfgData::getCfgDataById(0) != nullptr; }},
    };
    // One count spans the whole table, so a single script call by any of the cases makes the last
    // check fail.
    int64_t before = readCalls();
    for (const auto& c : cases) EXPECT_FALSE(c.found()) << c.what;
    EXPECT_EQ(readCalls(), before);
}

// Runs on the plain fixture, because the loaded one would already have the second phase behind it.
// The ids belong to rows that exist, as the second loop proves, so the nulls of the first loop
// come from the closed gate and not from missing data.
TEST_F(PhaseTest, SecondPhaseLookupsAnswerOnlyOnceBothPhasesHaveLoaded) {
    const Lookup cases[] = {
        {"fly number", [] { return FlyNumberConfigData::getCfgDataById(1001) != nullptr; }},
        {"fly style", [] { return FlyNumberConfigData::getIdsByAttSource(2) != nullptr; }},
        {"camera action", [] { return CamActionConfigData::getCfgDataById(5001) != nullptr; }},
        {"camera series", [] { return CamActionConfigData::getIdsByCamActId(5001) != nullptr; }},
        {"camp positions", [] { return FightCampPosConfig::getCfgDataById(1) != nullptr; }},
        {"camp stand", [] { return FightCampStandConfig::getCfgDataById(1) != nullptr; }},
        {"monster", [] { return MonsterConfigData::getCfgDataById(99999) != nullptr; }},
        {"monster group", [] { return MonsterFightGroupConfigData::getCfgDataById(1) != nullptr; }},
        {"wander point", [] { return SceneWanderPointCfgData::getCfgDataById(9001) != nullptr; }},
    };
    // A closed gate must answer by itself. A lookup that asked the scripts first and dropped the
    // answer afterwards would also give null, but would move the counter.
    int64_t before = readCalls();
    for (const auto& c : cases) EXPECT_FALSE(c.found()) << c.what;
    EXPECT_EQ(readCalls(), before);
    // A lookup turned away by the gate must leave no entry behind, not even an empty one, or the
    // lookups after loading could meet it in the cache.
    EXPECT_TRUE(FlyNumberConfigData::dic().empty());
    EXPECT_TRUE(MonsterConfigData::dic().empty());
    // The same cases run again on purpose: a null given before loading must not stick to its id.
    loadSecondPhase();
    for (const auto& c : cases) EXPECT_TRUE(c.found()) << c.what;
}

// Starts from the loaded fixture and takes the flag back, so the gate is tested with the rows
// already in place.
TEST_F(FrameTest, FirstPhaseLookupsAnswerOnlyOnceTheFirstPhaseHasLoaded) {
    const Lookup cases[] = {
        {"effect", [] { return EffectConfigData::getEffectConfig("fx_hit") != nullptr; }},
        {"scene", [] { return SceneConfigData::getConfigDataBySceneId(1001) != nullptr; }},
        {"scene resource", [] { return SceneResConfigData::getConfigDataById(1001) != nullptr; }},
    };
    auto* cm = ConfigManager::getInstance();
    // The flag alone closes the gate. The rows are still there, since the lookups below succeed
    // once it is set again without loading anything, so the null answers depend on the flag only.
    cm->firstConfigLoaded = 0;
    int64_t before = readCalls();
    for (const auto& c : cases) EXPECT_FALSE(c.found()) << c.what;
    EXPECT_EQ(readCalls(), before);
    EXPECT_TRUE(EffectConfigData::effectDic().empty());
    cm->firstConfigLoaded = 1;
    for (const auto& c : cases) EXPECT_TRUE(c.found()) << c.what;
}

// The view marks a value it has not read yet with a sentinel, here -1. Row 1002 really answers -1,
// so a value that was read looks the same as one that was not, and the view asks again each time.
// The answer is right, it only costs a call per access; compare row 1001, whose 2.0 is read once.
TEST_F(FrameTest, AValueEqualToItsSentinelIsReadOnEveryAccess) {
    auto v = SkillEffectConfigData::getConfigData(1002);
    ASSERT_TRUE(v);
    for (int i = 1; i <= 3; ++i) {
        // Taken inside the loop, so that every access must cost exactly one call, not three in
        // total.
        int64_t before = readCalls();
        EXPECT_FLOAT_EQ(v->countTime(), -1.0f);
        EXPECT_EQ(readCalls(), before + 1) << "access " << i;
    }
}

TEST_F(FrameTest, DamagedColumnsReadAsTheTypedReadsAnswer) {
    auto v = SkillEffectConfigData::getConfigData(1004);
    ASSERT_TRUE(v);
    // A text where a number is read gives 0; a text where a list is read has no elements.
    EXPECT_FLOAT_EQ(v->countTime(), 0.0f);
    EXPECT_EQ(v->actionsCount(), 0);
    // Starts at a value that no expected answer uses, so the 0 below proves that the call wrote to
    // it.
    int32_t next = -5;
    EXPECT_EQ(v->getActionByIdx(0, next), 0);
    EXPECT_EQ(next, 0);
    // Numbers beyond the 32-bit range read as its nearest end.
    lua("require('tb_skill_effect')[1007] = { countTime = 1e20, actions = { -1e300, 0/0 } }");
    // The row was added just before its first lookup, so this view reads the new columns and holds
    // nothing older.
    auto huge = SkillEffectConfigData::getConfigData(1007);
    ASSERT_TRUE(huge);
    // The column is cut to 32 bits first and divided by 30 afterwards: 1e20 becomes 2147483647,
    // which gives about 71582788. Dividing first would give a different result, so the order
    // matters.
    EXPECT_FLOAT_EQ(huge->countTime(), 2147483647.0f / 30);
    // The first element, -1e300, lies below the range and reads as -2147483648.
    EXPECT_EQ(huge->getActionByIdx(0, next), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(next, 0);
}

// Row 1006 has 65540 elements and the limit is 65536, so indexes 0 to 65535 can be read and index
// 65536 answers null although the script table goes on.
TEST_F(FrameTest, AListLevelIsCutAtItsLimitWithOneErrorLine) {
    auto v = SkillEffectConfigData::getConfigData(1006);
    ASSERT_TRUE(v);
    // Asserted first because the next line dereferences the answer.
    ASSERT_TRUE(v->getHurtEffectByIdx(ConfigViewFrame::MAX_LIST_LEN - 1));
    EXPECT_EQ(*v->getHurtEffectByIdx(ConfigViewFrame::MAX_LIST_LEN - 1), "fx");
    EXPECT_EQ(v->getHurtEffectByIdx(ConfigViewFrame::MAX_LIST_LEN), nullptr);
    EXPECT_EQ(consoleCount("configuration list cut at 65536 of 65540 elements"), 1u);
    // Another read from the same list must not log again: the cut is reported once, not per
    // access.
    v->getHurtEffectByIdx(3);
    EXPECT_EQ(consoleCount("configuration list cut"), 1u);
}

// A negative index is not moved to the first element; each query answers with its own default.
// These are not all zero: the reset state gives true, the offset distance 120, texts null and the
// last-of-section question true, so one common fallback would change behaviour.
TEST_F(FrameTest, NegativeIndexesAnswerTheQueryDefault) {
    auto v = SkillEffectConfigData::getConfigData(1005);
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->getActDelayByIdx(-1), 0.0f);
    EXPECT_FLOAT_EQ(v->getActPosMoveTimeByIdx(-1), 0.0f);
    EXPECT_TRUE(v->getActResetStateByIdx(-1));
    EXPECT_EQ(v->getActPosOffsetVDisByIdx(-1), 120);
    EXPECT_EQ(v->getHurtEffectByIdx(-1), nullptr);
    EXPECT_FALSE(v->checkChangeHurtTimeByContact(-1, 0));
    EXPECT_FLOAT_EQ(v->getActAttackedTimeByIdx(0, -1), 0.0f);
    EXPECT_FLOAT_EQ(v->getCamShakeGapLenByIdx(-1, 0), 0.0f);
    EXPECT_EQ(v->getMoveTargetActEffs(-1), nullptr);
    // Here `hurt` is the negative index. `index` starts at 9 to show that it is written even then:
    // it comes back as 4, the third argument.
    int32_t hurt = -1, cur = 9, index = 9;
    EXPECT_FLOAT_EQ(v->getHurtTimeByIdx(0, hurt, 4, cur, index), 0.0f);
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(v->isLastOfSectionAttacked(-1, 0));
    auto camp = FightCampPosConfig::getCfgDataById(1);
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->getAttackPosByIdx(-1), engine::Vector3{});
}

// Views taken before a refresh are compared with those a new lookup gives: a different pointer
// means that the cache was emptied, the same one that it was kept.
TEST_F(FrameTest, RefreshEmptiesTheCachesThatFollowTheScriptsTables) {
    auto skill = SkillConfigData::getConfigData(1001, 0);
    auto effect = SkillEffectConfigData::getConfigData(1001);
    auto fx = EffectConfigData::getEffectConfig("fx_hit");
    auto camp = FightCampPosConfig::getCfgDataById(1);
    auto stand = FightCampStandConfig::getCfgDataById(1);
    auto fly = FlyNumberConfigData::getCfgDataById(1001);
    auto style = FlyNumberConfigData::getIdsByAttSource(2);
    auto buff = BuffConfigData::getConfig(101);
    auto scene = SceneConfigData::getConfigDataBySceneId(1001);
    ASSERT_TRUE(skill && effect && fx && camp && stand && fly && style && buff && scene);

    // One refresh reaches further than the skills: skill effects, effects and both camp tables are
    // dropped with them, while fly numbers, fly styles, buffs and scenes must keep their views.
    LuaUtil::refreshConfigs("configs/tb_skill");
    EXPECT_NE(SkillConfigData::getConfigData(1001, 0), skill);
    EXPECT_NE(SkillEffectConfigData::getConfigData(1001), effect);
    EXPECT_NE(EffectConfigData::getEffectConfig("fx_hit"), fx);
    EXPECT_NE(FightCampPosConfig::getCfgDataById(1), camp);
    EXPECT_NE(FightCampStandConfig::getCfgDataById(1), stand);
    EXPECT_EQ(FlyNumberConfigData::getCfgDataById(1001), fly);
    EXPECT_EQ(FlyNumberConfigData::getIdsByAttSource(2), style);
    EXPECT_EQ(BuffConfigData::getConfig(101), buff);
    EXPECT_EQ(SceneConfigData::getConfigDataBySceneId(1001), scene);

    // The two fly caches go together here. They survived the first refresh, so the change can only
    // come from this one; the buff view outlives both.
    LuaUtil::refreshConfigs("configs/tb_number_fly");
    EXPECT_NE(FlyNumberConfigData::getCfgDataById(1001), fly);
    EXPECT_NE(FlyNumberConfigData::getIdsByAttSource(2), style);
    EXPECT_EQ(BuffConfigData::getConfig(101), buff);
}

// A Lua table keeps 1001 and "1001" as different keys, so an id that arrives with the wrong type
// would miss its row.
TEST_F(FrameTest, RowIdsReachTheScriptsWithTheirOwnType) {
    // The wrapper passes every argument on to the original, so lookups still work while it notes
    // the id type per table. math.type tells integer from float and gives nil for a text, in which
    // case type supplies "string".
    lua(R"(
        local contain = getConfigInLuaContain
        idTypes = {}
        function getConfigInLuaContain(t, id, ...)
            idTypes[t] = math.type(id) or type(id)
            return contain(t, id, ...)
        end
    )");
    // Start-up reads (the window re-sort reads a constant) may have cached the original.
    LuaConfigUtil::funDic().clear();
    // The scene resource is asked for with the number 1001 but must arrive as a text, and the
    // structure id 5000000000 must stay an integer although it does not fit 32 bits. The asserts
    // below also fail if a lookup never asked the table they name.
    ASSERT_TRUE(EffectConfigData::getEffectConfig("fx_hit"));
    ASSERT_TRUE(SceneResConfigData::getConfigDataById(1001));
    ASSERT_TRUE(MonsterConfigData::getCfgDataById(1234567890));
    ASSERT_TRUE(StructureConfigData::getConfigDataBysId(5000000000));
    ASSERT_TRUE(SkillConfigData::getConfigData(2001, 3));
    ASSERT_TRUE(BuffConfigData::getConfig(101));
    lua(R"(
        assert(idTypes.tb_effect == "string" and idTypes.tb_scene_res == "string")
        assert(idTypes.tb_monster_2 == "integer" and idTypes.structure == "integer")
        assert(idTypes.tb_fashion_skill == "integer" and idTypes.tb_buff == "integer")
    )");
}

// Calls the reads beneath the views directly. A place can be missing at the table, the row, the
// column or further down the path, and each must give a plain answer instead of a script error.
TEST_F(FrameTest, ReadGlobalsAnswerNilZeroZeroAndFalseForMissingPlaces) {
    EXPECT_EQ(LuaConfigUtil::getConfigStringOpt("tb_nothing", 1, "name"), std::nullopt);
    EXPECT_EQ(LuaConfigUtil::getConfigStringOpt("tb_buff", 999, "name"), std::nullopt);
    EXPECT_EQ(LuaConfigUtil::getConfigInt("tb_buff", 101, "missing"), 0);
    EXPECT_EQ(LuaConfigUtil::getConfigLen("tb_buff", 101, "missing"), 0);
    EXPECT_FALSE(LuaConfigUtil::hasConfig("tb_buff", 101, "missing"));
    EXPECT_FALSE(LuaConfigUtil::hasConfig("tb_buff", 101, "showBones", 1, 2));
    // A text is no number and no list; a map is no list.
    EXPECT_EQ(LuaConfigUtil::getConfigInt("tb_buff", 101, "hangerId"), 0);
    // The same column gives 0 as a number and 0 as a length, so neither 0 tells whether the place
    // exists; hasConfig is the read that does.
    EXPECT_EQ(LuaConfigUtil::getConfigLen("tb_buff", 101, "hangerId"), 0);
    EXPECT_EQ(LuaConfigUtil::getConfigLen("tb_buff", 101), 0);
    // The counterpart to the answers above: in the same row an element that does exist is found,
    // so the false answers come from the missing places and not from an unreadable row.
    EXPECT_TRUE(LuaConfigUtil::hasConfig("tb_buff", 101, "showBones", 2));
    EXPECT_EQ(LuaConfigUtil::getConfigString("tb_buff", 101, "showBones", 2), "Bip01 Spine");
}

}  // namespace
