/*
 * Checks the request records that ask for a window to open or close, and the layout constants,
 * from C++ and from Lua. Records come from a small idle list, are cleaned when handed back and are
 * then given out again from its end. The Lua tests run expressions and compare their text, then
 * write values from a script and read them back in C++.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Singletons.h"
#include "support/BoundLua.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/UiBindings.h"
#include "ui/windows/WinParam.h"

namespace {

class WinParamTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Singletons::destroyAll(); }
    void TearDown() override { engine::Singletons::destroyAll(); }
};

TEST_F(WinParamTest, ReturnedRecordsAreReusedAndAtMostFiveWait) {
    std::vector<std::shared_ptr<WinParam>> taken;
    // The records get an action and data on purpose, so the later checks can tell a cleaned record
    // from an untouched one.
    for (int i = 0; i < 6; ++i) taken.push_back(WinParam::getWinParam("w" + std::to_string(i), 1, std::any(i)));
    for (auto& p : taken) WinParam::returnWinParam(p);
    // Null is accepted and adds no entry.
    WinParam::returnWinParam(nullptr);
    ASSERT_EQ(WinParam::idleList().size(), 5u);  // the sixth is dropped
    EXPECT_TRUE(WinParam::idleList().back()->winName.empty());
    EXPECT_FALSE(WinParam::idleList().back()->data.has_value());
    auto reused = WinParam::getWinParam("again");
    // Records 0 to 4 fill the list and record 5 finds it full, so the back is taken[4].
    EXPECT_EQ(reused, taken[4]);  // the last idle record
    EXPECT_EQ(reused->winName, "again");
    // The record went in with action 1; 0 shows that no old value leaks into the new request.
    EXPECT_EQ(reused->action, 0);
    EXPECT_EQ(WinParam::idleList().size(), 4u);
}

TEST_F(WinParamTest, ScriptsMakeAndReturnRequests) {
    BoundLua lua({UiBindings::queue});
    // Each pair is a Lua expression and its expected text. The joined constants read 012, so AUTO
    // is 0, OPEN is 1 and CLOSE is 2.
    lua.check({
        {"WinParam.getWinParam('A').action", "0"},
        {"WinParam.getWinParam('A', 2).winName", "A"},
        {"WinParam.getWinParam('A', 1, {k = 3}).data.k", "3"},
        {"WinParam.createWinParam('B', 2, 'x').data", "x"},
        {"WinParam().winName", ""},
        {"WinParam('C', 1, 5).data", "5"},
        {"WinParam.new().action", "0"},
        {"WinParam.ACTION_AUTO .. WinParam.ACTION_OPEN .. WinParam.ACTION_CLOSE", "012"},
        {"WinParam.WINPARAM_MAX_COUNT", "5"},
    });
    lua.run("p = WinParam.getWinParam('D', 1, 'd'); p.action = 2; p:clean(); WinParam.returnWinParam(p)");
    // An empty name, action 0 and a nil value join to "0nil".
    EXPECT_EQ(lua.text("p.winName .. p.action .. tostring(p.data)"), "0nil");
    // Only p was handed back; the records made by the expressions above were not.
    EXPECT_EQ(WinParam::idleList().size(), 1u);
}

TEST_F(WinParamTest, LayersAndWritableScreenSizes) {
    BoundLua lua({UiBindings::queue});
    lua.check({
        {"MainWinDefine.MAPCLICK_LAYER", "0"},
        {"MainWinDefine.NORMAL_WINDOW_LAYER", "4500"},
        {"MainWinDefine.MASK_LAYER", "8500"},
        {"MainWinDefine.MAX_TOP_LAYER", "7500"},
        {"MainWinDefine.DEFAULT_SHADOW_SIZE", "50"},
        {"MainWinDefine.V_width .. 'x' .. MainWinDefine.V_height", "720x1280"},
        {"MainWinDefine.DEFAULT_H_WIDTH .. 'x' .. MainWinDefine.DEFAULT_H_HEIGHT", "360x640"},
        {"MainWinDefine.DEFAULT_SHOW_HEIGHT .. ' ' .. MainWinDefine.MAX_SHOW_HEIGHT", "1440 1580"},
    });
    // Script writes must reach the C++ statics themselves, not a copy held by Lua.
    lua.run("MainWinDefine.V_height = 1560; MainWinDefine.bgWidth = 700");
    EXPECT_EQ(MainWinDefine::V_height, 1560);
    EXPECT_EQ(MainWinDefine::bgWidth, 700);
    // These statics are not reset by TearDown, and the check above expects 720x1280, so they are
    // put back by hand.
    MainWinDefine::V_height = 1280;
    MainWinDefine::bgWidth = 720;
}

}  // namespace
