#pragma once
// The script host's Lua state with every client class bound in full, as the start-up binds
// them, for tests and benchmarks that drive the client through real scripts.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Clock.h"
#include "luabind/BindingRegistry.h"
#include "luabind/LuaState.h"
#include "script/LuaBinder.h"
#include "script/LuaManager.h"

namespace testsupport {

/// Makes and binds the host's state; answers the demo's configuration reads
/// (demo/scripts/ConfigReads.lua, from the target's RPG_SOURCE_DIR) for the caller to run.
inline std::string bindClientLua() {
    auto* lm = LuaManager::getInstance();
    lm->lua = std::make_unique<luabind::LuaState>();
    luabind::BindingRegistry reg;
    LuaBinder::Bind(reg);
    engine::ManualClock bindClock;
    while (!reg.runSlice(*lm->lua, 1.0, bindClock)) {
    }
    lm->isBind = true;
    std::ifstream in(std::string(RPG_SOURCE_DIR) + "/demo/scripts/ConfigReads.lua");
    std::stringstream reads;
    reads << in.rdbuf();
    return reads.str();
}

}  // namespace testsupport
