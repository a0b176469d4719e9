// The binder's two crossings side by side with the plain Lua C API doing the same work:
// a native call into a Lua global (goal: at most 1.10x the plain call) and a Lua call
// into a bound native method (against a hand-written lua_CFunction method), on a
// script-owned object of a class with methods only and of a class with a property.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "engine/Singletons.h"
#include "luabind/ClassBinder.h"
#include "luabind/LuaState.h"
#include "luabind/ProtectedCall.h"

namespace {

constexpr int kLuaLoop = 1000;

class Counter {
public:
    int add(int d) { return value += d; }
    int value = 0;
};

std::unique_ptr<luabind::LuaState> makeState() {
    auto st = std::make_unique<luabind::LuaState>();
    st->doString("function add(a, b) return a + b end");
    return st;
}

void BM_NativeToLua_Binder(benchmark::State& state) {
    auto st = makeState();
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(i = st->callGlobal<int64_t>("add", i, 1));
}
BENCHMARK(BM_NativeToLua_Binder);

void BM_NativeToLua_PlainApi(benchmark::State& state) {
    auto st = makeState();
    lua_State* L = st->L();
    lua_Integer i = 0;
    for (auto _ : state) {
        int top = lua_gettop(L);
        lua_pushcfunction(L, luabind::ProtectedCall::handler);
        int h = lua_gettop(L);
        if (lua_getglobal(L, "add") != LUA_TFUNCTION) state.SkipWithError("no function");
        lua_pushinteger(L, i);
        lua_pushinteger(L, 1);
        if (lua_pcall(L, 2, 1, h) != LUA_OK) state.SkipWithError("call failed");
        int isInteger = 0;
        i = lua_tointegerx(L, -1, &isInteger);
        if (!isInteger) state.SkipWithError("not an integer");
        lua_settop(L, top);
        benchmark::DoNotOptimize(i);
    }
}
BENCHMARK(BM_NativeToLua_PlainApi);

void runLoop(benchmark::State& state, luabind::LuaState& st) {
    for (auto _ : state) st.callGlobal("loop");
    state.SetItemsProcessed(state.iterations() * kLuaLoop);
}

void BM_LuaToNative_Binder(benchmark::State& state) {
    auto st = makeState();
    luabind::ClassBinder<Counter>(*st, "Counter").constructor<>().method("add", &Counter::add).end();
    st->doString("local c = Counter() function loop() for i = 1, " + std::to_string(kLuaLoop) + " do c:add(1) end end");
    runLoop(state, *st);
}
BENCHMARK(BM_LuaToNative_Binder);

// The same call on a class with a property: members are read through the class's __index
// function (the way of every class with properties and of objects the engine owns).
void BM_LuaToNative_BinderWithProperty(benchmark::State& state) {
    auto st = makeState();
    luabind::ClassBinder<Counter>(*st, "Counter")
        .constructor<>()
        .method("add", &Counter::add)
        .property("value", &Counter::value)
        .end();
    st->doString("local c = Counter() function loop() for i = 1, " + std::to_string(kLuaLoop) + " do c:add(1) end end");
    runLoop(state, *st);
}
BENCHMARK(BM_LuaToNative_BinderWithProperty);

int plainAdd(lua_State* L) {
    auto* c = static_cast<Counter*>(luaL_checkudata(L, 1, "PlainCounter"));
    lua_pushinteger(L, c->add(static_cast<int>(luaL_checkinteger(L, 2))));
    return 1;
}

void BM_LuaToNative_PlainCFunction(benchmark::State& state) {
    auto st = makeState();
    lua_State* L = st->L();
    luaL_newmetatable(L, "PlainCounter");
    lua_newtable(L);
    lua_pushcfunction(L, plainAdd);
    lua_setfield(L, -2, "add");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    new (lua_newuserdatauv(L, sizeof(Counter), 0)) Counter();
    luaL_setmetatable(L, "PlainCounter");
    lua_setglobal(L, "plainCounter");
    st->doString("local c = plainCounter function loop() for i = 1, " + std::to_string(kLuaLoop) + " do c:add(1) end end");
    runLoop(state, *st);
}
BENCHMARK(BM_LuaToNative_PlainCFunction);

void printRatio(const RatioReporter& r, const char* what, const char* ours, const char* peer) {
    const auto q = r.ratio(ours, peer, RatioReporter::Clock::Wall);
    if (!q) return;
    const std::string spread = q->repeated() ? " (" + q->spread(2) + ")" : "";
    std::printf("%s: binder/plain ratio %.2fx%s\n", what, q->value, spread.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    printRatio(reporter, "native call into a Lua global", "BM_NativeToLua_Binder", "BM_NativeToLua_PlainApi");
    printRatio(reporter, "Lua call into a bound native method", "BM_LuaToNative_Binder", "BM_LuaToNative_PlainCFunction");
    printRatio(reporter, "Lua call into a bound native method (class with properties)",
               "BM_LuaToNative_BinderWithProperty", "BM_LuaToNative_PlainCFunction");
    benchmark::Shutdown();
    engine::Singletons::destroyAll();
    return 0;
}
