#pragma once
// Running script text in the host's state from a test.
#include <string>

#include "luabind/LuaError.h"
#include "luabind/LuaState.h"
#include "script/LuaManager.h"

namespace testsupport {

/// Runs `code` in the host's state: the message of the Lua error it raises, or "no error".
inline std::string hostScriptError(const std::string& code) {
    try {
        LuaManager::getInstance()->lua->doString(code, "=test");
    } catch (const luabind::LuaError& e) {
        return e.message();
    }
    return "no error";
}

}  // namespace testsupport
