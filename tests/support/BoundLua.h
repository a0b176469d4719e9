#pragma once
// A Lua state with some binding steps run in full, for tests that call bound members from
// real Lua snippets: `check` runs a table of expressions against the texts they give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "luabind/BindingRegistry.h"
#include "luabind/LuaError.h"
#include "luabind/LuaState.h"

class BoundLua {
public:
    using Queue = std::function<void(luabind::BindingRegistry&)>;

    explicit BoundLua(const std::vector<Queue>& queues) : st(std::make_unique<luabind::LuaState>()) {
        luabind::BindingRegistry reg;
        for (const auto& q : queues) q(reg);
        engine::ManualClock clock;
        while (!reg.runSlice(*st, 1.0, clock)) {
        }
        st->doString("function __text() return tostring(__f()) end", "=test");
    }

    /// Runs Lua text; fails the test on a Lua error.
    void run(const std::string& code) {
        try {
            st->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            ADD_FAILURE() << code << "\n" << e.what();
        }
    }
    /// The message of the Lua error the code raises, or "no error".
    std::string errorOf(const std::string& code) {
        try {
            st->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            return e.message();
        }
        return "no error";
    }
    /// tostring of the expression's value.
    std::string text(const std::string& expr) {
        try {
            st->doString("__f = function() return " + expr + " end", "=test");
            return st->callGlobal<std::string>("__text");
        } catch (const luabind::LuaError& e) {
            return "error: " + e.message();
        }
    }

    struct Case {
        std::string expr;
        std::string expected;
    };
    /// Each expression gives its text.
    void check(const std::vector<Case>& cases) {
        for (const auto& c : cases) EXPECT_EQ(text(c.expr), c.expected) << c.expr;
    }
    /// Each snippet raises an error whose message contains its text.
    void checkErrors(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            std::string msg = errorOf(c.expr);
            EXPECT_NE(msg.find(c.expected), std::string::npos) << c.expr << " raised: " << msg;
        }
    }

    std::unique_ptr<luabind::LuaState> st;
};
