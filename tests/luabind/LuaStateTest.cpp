/*
 * Exercises the Lua state wrapper: which modules it offers, how scripts are loaded, how errors
 * reach C++ and how native code looks up and calls Lua values. Script text comes from the
 * fixture's chunks map, and asked records the module names requested from it, so a test can tell a
 * store lookup from a module that was already there. Several tests end by checking that the Lua
 * stack is empty or the module depth is zero, because a leftover entry would affect later calls on
 * the same state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "LuaTestFixture.h"
#include "luabind/ModuleBinder.h"
#include "support/TempDir.h"

using luabind::LuaError;
using luabind::LuaState;
using luabind::ModuleBinder;

class LuaStateTest : public LuaTestFixture {};

TEST_F(LuaStateTest, ExtensionModulesSitInTheLoadedAndPreloadTables) {
    struct Case {
        const char* expr;
    };
    // The order matters: the socket and mime entries must be seen as preloaded but not yet loaded
    // before the later cases require them, which loads them. In the last case the pattern matches
    // two characters, and match returns the position after them, 3.
    const Case cases[] = {
        {"type(package.loaded.pb) == 'table' and type(package.loaded.pb.encode) == 'function'"},
        {"type(package.loaded.struct) == 'table' and type(package.loaded.struct.pack) == 'function'"},
        {"type(package.loaded.lpeg) == 'table' and type(package.loaded.lpeg.match) == 'function'"},
        {"type(package.loaded.cjson) == 'table' and package.loaded.cjson.encode({1, 2}) == '[1,2]'"},
        {"type(package.loaded['cjson.safe']) == 'table' and package.loaded['cjson.safe'].decode('{') == nil"},
        {"require('cjson') == package.loaded.cjson and require('cjson.safe') == package.loaded['cjson.safe']"},
        {"type(package.preload['socket.core']) == 'function' and package.loaded['socket.core'] == nil"},
        {"type(package.preload['mime.core']) == 'function' and package.loaded['mime.core'] == nil"},
        {"type(require('socket.core').tcp) == 'function'"},
        {"type(require('mime.core').b64) == 'function'"},
        {"require('lpeg').match(require('lpeg').P('ab'), 'abc') == 3"},
    };
    for (const auto& c : cases) EXPECT_TRUE(eval<bool>(c.expr)) << c.expr;
    EXPECT_TRUE(asked.empty()) << "no module above comes from the chunk store";
}

// Both JSON modules refuse text and tables nested deeper than the native reader accepts,
// with an error (cjson) or nil and a message (cjson.safe); 512 levels still pass.
TEST_F(LuaStateTest, JsonModulesRefuseNestingBeyondTheNativeDepth) {
    // nested(n) builds n tables in total, since the loop starts at 2 and the outermost table is
    // the first. text(3) gives [[[]]].
    run(R"(
      function nested(n) local t = {} local top = t for i = 2, n do t[1] = {} t = t[1] end return top end
      function text(n) return string.rep('[', n) .. string.rep(']', n) end
    )");
    struct Case {
        const char* expr;
    };
    // 512 and 513 sit on either side of the limit. Encoding 512 levels gives 1024 characters, one
    // opening and one closing bracket per level. The 100000-level text must end in an ordinary
    // error, not exhaust the native stack.
    const Case cases[] = {
        {"#require('cjson').decode(text(512)) == 1"},
        {"#require('cjson').encode(nested(512)) == 1024"},
        {"not pcall(require('cjson').decode, text(513))"},
        {"not pcall(require('cjson').encode, nested(513))"},
        {"select(2, pcall(require('cjson').decode, text(100000))):find('nested') ~= nil"},
        {"require('cjson.safe').decode(text(513)) == nil"},
        {"select(2, require('cjson.safe').encode(nested(513))):find('nesting') ~= nil"},
    };
    for (const auto& c : cases) EXPECT_TRUE(eval<bool>(c.expr)) << c.expr;
}

TEST_F(LuaStateTest, SocketSwitchOffLeavesNoSocketPreloads) {
    // A second, separate state is needed because the switch is a constructor argument; the result
    // is left in the global r and read from that state's own stack.
    LuaState plain(false);
    plain.doString("r = package.preload['socket.core'] == nil and package.preload['mime.core'] == nil");
    plain.pushPath("r");
    EXPECT_TRUE(lua_toboolean(plain.L(), -1));
}

TEST_F(LuaStateTest, RequireIsServedByTheChunkProviderWithTheModuleName) {
    // Lua passes the module name to the chunk as its first vararg, so name = ... stores "ui.main".
    chunks["ui.main"] = "return { name = ..., value = 42 }";
    run("m = require('ui.main'); again = require('ui.main')");
    EXPECT_EQ(eval<int>("m.value"), 42);
    EXPECT_EQ(eval<std::string>("m.name"), "ui.main");
    EXPECT_TRUE(eval<bool>("m == again"));
    EXPECT_EQ(asked, std::vector<std::string>{"ui.main"}) << "a loaded module is not asked for again";
}

TEST_F(LuaStateTest, NothingIsReadFromTheFileSystem) {
    const testsupport::TempDir folder("luabind_state_test");
    const std::filesystem::path& dir = folder.path();
    // The file really exists and package.path points at its folder, so a stock require would find
    // it. The failure therefore shows that the path is ignored.
    std::ofstream(dir / "diskmod.lua") << "return 'from disk'";
    std::string path = (dir / "diskmod.lua").string();
    run("package.path = '" + dir.string() + "/?.lua;' .. package.path");
    try {
        st->doString("require('diskmod')");
        FAIL() << "require read a file";
    } catch (const LuaError& e) {
        EXPECT_NE(e.message().find("no chunk 'diskmod' in the chunk store"), std::string::npos) << e.message();
    }
    EXPECT_TRUE(eval<bool>("loadfile('" + path + "') == nil"));
    EXPECT_THROW(st->doString("dofile('" + path + "')"), LuaError);
    // Stock Lua has four searchers; with two, the usual file and C library searchers have no
    // place.
    EXPECT_EQ(eval<int>("#package.searchers"), 2);
}

TEST_F(LuaStateTest, LoadfileAndDofileReadThroughTheProvider) {
    chunks["cfg"] = "return 7";
    EXPECT_EQ(eval<int>("dofile('cfg')"), 7);
    EXPECT_EQ(eval<int>("loadfile('cfg')()"), 7);
    // Like the standard loadfile, a failure returns nil and a message instead of raising, so the
    // second result is examined.
    EXPECT_TRUE(eval<bool>("select(2, loadfile('absent')):find('no chunk') ~= nil"));
}

TEST_F(LuaStateTest, BrokenChunkReportsALoadError) {
    // The chunk is found but doesn't compile, so the error must name the module and differ from
    // the one for an absent chunk.
    chunks["bad"] = "return (";
    try {
        st->doString("require('bad')");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_NE(e.message().find("error loading module 'bad' from the chunk store"), std::string::npos) << e.message();
    }
}

TEST_F(LuaStateTest, StartRunsTheBootChunkWhenTheStoreHasIt) {
    // With no boot chunk in the store, start reports false without throwing, and it can be called
    // again once the chunk is there. The counter shows that the chunk ran once.
    EXPECT_FALSE(st->start());
    chunks[LuaState::START_CHUNK_NAME] = "booted = (booted or 0) + 1";
    EXPECT_TRUE(st->start());
    EXPECT_EQ(eval<int>("booted"), 1);
}

TEST_F(LuaStateTest, LuaErrorReachesNativeCodeWithMessageAndTraceback) {
    // inner is called as a plain statement, not as a tail call, so the frames of both functions
    // are still on the stack when the traceback is taken.
    run("function fail() local function inner() error('boom') end inner() end");
    try {
        st->callGlobal("fail");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_EQ(e.message(), "test:1: boom");
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.traceback().find("inner"), std::string::npos) << e.traceback();
        EXPECT_NE(e.traceback().find("fail"), std::string::npos) << e.traceback();
    }
    try {
        st->doString("error({})");
        FAIL();
    } catch (const LuaError& e) {
        // A table carries no text of its own, so the message describes its type instead.
        EXPECT_EQ(e.message(), "(error object is a table value)");
    }
    EXPECT_EQ(lua_gettop(st->L()), 0) << "errors leave the stack as it was";
}

TEST_F(LuaStateTest, LookupsByDottedName) {
    run(R"(
        fn = function() end
        t = { sub = { fn = function() end, deep = {} }, notfn = 3 }
        num = 5
        proxy = setmetatable({}, { __index = function(_, k) return k == 'via' and fn or nil end })
        broken = setmetatable({}, { __index = function() error('no!') end })
    )");
    struct Case {
        const char* path;
        bool function;
        bool table;
    };
    // A path that breaks off, runs through a number or ends in a value of the wrong type gives
    // null, not an error. Lookups do honour __index: proxy.via is found through it, while the
    // error raised by broken's handler is swallowed.
    const Case cases[] = {
        {"fn", true, false},       {"t", false, true},          {"t.sub", false, true},
        {"t.sub.fn", true, false}, {"t.sub.deep", false, true}, {"t.notfn", false, false},
        {"missing", false, false}, {"missing.x.y", false, false}, {"num.x", false, false},
        {"proxy.via", true, false}, {"broken.x", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(st->getFunction(c.path) != nullptr, c.function) << c.path;
        EXPECT_EQ(st->getTable(c.path) != nullptr, c.table) << c.path;
    }
    EXPECT_EQ(lua_gettop(st->L()), 0);
}

TEST_F(LuaStateTest, TypedCallsReturnOneResult) {
    run("function add(a, b) return a + b end function name() return 'hero' end function nothing() end "
        "util = { twice = function(x) return x * 2 end }");
    EXPECT_EQ(st->callGlobal<int>("add", 2, 3), 5);
    EXPECT_DOUBLE_EQ(st->callGlobal<double>("add", 0.5, 0.25), 0.75);
    EXPECT_EQ(st->callGlobal<std::string>("name"), "hero");
    EXPECT_EQ(st->callGlobal<int>("util.twice", 21), 42);
    // An optional result type accepts a function that returns nothing, whereas asking for an int
    // and getting 'hero' throws.
    EXPECT_EQ(st->callGlobal<std::optional<int>>("nothing"), std::nullopt);
    EXPECT_NO_THROW(st->callGlobal("nothing"));
    EXPECT_THROW(st->callGlobal<int>("name"), LuaError);
    EXPECT_THROW(st->callGlobal("missing"), LuaError);
    EXPECT_EQ(lua_gettop(st->L()), 0);
}

TEST_F(LuaStateTest, CallsReadGlobalsRawOnceTheGlobalTableHasAMetatable) {
    // A strict-mode global table: reading a missing global raises.
    const char* strict[] = {"setmetatable", "debug.setmetatable"};
    for (const char* set : strict) {
        // Repeats the fixture setup so that the second way of setting the metatable doesn't start
        // from what the first pass did.
        SetUp();
        run(std::string("function add(a, b) return a + b end ") + set +
            "(_G, { __index = function(_, k) if k == 'virtual' then return add end error('undeclared ' .. k) end })");
        EXPECT_EQ(st->callGlobal<int>("add", 2, 3), 5) << set;
        // The name is absent from the table itself, so the raw read misses and the call falls back
        // to __index, which returns add: 1 + 1 = 2.
        EXPECT_EQ(st->callGlobal<int>("virtual", 1, 1), 2) << set << ": a miss still reads through __index";
        try {
            st->callGlobal("missing");
            ADD_FAILURE() << set;
        } catch (const LuaError& e) {
            // The handler raises 'undeclared missing', but the caller must still get the same
            // message as for a plain missing global.
            EXPECT_EQ(e.message(), "no global function 'missing'") << set;
        }
        EXPECT_EQ(lua_gettop(st->L()), 0);
    }
}

TEST_F(LuaStateTest, SetmetatableKeepsItsChecks) {
    struct Case {
        const char* code;
        const char* message;
    };
    // In the third case the inner call installs a metatable with a __metatable field, which makes
    // the outer call refuse to replace it. Both setters must reject a second argument that is
    // neither nil nor a table.
    const Case cases[] = {
        {"setmetatable({}, 1)", "bad argument #2 to 'setmetatable' (nil or table expected"},
        {"setmetatable(1, {})", "bad argument #1 to 'setmetatable' (table expected, got number)"},
        {"setmetatable(setmetatable({}, { __metatable = 1 }), {})", "cannot change a protected metatable"},
        {"debug.setmetatable(1, 2)", "bad argument #2 to 'setmetatable' (nil or table expected"},
    };
    for (const auto& c : cases) {
        try {
            // The chunk name puts a position in front of the message, which is why the check
            // searches for the text instead of comparing the whole.
            st->doString(c.code, "=test");
            ADD_FAILURE() << c.code;
        } catch (const LuaError& e) {
            EXPECT_NE(e.message().find(c.message), std::string::npos) << c.code << ": " << e.message();
        }
    }
    // Both functions return their first argument, and nil removes a metatable. The debug variant
    // also takes values other than tables, here the number 5.
    run("t = {} mt = {} assert(setmetatable(t, mt) == t and getmetatable(t) == mt) "
        "assert(debug.setmetatable(5, nil) == 5) assert(setmetatable(t, nil) == t and getmetatable(t) == nil)");
}

TEST_F(LuaStateTest, ModuleStackNestsRegistrations) {
    st->beginModule("");
    st->beginModule("game");
    st->beginModule("ui");
    // A binder made without a name registers into the innermost open module, so the function ends
    // up under game.ui. Every beginModule needs its own endModule to bring the depth back to 0.
    ModuleBinder(*st).function("answer", [] { return 42; });
    st->endModule();
    st->endModule();
    st->endModule();
    EXPECT_EQ(st->moduleDepth(), 0u);
    EXPECT_EQ(st->callGlobal<int>("game.ui.answer"), 42);
}

TEST_F(LuaStateTest, PreloadedBindingRunsOnFirstRequire) {
    // The callback holds this counter by reference, so it has to stay alive while the binding can
    // still run.
    int runs = 0;
    st->preloadBinding("Lazy", [&runs](LuaState& s) {
        ++runs;
        ModuleBinder(s, "Lazy").function("twice", [](int x) { return 2 * x; });
    });
    // Registering the binding creates no global yet; the first require runs the callback, and the
    // second reuses the loaded module, so runs stays at 1.
    EXPECT_TRUE(eval<bool>("Lazy == nil"));
    EXPECT_EQ(eval<int>("require('Lazy').twice(4)"), 8);
    EXPECT_EQ(eval<int>("require('Lazy').twice(5)"), 10);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(st->moduleDepth(), 0u);
}

TEST_F(LuaStateTest, ClosingTheStateReleasesItsReferences) {
    run("t = {}");
    auto ref = st->getTable("t");
    ASSERT_TRUE(ref);
    // The reference outlives the Lua state here. Closing must mark it as released, so that the
    // explicit release afterwards has nothing left to free in a state that is gone.
    st->close();
    EXPECT_TRUE(ref->isReleased());
    ref->release();
}
