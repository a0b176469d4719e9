#pragma once
// A fresh singleton registry and a Lua state with an in-memory chunk store per test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singletons.h"
#include "luabind/LuaState.h"

class LuaTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        st = std::make_unique<luabind::LuaState>();
        st->setChunkProvider([this](const std::string& name) -> std::optional<std::string> {
            asked.push_back(name);
            auto it = chunks.find(name);
            if (it == chunks.end()) return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override {
        st.reset();
        engine::Singletons::destroyAll();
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

    /// Runs Lua text; fails the test on a Lua error.
    void run(const std::string& code) {
        try {
            st->doString(code, "=test");
        } catch (const luabind::LuaError& e) {
            FAIL() << e.what();
        }
    }
    template <class R>
    R eval(const std::string& expr) {
        st->doString("__result = function() return " + expr + " end", "=test");
        return st->callGlobal<R>("__result");
    }

    /// Runs a Lua function body (statements ending in a return) and converts its result.
    template <class R>
    R evalBody(const std::string& body) {
        return eval<R>("(function() " + body + " end)()");
    }

    std::unique_ptr<luabind::LuaState> st;
    std::map<std::string, std::string> chunks;
    std::vector<std::string> asked;
};
