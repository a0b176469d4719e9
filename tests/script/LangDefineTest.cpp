/*
 * Checks the built-in texts that LangDefine returns by number. Ids 1 to 20 each give a non-empty
 * text, with several ids sharing the one for cancel, and ids outside that range give null instead
 * of an empty text.
 */
#include <gtest/gtest.h>

#include "engine/Singletons.h"
#include "script/LangDefine.h"

namespace {

class LangDefineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }
};

TEST_F(LangDefineTest, CancelTextsShareOneValue) {
    EXPECT_EQ(LangDefine::getValue(2), "取消");
    for (int id : {8, 9, 10, 11}) EXPECT_EQ(LangDefine::getValue(id), LangDefine::getValue(2)) << id;
}

TEST_F(LangDefineTest, StartUpTextsAreAsShown) {
    // The "{1}" marks come back unfilled; putting a value in is left to the caller.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "确认"},
        {3, "需要下载{1}资源，是否继续？"},
        {12, "资源更新{1}%"},
        {13, "检查资源更新……"},
        {15, "解压资源{1}%（不消耗流量）"},
        {19, "《健康游戏忠告》"},
        {20, "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(LangDefine::getValue(id), text) << id;
}

TEST_F(LangDefineTest, EveryIdFromOneToTwentyHasAText) {
    for (int id = 1; id <= 20; ++id) {
        const auto v = LangDefine::getValue(id);
        // Has to be an ASSERT, since the next line dereferences the optional and must not run when
        // it is empty.
        ASSERT_TRUE(v.has_value()) << id;
        EXPECT_FALSE(v->empty()) << id;
    }
}

TEST_F(LangDefineTest, IdsOutsideTheTableGiveNull) {
    // 0 and 21 are the direct neighbours of the valid range, so an off-by-one at either end shows
    // here.
    for (int id : {0, -1, 21, 10001}) EXPECT_EQ(LangDefine::getValue(id), std::nullopt) << id;
}

}  // namespace
