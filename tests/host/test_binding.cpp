// The script host's state and its time-sliced binding: slices, the end of binding, lookups,
// garbage collection and disposal.
#include <any>
#include <optional>
#include <vector>

#include "HostFixture.h"
#include "core/MsgUtil.h"

namespace {

struct SliceCase {
    const char* name;
    std::vector<double> stepMs;  // real time each queued step takes
    int runsToBind;              // timer runs until the binding ends
    size_t pendingAfterFirst;    // steps left after the first run
};

class BindingSliceTest : public HostFixture, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(BindingSliceTest, BudgetIsTestedBeforeEachStepOnly) {
    const SliceCase& c = GetParam();
    build("function addLuaWindow() end");
    auto* reg = luabind::BindingRegistry::getInstance();
    reg->clear();
    for (double ms : c.stepMs)
        reg->enqueue({"step", {}, [this, ms](luabind::LuaState&) { clock.advance(ms / 1000.0); }});
    host->onLuaUpdate(0);
    EXPECT_EQ(reg->pending(), c.pendingAfterFirst) << c.name;
    int runs = 1;
    while (!host->isBind && runs < 10) {
        clock.advance(0.011);
        host->onLuaUpdate(0);
        ++runs;
    }
    EXPECT_TRUE(host->isBind) << c.name;
    EXPECT_EQ(runs, c.runsToBind) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Slices, BindingSliceTest,
    ::testing::Values(SliceCase{"queue empties before 5 ms: ends in the same run", {1, 1, 1}, 1, 0},
                      SliceCase{"last step crosses 5 ms: ends in the next run", {3, 3}, 2, 0},
                      SliceCase{"a 20 ms step runs whole and ends the run", {20, 1}, 2, 1},
                      SliceCase{"steps over several runs", {4, 4, 4, 4}, 3, 2}));

using HostBindingTest = HostFixture;

TEST_F(HostBindingTest, EndOfBindingSetsBindCallsAddLuaWindowThenPostsCheckLiuhai) {
    build(R"(
        calls = {}
        function addLuaWindow() calls[#calls + 1] = "addLuaWindow" end
        function whoCalled() return calls[1] == "addLuaWindow" end
    )");
    std::vector<std::string> seen;
    MsgUtil::addEventListener("CHECK_LIUHAI", funcDelegate([&](const std::any&) {
                                  seen.push_back(host->isBind ? "CHECK_LIUHAI bound" : "CHECK_LIUHAI unbound");
                                  seen.push_back(host->callGlobalBool("whoCalled").value_or(false) ? "after window"
                                                                                                     : "before window");
                              }));
    host->StartBuildLua();
    EXPECT_FALSE(host->isBind);
    clock.advance(0.011);
    FrameTimerManager::getInstance()->frameHandle();
    EXPECT_TRUE(host->isBind);
    EXPECT_EQ(seen, (std::vector<std::string>{"CHECK_LIUHAI bound", "after window"}));
    // The timer is gone: later ticks post nothing more.
    clock.advance(0.05);
    FrameTimerManager::getInstance()->frameHandle();
    EXPECT_EQ(seen.size(), 2u);
    // The reference used for the call was released: the global is still there for others.
    EXPECT_TRUE(host->hasGlobalFunction("addLuaWindow"));
}

TEST_F(HostBindingTest, LookupsAnswerNullUntilTheBindingEnds) {
    build(R"(
        function checkMsgListener(id) return id == 5 end
        function receiveMsg(mp) return true end
        function getTraceback() return "trace text" end
        config = {}
        function addLuaWindow() end
    )");
    EXPECT_EQ(host->getFuntion("checkMsgListener"), nullptr);
    EXPECT_EQ(host->getTable("config"), nullptr);
    EXPECT_EQ(host->checkMsgListenerLuaFun(), nullptr);
    EXPECT_FALSE(host->callGlobalBoolArg("checkMsgListener", std::any(5)).has_value());
    EXPECT_EQ(host->getStackInfo(), "lua not create");

    host->onLuaUpdate(0);
    ASSERT_TRUE(host->isBind);
    EXPECT_NE(host->getTable("config"), nullptr);
    EXPECT_EQ(host->getTable("missing"), nullptr);
    EXPECT_EQ(host->getFuntion("missing"), nullptr);
    auto cached = host->checkMsgListenerLuaFun();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(host->checkMsgListenerLuaFun(), cached);
    EXPECT_EQ(host->callGlobalBoolArg("checkMsgListener", std::any(5)), std::optional<bool>(true));
    EXPECT_EQ(host->callGlobalBoolArg("checkMsgListener", std::any(6)), std::optional<bool>(false));
    EXPECT_EQ(host->getStackInfo(), "trace text");
}

// A script call that fails, by a script error or by an argument with no Lua form, answers
// null and the caller goes on; the same call with a plain argument works afterwards.
TEST_F(HostBindingTest, AFailedScriptCallAnswersNullAndTheCallerGoesOn) {
    buildAndBind(R"(
        function addLuaWindow() end
        function check(v) if v == 0 then error("no zero") end return v > 1 end
    )");
    struct NoLuaForm {};
    struct Case {
        const char* what;
        std::any arg;
    } cases[] = {{"script error", std::any(0)}, {"argument without a Lua form", std::any(NoLuaForm{})}};
    for (auto& c : cases) {
        std::optional<bool> r;
        EXPECT_NO_THROW(r = host->callGlobalBoolArg("check", c.arg)) << c.what;
        EXPECT_FALSE(r.has_value()) << c.what;
    }
    EXPECT_EQ(host->callGlobalBoolArg("check", std::any(2)), std::optional<bool>(true));
}

TEST_F(HostBindingTest, BuildLuaASecondTimeKeepsTheState) {
    buildAndBind("function addLuaWindow() end");
    lua_State* L = host->lua->L();
    run("LuaManager.getInstance():buildLua()");
    EXPECT_EQ(host->lua->L(), L);
}

TEST_F(HostBindingTest, LuaGcRunsScriptCleanUpAndTheCollectorStillFinishesCycles) {
    buildAndBind(R"(
        gcCalls = 0
        function addLuaWindow() end
        function LuaGC() gcCalls = gcCalls + 1 end
        function gcCount() return gcCalls end
        function churn()
          weak = setmetatable({}, {__mode = "v"})
          weak[1] = {}
          for i = 1, 200000 do local t = {i} end
          return weak[1] == nil
        end
    )");
    host->luaGC();
    EXPECT_EQ(host->lua->callGlobal<int>("gcCount"), 1);
    // Without a step multiplier the incremental collector would never finish a cycle again.
    EXPECT_TRUE(host->lua->callGlobal<bool>("churn"));
}

TEST_F(HostBindingTest, LuaGcWithoutScriptCleanUpCollectsNothing) {
    buildAndBind(R"(
        function addLuaWindow() end
        function alive() return weak[1] ~= nil end
    )");
    run("collectgarbage('stop'); weak = setmetatable({}, {__mode = 'v'}); weak[1] = {}");
    host->luaGC();
    EXPECT_TRUE(host->lua->callGlobal<bool>("alive"));
}

TEST_F(HostBindingTest, DisposeClosesTheStateAndLookupsGoNull) {
    buildAndBind("function addLuaWindow() end function f() return true end");
    host->dispose();
    EXPECT_EQ(host->lua, nullptr);
    EXPECT_TRUE(host->isBind);
    EXPECT_EQ(host->getFuntion("f"), nullptr);
    EXPECT_FALSE(host->callGlobalBool("f").has_value());
}

// Disposing the host from a script, directly, from a coroutine or from a script callback
// that native code runs, would close the state under the running call: it is refused with
// an error and the state goes on; native code disposes it once no script runs.
TEST_F(HostBindingTest, DisposeFromAScriptIsRefusedAndTheStateGoesOn) {
    buildAndBind(R"(
        function addLuaWindow() end
        function f() return true end
        function viaCall() return select(2, pcall(function() LuaManager.getInstance():dispose() end)) end
        function viaCoroutine()
          return select(2, coroutine.resume(coroutine.create(function() LuaManager.getInstance():dispose() end)))
        end
        function callback() LuaManager.getInstance():dispose() end
    )");
    for (const char* fn : {"viaCall", "viaCoroutine"}) {
        const std::string err = host->lua->callGlobal<std::string>(fn);
        EXPECT_NE(err.find("LuaManager.dispose: refused while the scripts run"), std::string::npos) << fn << ": " << err;
    }
    EXPECT_THROW(host->lua->callGlobal<void>("callback"), luabind::LuaError);
    ASSERT_NE(host->lua, nullptr);
    EXPECT_FALSE(host->disposed);
    EXPECT_EQ(host->callGlobalBool("f"), std::optional<bool>(true));
    EXPECT_TRUE(host->dispose());
    EXPECT_EQ(host->lua, nullptr);
}

}  // namespace
