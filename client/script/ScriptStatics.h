#pragma once
// Properties of static classes for the scripts: a class table whose functions
// "__get_<name>" (and "__set_<name>") are bound gets a metatable that turns `Class.name`
// into a getter call and `Class.name = v` into a setter call. Writing a property without a
// setter raises "property 'name' is read-only"; other new keys are stored as usual, so
// scripts may still add their own functions to the class table.
#include <string>

namespace luabind {
class LuaState;
}

class ScriptStatics {
public:
    /// Installs the property metatable on the class table `className` of the current module
    /// (keeps a metatable the table already has, e.g. one making the class callable).
    static void install(luabind::LuaState& st, const std::string& className);
    static std::string getterName(const std::string& property) { return "__get_" + property; }
    static std::string setterName(const std::string& property) { return "__set_" + property; }
};
