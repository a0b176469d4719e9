/*
 * Builds the what() text from message and traceback on separate lines, while keeping both parts
 * for the accessors.
 */
#include "LuaError.h"

namespace luabind {

namespace {
std::string joined(const std::string& message, const std::string& traceback) {
    return traceback.empty() ? message : message + "\n" + traceback;
}
}  // namespace

LuaError::LuaError(const std::string& message, const std::string& traceback)
    : std::runtime_error(joined(message, traceback)), message_(message), traceback_(traceback) {}

}  // namespace luabind
