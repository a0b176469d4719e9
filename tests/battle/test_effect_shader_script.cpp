// The shader swap's script entry with values a script should not hand over: a start key that
// is no integer, keys beyond 32 bits, a start beyond them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleBindings.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"
#include "engine/Singletons.h"
#include "luabind/Stack.h"
#include "script/engine/EngineBindings.h"
#include "support/BoundLua.h"
#include "ui/widgets/WidgetBindings.h"

namespace {

// Calls EffectUitl.setShader from Lua on an object with a single material, to pin down how the
// start key (fourth argument) and the keys of the shader table (second argument) behave at the
// limits. Every test gets a fresh Lua state with the engine, widget and battle bindings, and
// give() publishes C++ values as the globals that the script snippets name. Ownership matters as
// well as results: one test watches a shader from C++ to see that Lua and the call have both let
// go of it.
class EffectShaderScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Singletons outlive a single test, so any left by an earlier one are removed before the
        // bindings are set up.
        engine::Singletons::destroyAll();
        lua = std::make_unique<BoundLua>(
            std::vector<BoundLua::Queue>{EngineBindings::queue, WidgetBindings::queue, BattleBindings::queue});
        root = engine::SceneObject::create("farRoot");
        auto mat = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("own"));
        root->addComponent<engine::MeshRenderer>()->setSharedMaterials({mat});
        // Lua gets a plain pointer to the transform, and `root` keeps the object behind it alive
        // for the whole test.
        give("tf", &root->transform());
    }
    void TearDown() override {
        // The Lua state goes first, while the objects its values refer to still exist.
        lua.reset();
        engine::SceneObject::destroyAllRoots();
        engine::Singletons::destroyAll();
    }
    // The push and lua_setglobal pair up: the second pops what the first pushed, so the Lua stack
    // is left level.
    template <class T>
    void give(const char* name, const T& v) {
        luabind::push(lua->st->L(), v);
        lua_setglobal(lua->st->L(), name);
    }

    std::unique_ptr<BoundLua> lua;
    std::shared_ptr<engine::SceneObject> root;
};

TEST_F(EffectShaderScriptTest, ARefusedStartLeavesNoShaderHeld) {
    auto held = std::make_shared<engine::Shader>("held");
    std::weak_ptr<engine::Shader> watch = held;
    give("held", held);
    // From here only Lua owns the shader, and the weak pointer sees it go without keeping it
    // alive.
    held.reset();
    lua->checkErrors({
        {"EffectUitl.setShader(tf, {[1] = held}, nil, 2.5)", "bad argument #4"},
        {"EffectUitl.setShader(tf, {[1] = held}, nil, 'x')", "bad argument #4"},
        {"EffectUitl.setShader(tf, {[1] = held}, nil, 0/0)", "bad argument #4"},
    });
    // The collector runs twice because a Lua object with a finalizer is freed only in a cycle
    // after the one that finalizes it.
    lua->run("held = nil; collectgarbage(); collectgarbage()");
    EXPECT_TRUE(watch.expired()) << "the shader list of a refused call was never released";
}

TEST_F(EffectShaderScriptTest, KeysBeyondThirtyTwoBitsStayWhereTheyAre) {
    give("other", std::make_shared<engine::Shader>("other"));
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, so d[1] must stay nil. 1e15
    // is a whole number, so unlike 2.5 it is accepted. 2147483647 is the largest signed 32-bit
    // value, where adding one would overflow; d starts empty there, so the entry found afterwards
    // was written by the call.
    lua->check({
        {"(function() local d = {[4294967297] = other}; EffectUitl.setShader(tf, d, nil, 0, nil, true, nil); "
         "return tostring(d[1] == nil and d[4294967297] == other) end)()",
         "true"},
        {"(function() EffectUitl.setShader(tf, {}, nil, 1e15, nil, true, nil); return 'ran' end)()", "ran"},
        // The last key: the material takes it, and counting on stops at the end.
        {"(function() local d = {}; EffectUitl.setShader(tf, d, other, 2147483647, nil, true, nil); "
         "return tostring(d[2147483647] ~= nil) end)()",
         "true"},
    });
}

}  // namespace
