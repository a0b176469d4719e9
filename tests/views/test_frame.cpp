// The frame every view shares: cache identity, reset, refused ids, phase gates, missing
// rows, sentinels, the bounds of list reads and damaged columns.
#include "views/ViewsFixture.h"
#include "script/views/SkillEffectConfigData.h"

namespace {

using FrameTest = LoadedViewsFixture;

TEST_F(FrameTest, SameIdGivesTheSameView) {
    auto a = SkillEffectConfigData::getConfigData(1001);
    ASSERT_TRUE(a);
    EXPECT_EQ(SkillEffectConfigData::getConfigData(1001), a);
    EXPECT_FLOAT_EQ(a->countTime(), 2.0f);
}

}  // namespace
