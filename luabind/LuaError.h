#pragma once
// A Lua error seen from native code: the error message and the Lua traceback taken where
// the error was raised. Every protected call of the binding layer reports failures with it.
#include <stdexcept>
#include <string>

namespace luabind {

class LuaError : public std::runtime_error {
public:
    LuaError(const std::string& message, const std::string& traceback);

    /// The error message alone (what the script passed to error, with its position).
    const std::string& message() const { return message_; }
    /// The "stack traceback:" text; empty when the error did not come from running Lua.
    const std::string& traceback() const { return traceback_; }

private:
    std::string message_;
    std::string traceback_;
};

}  // namespace luabind
