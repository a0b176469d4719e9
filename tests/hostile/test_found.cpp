// Faults the hostile walk found, each from real Lua on the full client binding: a table of
// snippets per fault with the text each gives (errors as "error: " and a part of the message).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "luabind/LuaError.h"
#include "luabind/LuaState.h"
#include "luabind/Stack.h"
#include "script/LuaManager.h"
#include "support/ClientLua.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/UIEventListener.h"

namespace {

constexpr const char* kEval = R"lua(
function __eval(src)
  local f, err = load(src, "=case")
  if not f then return "compile: " .. err end
  local ok, v = pcall(f)
  if not ok then return "error: " .. tostring(v) end
  return tostring(v)
end
)lua";

class FoundByTheWalk : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        const std::string reads = testsupport::bindClientLua();
        lua = LuaManager::getInstance()->lua.get();
        lua->doString(reads, "=reads");
        lua->doString(kEval, "=eval");
        engine::Debug::silence();
    }
    void TearDown() override {
        engine::SceneObject::destroyAllRoots();
        engine::Singletons::destroyAll();
    }

    struct Case {
        const char* code;
        const char* result;
    };
    void expect(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            const std::string got = lua->callGlobal<std::string>("__eval", std::string(c.code));
            const std::string want = c.result;
            if (want.rfind("error: ", 0) == 0)
                EXPECT_TRUE(got.rfind("error: ", 0) == 0 && got.find(want.substr(7)) != std::string::npos)
                    << c.code << "\n  got: " << got.substr(0, 200) << "\n  want an error with: " << want.substr(7);
            else
                EXPECT_EQ(got, want) << c.code;
        }
    }

    /// The native object the Lua global `name` holds.
    template <class T>
    std::shared_ptr<T> global(const char* name) {
        lua_State* L = lua->L();
        lua_getglobal(L, name);
        auto v = luabind::Stack<std::shared_ptr<T>>::get(L, -1);
        lua_pop(L, 1);
        return v;
    }

    luabind::LuaState* lua = nullptr;
};

// The ride ids write their bits into the record's state word; a record without one crashed
// the next such write.
TEST_F(FoundByTheWalk, ARecordKeepsItsStateWordWhenAScriptAssignsNil) {
    expect({
        {"d = MpData.new() d.curState = nil", "error: 'curState' (ActionState expected, got nil)"},
        {"d.mount_id = 5 return d.curState:getState(4)", "true"},
        {"u = UsData.new() u.curState = nil", "error: 'curState'"},
        {"u.mount_id = 0 return u.curState:getState(4)", "false"},
        {"r = RoleData.new() s = ActionState.new() s:setState(3, true) r.curState = s return r.curState:getState(3)", "true"},
    });
}

// A script's count sized the text and the loop that fills it: 2^31 - 1 made the client
// allocate gigabytes and loop two billion times on the main thread.
TEST_F(FoundByTheWalk, AMadeTextRefusesACountPastTheCap) {
    expect({
        {"return #AESClass.getRandomChats(65536)", "65536"},
        {"return AESClass.getRandomChats(3, 'q')", "qqq"},
        {"return AESClass.getRandomChats(65537)", "error: getRandomChats: a count of 65537 is above 65536"},
        {"return AESClass.getRandomChats(math.tointeger(2^31 - 1), 'ab')", "error: is above 65536"},
        {"return #AESClass.getRandomChats(-2147483648)", "0"},
        {"return #MiscUtils.GetRandomString(65536)", "65536"},
        {"return MiscUtils.GetRandomString(65537)", "error: GetRandomString: a count of 65537 is above 65536"},
        {"return MiscUtils.GetRandomString(math.tointeger(2^31 - 1))", "error: is above 65536"},
        {"return #MiscUtils.GetRandomString(0)", "0"},
        {"return #TimeTransform.getInstance():secondFill('7', 65536, '0')", "65536"},
        {"return TimeTransform.getInstance():secondFill(7, 3, '0')", "007"},
        {"return TimeTransform.getInstance():secondFill('7', 65537, '0')", "error: secondFill: a count of 65537 is above 65536"},
        {"return TimeTransform.getInstance():secondFill(7, math.tointeger(2^31 - 1), 'ab')", "error: is above 65536"},
    });
}

// The width to shorten to was the length minus 2 in 32 bits: the lowest length overflowed
// (undefined) and the text came back as if it fitted.
TEST_F(FoundByTheWalk, ShorteningToTheLowestLengthGivesWhatAnyImpossibleLengthGives) {
    expect({
        {"return MiscUtils.ReduceStringToLength('abcdef', -5, '..')", ""},
        {"return MiscUtils.ReduceStringToLength('abcdef', math.tointeger(-2^31), '..')", ""},
        {"return MiscUtils.ReduceStringToLength('abcdef', 4, '..')", "ab.."},
    });
}

// The bar area was the widget's size less the offset in 32 bits: an offset at the lowest
// integer overflowed (undefined; the sanitizer run stops on it). The area is held at the
// type's ends instead, and the main bar is drawn within it.
TEST_F(FoundByTheWalk, ABarOffsetAtTheEndsOfTheIntegersLeavesTheBarArea) {
    struct Case {
        const char* code;
        int32_t barWidth, barHeight;
        bool shown;
    };
    const Case cases[] = {
        // 200 + 2^31 and 20 + 2^31 are held at 2^31 - 1; a quarter of that in floats is 2^29.
        {"pb = ProgressBar.new(SceneObject('bars')) pb:SetDimensions(200, 20) "
         "pb:setBarOffset(math.tointeger(-2^31), math.tointeger(-2^31)) pb:setValue(25)",
         536870912, 2147483647, true},
        // 200 - (2^31 - 1) is a negative area: no bar.
        {"pb:setBarOffset(math.tointeger(2^31 - 1), 4) pb:setValue(50)", 0, 16, false},
        {"pb:setBarOffset(20, 4) pb:setMaxValue(200) pb:setValue(100)", 90, 16, true},
    };
    for (const auto& c : cases) {
        expect({{(std::string(c.code) + " return pb.width .. 'x' .. pb.height").c_str(), "200x20"}});
        auto pb = global<ProgressBar>("pb");
        ASSERT_TRUE(pb);
        EXPECT_EQ(pb->mainBar()->width(), c.barWidth) << c.code;
        EXPECT_EQ(pb->mainBar()->height(), c.barHeight) << c.code;
        EXPECT_EQ(pb->mainBar()->isActive(), c.shown) << c.code;
    }
}

// A text's line height was its font size plus 10 in 32 bits: the largest size overflowed
// (undefined; the sanitizer run stops on it). The label grows to the line height, held at
// int's end.
TEST_F(FoundByTheWalk, TheLargestFontSizeKeepsItsLineHeightInRange) {
    expect({
        {"t = TextField.new(SceneObject('texts')) t.fontSize = 40 return t.fontSize .. ' ' .. t.height", "40 50"},
        {"t.fontSize = math.tointeger(2^31 - 1) return t.fontSize .. ' ' .. t.height", "2147483647 2147483647"},
        // The height is read from the rectangle, in floats: 2^31 - 128 is one of them.
        {"u = TextField.new(SceneObject('texts')) u.fontSize = math.tointeger(2^31 - 138) return u.height",
         "2147483520"},
    });
}

// The pointer handlers of an event relay called their script functions bare: one that
// raised left the event (and the frame pass of a long press) through the engine.
TEST_F(FoundByTheWalk, ARaisingPointerHandlerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> errors;
    engine::Debug::setSink([&](engine::LogType t, const std::string& m) {
        if (t == engine::LogType::Error) errors.push_back(m);
    });
    expect({{"l = UIEventListener.Get(SceneObject('relay')) downs = 0 "
             "l.onPress = function(e, down) error('press raised') end "
             "l.onDown = function(e) downs = downs + 1 end "
             "l.onUp = function(e) error('up raised') end return true",
             "true"}});
    auto relay = engine::SceneObject::find("relay");
    ASSERT_TRUE(relay);
    auto listener = relay->getComponent<UIEventListener>();
    ASSERT_TRUE(listener);
    engine::PointerEventData e;
    EXPECT_NO_THROW(listener->onPointerDown(e));
    EXPECT_NO_THROW(listener->onPointerUp(e));
    expect({{"return downs", "1"}});
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("UIEventListener.onPress: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("press raised"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[2].rfind("UIEventListener.onUp: ", 0), 0u) << errors[2];
    engine::Debug::silence();
}

// ---- the server clock ----------------------------------------------------------------

// A tick near the ends of int64 overflowed the server time's sum and its calendar parts
// (undefined behaviour): the time is held at the ends of the date-time range instead.
TEST_F(FoundByTheWalk, AServerTickPastTheCalendarReadsAsTheEndOfTheDateTimeRange) {
    expect({
        // (the clock goes on with real time: a second may pass between the set and the read)
        {"GlobalVar.cur_tick = 1000 local t = GlobalVar.serverTime "
         "local s = os.time({year = t.year, month = t.month, day = t.day, hour = t.hour, min = t.min, sec = t.sec}) "
         "return s == 1000 or s == 1001",
         "true"},
        {"GlobalVar.cur_tick = math.maxinteger local t = GlobalVar.serverTime "
         "return string.format('%d-%d-%d %d:%d:%d', t.year, t.month, t.day, t.hour, t.min, t.sec)",
         "9999-12-31 23:59:59"},
        {"GlobalVar.cur_tick = math.maxinteger return GlobalVar.serverTimeStr", "23:59:59"},
        {"GlobalVar.cur_tick = math.mininteger local t = GlobalVar.serverTime "
         "return string.format('%d-%d-%d %d:%d:%d', t.year, t.month, t.day, t.hour, t.min, t.sec)",
         "1-1-1 0:0:0"},
        {"GlobalVar.cur_tick = math.mininteger return GlobalVar.serverTimeStr", "00:00:00"},
    });
}

}  // namespace
