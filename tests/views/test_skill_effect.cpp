// The skill-effect view: the hurt walk, hit points across actions, the action-to-section
// relation, the per-action and per-hurt lists, and the script calls of a full row's first use.
#include <vector>

#include "script/views/SkillEffectConfigData.h"
#include "views/ViewsFixture.h"

namespace {

class SkillEffectTest : public LoadedViewsFixture {
protected:
    // Returns null after recording a missing id, so a test asserts the pointer before it asks the
    // view anything.
    std::shared_ptr<SkillEffectConfigData> row(int32_t id) {
        auto v = SkillEffectConfigData::getConfigData(id);
        EXPECT_TRUE(v) << id;
        return v;
    }
};

// One call of the hurt walk: section and hurt go in, the other four fields are what must come out.
// The hurt index is both input and output, hence hurt and hurtAfter.
struct WalkStep {
    int32_t section, hurt;
    float time;
    int32_t hurtAfter, curSection, index;
};

TEST_F(SkillEffectTest, HurtWalkMovesOnBySectionAndEndsWithTheShownIndex) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    // The first section has two points, so hurt 2 moves on to section 1, restarts at hurt 0 and
    // keeps counting in the running index, which becomes 2. In the last two steps no point is
    // left: the time is 0 and the index is the 7 passed in as the shown one.
    const WalkStep steps[] = {
        {0, 0, 10.0f / 30, 0, 0, 0}, {0, 1, 10.0f / 30, 1, 0, 1}, {0, 2, 15.0f / 30, 0, 1, 2},
        {1, 1, 0.0f, 0, 2, 7},       {5, 0, 0.0f, 0, 5, 7},
    };
    for (const auto& s : steps) {
        // The walk changes hurt through a reference, so a copy keeps the table intact. The -9
        // appears in no expected result, so an output that was never written fails the comparison.
        int32_t hurt = s.hurt, cur = -9, index = -9;
        EXPECT_NEAR(v->getHurtTimeByIdx(s.section, hurt, 7, cur, index), s.time, 1e-6) << s.section << "," << s.hurt;
        EXPECT_EQ(hurt, s.hurtAfter) << s.section << "," << s.hurt;
        EXPECT_EQ(cur, s.curSection) << s.section << "," << s.hurt;
        EXPECT_EQ(index, s.index) << s.section << "," << s.hurt;
    }
}

TEST_F(SkillEffectTest, PreHurtWalkStopsAtASectionWithoutPoints) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    int32_t hurt = 0, cur = -1, index = -1;
    EXPECT_NEAR(v->getPreHurtValByIdx(0, hurt, 3, cur, index), 6.0f / 30, 1e-6);
    EXPECT_EQ(index, 0);
    // hurt is set again before each call because the walk may have rewritten it.
    hurt = 1;
    // Hurt 1 lies past the end of section 0, so the walk enters section 1, finds no point there
    // and stops. It does not go on to section 2, and it answers time 0 with the shown index 3.
    EXPECT_FLOAT_EQ(v->getPreHurtValByIdx(0, hurt, 3, cur, index), 0.0f);
    EXPECT_EQ(cur, 1);
    EXPECT_EQ(index, 3);
    hurt = 0;
    // Asked for directly, section 2 does answer. Its running index is 1, because section 0
    // contributes one point and the empty section 1 none.
    EXPECT_NEAR(v->getPreHurtValByIdx(2, hurt, 3, cur, index), 24.0f / 30, 1e-6);
    EXPECT_EQ(index, 1);
}

TEST_F(SkillEffectTest, LastPointOfASectionIsTheSameWhetherOrNotTheWalkRanBefore) {
    const struct {
        int32_t section, hurt;
        // Section 0 has points 0 and 1, so just the second is its last. Section 5 does not exist,
        // and a point there still counts as last.
        bool last;
    } cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {5, 0, true}};
    for (bool walkFirst : {false, true}) {
        // The stored views are dropped so that each pass starts with unread lists. Otherwise the
        // second pass would reuse what the first had loaded, and the two orders would not be
        // compared.
        SkillEffectConfigData::reset();
        auto v = row(1001);
        ASSERT_TRUE(v);
        if (walkFirst) {
            int32_t hurt = 0, cur = 0, index = 0;
            v->getHurtTimeByIdx(0, hurt, 0, cur, index);
        }
        for (const auto& c : cases)
            EXPECT_EQ(v->isLastOfSectionAttacked(c.section, c.hurt), c.last)
                << c.section << "," << c.hurt << " walk first " << walkFirst;
    }
}

TEST_F(SkillEffectTest, HitPointsCountTheWaitFromThePreviousPointAcrossActions) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    // Each result is the gap to the point before it. Waits of 5, 4 and 3 frames at 30 per second
    // put the points at frames 5, 9 and 12, and the third gap crosses from action 0 to action 1.
    EXPECT_NEAR(v->getActAttackedTimeByIdx(0, 0), 5.0f / 30, 1e-6);
    EXPECT_NEAR(v->getActAttackedTimeByIdx(0, 1), 4.0f / 30, 1e-6);
    EXPECT_NEAR(v->getActAttackedTimeByIdx(1, 0), 3.0f / 30, 1e-6);
    // A point or an action past the end answers a wait of 0.
    EXPECT_FLOAT_EQ(v->getActAttackedTimeByIdx(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(v->getActAttackedTimeByIdx(2, 0), 0.0f);
}

TEST_F(SkillEffectTest, AnActionWithoutHitPointsMakesTheNextOneAskForItsElementZero) {
    auto v = row(1004);
    ASSERT_TRUE(v);
    // The count is taken before the first query, because that query is expected to load the lists.
    // Had the empty action been skipped, the wait for (2, 0) would have been 12 - 5 = 7 frames
    // instead of 12.
    int64_t before = readCalls();
    EXPECT_NEAR(v->getActAttackedTimeByIdx(0, 0), 5.0f / 30, 1e-6);
    // The missing element 0 of the empty action reads as 0: the wait counts from the start.
    EXPECT_NEAR(v->getActAttackedTimeByIdx(2, 0), 12.0f / 30, 1e-6);
    // One length per level, one read per element, and the one read of (2, 0).
    EXPECT_EQ(readCalls() - before, 1 + 3 + 2 + 1);
}

TEST_F(SkillEffectTest, ActionToSectionRelationTakesAPairOrANumber) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    // Steps 0 to 2 come from the row; step 3 is past its end and must answer section -1 with time
    // 0, so a caller can test the section for a missing relation.
    const SkillActTimeRelationHurtSec want[] = {{2, 2.0f}, {3, 1.5f}, {4, 2.0f}, {-1, 0.0f}};
    for (int32_t step = 0; step < 4; ++step) {
        auto r = v->getActTimeRelationHurtSecIdx(step);
        EXPECT_EQ(r.hurtSec, want[step].hurtSec) << step;
        EXPECT_FLOAT_EQ(r.countTime, want[step].countTime) << step;
    }
}

TEST_F(SkillEffectTest, ActionsAnswerTheFollowingActionAndMoveTimesTheLastOne) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    // Each pair is the action and the one after it. The last action, 102, has 0 as its follower,
    // and an index past the end gives 0 for both.
    const int32_t wantAct[][2] = {{101, 102}, {102, 0}, {0, 0}};
    for (int32_t i = 0; i < 3; ++i) {
        // Starting at -1 shows that the follower is written even when there is none, since 0 is
        // expected then.
        int32_t next = -1;
        EXPECT_EQ(v->getActionByIdx(i, next), wantAct[i][0]) << i;
        EXPECT_EQ(next, wantAct[i][1]) << i;
    }
    auto m = row(1003);
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->getActPosMoveTimeByIdx(0), 0.5f);
    EXPECT_FLOAT_EQ(m->getActPosMoveTimeByIdx(1), 0.0f);
    // Past the end the move time repeats the last entry, here 0.5, where the action ids above fall
    // to 0. The 0 at index 1 is an entry in its own right and is not replaced.
    EXPECT_FLOAT_EQ(m->getActPosMoveTimeByIdx(3), 0.5f);
}

TEST_F(SkillEffectTest, ContactFlagsAnswerTheSameOnEveryCall) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->checkChangeActTimeByContact(0));
    EXPECT_TRUE(v->checkChangeActTimeByContact(1));
    // The same question is asked twice, so the answer computed at first use and the one given from
    // then on have to agree.
    EXPECT_TRUE(v->checkChangeActTimeByContact(1));
    EXPECT_FALSE(v->checkChangeActTimeByContact(2));
    EXPECT_FALSE(v->checkChangeHurtTimeByContact(0, 0));
    EXPECT_TRUE(v->checkChangeHurtTimeByContact(0, 1));
    EXPECT_TRUE(v->checkChangeHurtTimeByContact(1, 0));
    EXPECT_FALSE(v->checkChangeHurtTimeByContact(1, 1));
    // A hurt or a section that is not in the row answers false, as the missing action does above.
    EXPECT_FALSE(v->checkChangeHurtTimeByContact(2, 0));
}

TEST_F(SkillEffectTest, FlagListsAndTimeListsAnswerTheirDefaultsPastTheEnd) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->getActDelayByIdx(1), 1.0f);
    EXPECT_FLOAT_EQ(v->getActDelayByIdx(2), 0.0f);
    EXPECT_FALSE(v->getActResetStateByIdx(0));
    EXPECT_TRUE(v->getActResetStateByIdx(1));
    // The lists differ in their defaults: past the end the reset state is true, while the delay is
    // 0 and the move flag is false. Sharing one default among them would break this line or its
    // neighbours.
    EXPECT_TRUE(v->getActResetStateByIdx(2));
    EXPECT_TRUE(v->isMoveActByIdx(0));
    EXPECT_FALSE(v->isMoveActByIdx(1));
    EXPECT_FALSE(v->isMoveActByIdx(2));
    EXPECT_TRUE(v->isHitBackByIdx(0));
    EXPECT_FALSE(v->isHitBackByIdx(1));
    EXPECT_FLOAT_EQ(v->getCamShakeTimeByIdx(0), 1.0f);
    EXPECT_FLOAT_EQ(v->getCamShakeDelayByIdx(0), 0.0f);
    EXPECT_FLOAT_EQ(v->getShutterDelayTimeByIdx(0), 0.2f);
    EXPECT_FLOAT_EQ(v->getCamShakeGapLenByIdx(0, 0), 2.5f);
    EXPECT_FLOAT_EQ(v->getCamShakeGapLenByIdx(0, 1), 0.5f);
    // The first shake has two gaps, and the missing third reads as 0.
    EXPECT_FLOAT_EQ(v->getCamShakeGapLenByIdx(0, 2), 0.0f);
    EXPECT_EQ(v->getActPosTypeByIdx(0), 0);
    // No "actPosOffsetVDis": the constant "fight_faceTarget_distance" for every action.
    EXPECT_EQ(v->getActPosOffsetVDisByIdx(0), 120);
    EXPECT_EQ(v->getActPosOffsetVDisByIdx(1), 120);
}

TEST_F(SkillEffectTest, FlatTextListsKeepEmptyTextsAndEffectListsDropThem) {
    auto v = row(1001);
    ASSERT_TRUE(v);
    // A null pointer means that there is no such entry, while an empty text is an entry without
    // content. The pointer is asserted first because the next line dereferences it.
    ASSERT_TRUE(v->getHurtEffectByIdx(1));
    EXPECT_EQ(*v->getHurtEffectByIdx(1), "");
    // "fx_c" is found at index 2 because the empty text before it kept its place.
    EXPECT_EQ(*v->getHurtEffectByIdx(2), "fx_c");
    EXPECT_EQ(v->getHurtEffectByIdx(3), nullptr);
    EXPECT_EQ(v->skillSounds(), (std::vector<std::string>{"s1", ""}));
    ASSERT_TRUE(v->getActAttackedSoundByIdx(0, 1));
    EXPECT_EQ(*v->getActAttackedSoundByIdx(0, 1), "");
    EXPECT_EQ(v->getActAttackedSoundByIdx(1, 0), nullptr);

    using Texts = std::vector<std::string>;
    ASSERT_TRUE(v->getMoveTargetActEffs(0));
    EXPECT_EQ(*v->getMoveTargetActEffs(0), (Texts{"fx_m1", "fx_m2"}));
    // An action whose texts are all empty still has a list, just with nothing in it. Index 2 has
    // no entry and gives null, so callers have to tell the two apart.
    ASSERT_TRUE(v->getMoveTargetActEffs(1));
    EXPECT_TRUE(v->getMoveTargetActEffs(1)->empty());
    EXPECT_EQ(v->getMoveTargetActEffs(2), nullptr);
    ASSERT_TRUE(v->getActAttackedEffsList(0, 0));
    EXPECT_EQ(*v->getActAttackedEffsList(0, 0), (Texts{"fx_h1"}));
    EXPECT_TRUE(v->getActAttackedEffsList(0, 1)->empty());
    EXPECT_EQ(*v->getActAttackedEffsList(1, 0), (Texts{"fx_h3"}));
    EXPECT_EQ(v->getActAttackedEffsList(1, 1), nullptr);
    EXPECT_EQ(*v->getShutterEffectByIdx(0), (Texts{"fx_s1"}));
    EXPECT_EQ(v->getShutterEffectByIdx(1), nullptr);
}

TEST_F(SkillEffectTest, FullRowCostsOneCallPerElementAndPerLengthOnceOnly) {
    auto v = row(1005);
    ASSERT_TRUE(v);
    // Each query is asked at least once and the answers are added up, which gives the second run a
    // single number to compare with. The pointers are dereferenced unchecked, so row 1005 must
    // hold entries for all ten actions and six hurts used here.
    auto everyQuery = [&] {
        float sum = v->countTime() + v->releaseEffTime();
        sum += static_cast<float>(v->releaseEff()->size() + v->releaseEffSound()->size() + v->flyEff()->size());
        sum += static_cast<float>(v->actionsCount() + v->actPosTypeCount() + v->flyTogetherNum() + v->camActionId() +
                                  v->turnType() + v->isHideOther() + v->isMaskOther() + v->isFlyTogether());
        for (int32_t i = 0; i < 10; ++i) {
            int32_t next = 0;
            sum += static_cast<float>(v->getActionByIdx(i, next) + v->getActPosTypeByIdx(i) +
                                      v->getActPosOffsetVDisByIdx(i) + v->getActPosOffsetXByIdx(i) +
                                      v->getActPosOffsetYByIdx(i) + v->getActPosOffsetZByIdx(i) + v->isMoveActByIdx(i) +
                                      v->getActResetStateByIdx(i) + v->checkChangeActTimeByContact(i));
            sum += v->getActDelayByIdx(i) + v->getMoveDelayByIdx(i) + v->getActPosMoveTimeByIdx(i) +
                   v->getActPosMoveLenByIdx(i) + v->getActCountTimeByIdx(i) + v->getActAttackedTimeByIdx(i, 1) +
                   v->getActTimeRelationHurtSecIdx(i).countTime;
            sum += static_cast<float>(v->getActSoundByIdx(i)->size() + v->getActAttackedSoundByIdx(i, 0)->size() +
                                      v->getMoveTargetActEffs(i)->size() + v->getActAttackedEffsList(i, 1)->size());
        }
        for (int32_t i = 0; i < 6; ++i) {
            sum += static_cast<float>(v->getHurtEffectByIdx(i)->size() + v->getHurtSoundByIdx(i)->size() +
                                      v->isHitBackByIdx(i) + v->getShutterEffectByIdx(i)->size() +
                                      v->getCameraShakeAniByIdx(i)->size());
            sum += v->getShutterDelayTimeByIdx(i) + v->getCamShakeTimeByIdx(i) + v->getCamShakeDelayByIdx(i) +
                   v->getCamShakeGapLenByIdx(i, 1);
        }
        sum += static_cast<float>(v->getPreHurtEffectByIdx(2)->size() + v->skillSounds().size() +
                                  v->actEffectList().size() + v->targetEffectList().size() +
                                  v->everyOtherEffectList().size() + v->everyOwnEffectList().size());
        int32_t hurt = 0, cur = 0, index = 0;
        sum += v->getHurtTimeByIdx(1, hurt, 0, cur, index) + v->getPreHurtValByIdx(2, hurt, 0, cur, index);
        sum += static_cast<float>(v->isLastOfSectionAttacked(1, 2) + v->checkChangeHurtTimeByContact(1, 2));
        return sum;
    };
    int64_t before = readCalls();
    float first = everyQuery();
    // Five values are read in the first two sums and eight in the third.
    const int64_t scalars = 13;
    // The pattern used below is one call for the length of a list and one per element, so a flat
    // list of ten costs 11 and the sixteen together 176.
    const int64_t tenLists = 16 * (1 + 10);  // per-action flat lists
    const int64_t sixLists = 7 * (1 + 6);    // per-hurt flat lists
    const int64_t shortLists = (1 + 3) + (1 + 2) + 3 * (1 + 1);
    // A nested list costs its outer length, one length per section and one read per point: 1 + 3 +
    // 6 = 10 for three sections with six points in all.
    const int64_t hurtLists = (1 + 3 + 6) + (1 + 3 + 3) + (1 + 3 + 6);
    const int64_t attacked = 1 + 10 + 20;
    // Ten relations, half of them pairs. A pair costs its length and two elements, a plain number
    // its length and one more read: 1 + 15 + 10 = 26.
    const int64_t relation = 1 + 5 * (1 + 2) + 5 * (1 + 1);
    // The last term goes one level deeper: for each action two inner lengths and three texts are
    // read, so it comes to 1 + 10 + 50 = 61.
    const int64_t perHit = (1 + 10 + 20) + (1 + 10 + 20) + (1 + 10 + 10 * (2 + 3));
    const int64_t perShutter = (1 + 6 + 6) + (1 + 6 + 12);
    // The parts add up to 490 calls. A new column or another way of reading a list changes its own
    // constant above, which is why the sum is kept split.
    EXPECT_EQ(readCalls() - before,
              scalars + tenLists + sixLists + shortLists + hurtLists + attacked + relation + perHit + perShutter);
    before = readCalls();
    EXPECT_FLOAT_EQ(everyQuery(), first);
    // The second run must not reach the configuration at all, so empty and zero answers have to be
    // stored as well as the others.
    EXPECT_EQ(readCalls(), before);
}

TEST_F(SkillEffectTest, ScalarsOfAFullRow) {
    auto v = row(1005);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->id(), 1005);
    EXPECT_FLOAT_EQ(v->countTime(), 3.0f);
    EXPECT_EQ(v->releaseEff(), "fx_release");
    EXPECT_EQ(v->releaseEffSound(), "snd_release");
    EXPECT_FLOAT_EQ(v->releaseEffTime(), 0.2f);
    EXPECT_EQ(v->actionsCount(), 10);
    EXPECT_EQ(v->actPosTypeCount(), 10);
    EXPECT_TRUE(v->isHideOther());
    EXPECT_TRUE(v->isMaskOther());
    // The flag is false although flyTogetherNum() is 2, so neither may be derived from the other.
    EXPECT_FALSE(v->isFlyTogether());
    EXPECT_EQ(v->flyTogetherNum(), 2);
    EXPECT_EQ(v->flyEff(), "fx_fly");
    EXPECT_EQ(v->camActionId(), 5001);
    EXPECT_EQ(v->turnType(), 1);
    // This row has offsets of its own, so 30 is answered here and not the constant 120 that row
    // 1001 falls back to.
    EXPECT_EQ(v->getActPosOffsetVDisByIdx(2), 30);
    EXPECT_FLOAT_EQ(v->getActPosMoveLenByIdx(1), 100.0f);
    EXPECT_EQ(v->actEffectList(), (std::vector<std::string>{"fx_act1", "fx_act2"}));
}

TEST_F(SkillEffectTest, MissingRowWritesAnErrorLineWithTheId) {
    EXPECT_EQ(SkillEffectConfigData::getConfigData(424242), nullptr);
    // The second request must fail and log again: a missing row is not remembered, which is why
    // two lines are expected.
    EXPECT_EQ(SkillEffectConfigData::getConfigData(424242), nullptr);
    EXPECT_EQ(consoleCount("no skill:424242"), 2u);
}

}  // namespace
