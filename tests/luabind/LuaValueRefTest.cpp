/*
 * Exercises the handles through which C++ holds Lua values: when two count as equal, how a call
 * passes arguments and reports errors, how fields are looked up, and what is left after release.
 * The values begin as globals made by a Lua snippet, and the tests then fetch them as shared
 * handles, through the stack or with getTable. What a call passed is checked from the Lua side, by
 * reading back what the function recorded.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "LuaTestFixture.h"
#include "luabind/LuaValueRef.h"

using luabind::LuaError;
using luabind::LuaRef;
using luabind::LuaState;
using luabind::LuaValueRef;

class LuaValueRefTest : public LuaTestFixture {
protected:
    // Takes the handle from index -1, the value pushPath has just put on top. The guard covers
    // that push; CallErrorsBecomeLuaErrors depends on it when it expects an empty stack at its
    // end.
    std::shared_ptr<LuaRef> global(const std::string& name) {
        luabind::StackGuard g(st->L());
        st->pushPath(name);
        return LuaValueRef::fromStack(st->L(), -1);
    }
    std::shared_ptr<LuaRef> released(const std::string& name) {
        auto r = global(name);
        r->release();
        return r;
    }
};

TEST_F(LuaValueRefTest, ReferencesAreEqualWhenTheyNameTheSameValue) {
    run("t1 = {} t2 = {} alias = t1 f = function() end g = function() end sameF = f");
    // Declared before the guard and the foreign handle, so it is destroyed after both; they refer
    // to this state and must not outlive it.
    LuaState other;
    other.doString("t1 = {}");
    luabind::StackGuard guard(other.L());
    other.pushPath("t1");
    std::shared_ptr<LuaRef> foreign = LuaValueRef::fromStack(other.L(), -1);

    struct Case {
        const char* what;
        std::shared_ptr<LuaRef> a, b;
        bool equal;
    };
    const Case cases[] = {
        {"two absent", nullptr, nullptr, true},
        {"absent and released", nullptr, released("t1"), true},
        {"two released", released("t1"), released("t2"), true},
        {"same table twice", global("t1"), global("t1"), true},
        {"table and its alias", global("t1"), global("alias"), true},
        {"different tables", global("t1"), global("t2"), false},
        {"same function", global("f"), global("sameF"), true},
        {"different functions", global("f"), global("g"), false},
        {"live and absent", global("t1"), nullptr, false},
        {"live and released", global("t1"), released("t1"), false},
        {"tables of two states", global("t1"), foreign, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(luabind::refEquals(c.a, c.b), c.equal) << c.what;
        EXPECT_EQ(luabind::refEquals(c.b, c.a), c.equal) << c.what << " (swapped)";
    }
}

TEST_F(LuaValueRefTest, CallPassesSelfOrNilThenTheArgument) {
    run("owner = {} function f(self, a) got = { self = self, a = a, n = select('#', self, a) } end");
    auto f = global("f");
    auto owner = global("owner");
    f->call(owner.get(), std::any(5));
    EXPECT_TRUE(eval<bool>("rawequal(got.self, owner) and got.a == 5 and got.n == 2"));
    f->call(nullptr, std::any(std::string("x")));
    EXPECT_TRUE(eval<bool>("got.self == nil and got.a == 'x'"));
    f->call(nullptr, std::any());
    EXPECT_TRUE(eval<bool>("got.self == nil and got.a == nil"));
}

TEST_F(LuaValueRefTest, CallErrorsBecomeLuaErrors) {
    run("function bad() error('nope') end");
    auto f = global("bad");
    try {
        f->call(nullptr, std::any());
        FAIL();
    } catch (const LuaError& e) {
        // The chunk name "=test" that run passes supplies the "test:" prefix, and error adds the
        // line number, 1.
        EXPECT_EQ(e.message(), "test:1: nope");
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
    }
    f->release();
    EXPECT_THROW(f->call(nullptr, std::any()), LuaError);
    // Neither the Lua error nor the call on a released handle may leave values on the stack.
    EXPECT_EQ(lua_gettop(st->L()), 0);
}

TEST_F(LuaValueRefTest, TypedInvokeAndFieldLookup) {
    run("obj = { mul = function(a, b) return a * b end, n = 1 }");
    auto obj = st->getTable("obj");
    ASSERT_TRUE(obj);
    auto mul = obj->getField("mul");
    ASSERT_TRUE(mul && mul->isFunction());
    EXPECT_EQ(mul->invoke<int>(6, 7), 42);
    EXPECT_FALSE(obj->getField("absent"));
    EXPECT_FALSE(mul->getField("x")) << "a function has no fields";
}

TEST_F(LuaValueRefTest, ReleaseFreesTheRegistrySlot) {
    run("t = {}");
    auto r = st->getTable("t");
    EXPECT_FALSE(r->isReleased());
    r->release();
    EXPECT_TRUE(r->isReleased());
    EXPECT_EQ(r->type(), LUA_TNIL);
    // A repeated release has to be harmless.
    r->release();
}
