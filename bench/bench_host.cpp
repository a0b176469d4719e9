// A typed configuration read (one script call of "getConfigInLuaInt" through the cached
// function), against the same call written with the plain Lua C API on the same state.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "RatioReporter.h"
#include "engine/Clock.h"
#include "engine/Player.h"
#include "engine/Singletons.h"
#include "luabind/LuaState.h"
#include "script/LuaConfigUtil.h"
#include "script/LuaManager.h"

namespace {

constexpr const char* kBoot = R"(
function addLuaWindow() end
local const = { monster_show_interval_android = { floatvalue = 0.25 } }
function getConfigInLuaInt(t, row, col) local r = const[row] return r and r[col] or 0 end
)";

struct Host {
    engine::ManualClock clock;
    engine::Player player{clock};
    Host() {
        engine::Singletons::destroyAll();
        auto* h = LuaManager::getInstance();
        h->onDecompress(luabind::LuaState::START_CHUNK_NAME, kBoot);
        h->buildLua();
        h->onLuaUpdate(0);
    }
    ~Host() { engine::Singletons::destroyAll(); }
};

void BM_TypedConfigRead(benchmark::State& state) {
    Host host;
    float sum = 0;
    for (auto _ : state) {
        sum += LuaConfigUtil::getConfigFloat("const", "monster_show_interval_android", "floatvalue");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TypedConfigRead);

void BM_PlainLuaCall(benchmark::State& state) {
    Host host;
    lua_State* L = LuaManager::getInstance()->lua->L();
    lua_getglobal(L, "getConfigInLuaInt");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    float sum = 0;
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushstring(L, "const");
        lua_pushstring(L, "monster_show_interval_android");
        lua_pushstring(L, "floatvalue");
        if (lua_pcall(L, 3, 1, 0) == LUA_OK) sum += static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        benchmark::DoNotOptimize(sum);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
}
BENCHMARK(BM_PlainLuaCall);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (const int rc = reporter.run(argc, argv)) return rc;
    reporter.printRatio("typed configuration read vs plain C API call", "BM_TypedConfigRead", "BM_PlainLuaCall");
    benchmark::Shutdown();
    return 0;
}
