#pragma once
// Properties of static classes for the scripts: a class table whose functions
// "__get_<name>" (and "__set_<name>") are bound gets a metatable that turns `Class.name`
// into a getter call and `Class.name = v` into a setter call. Writing a property without a
// setter raises "property 'name' is read-only"; other new keys are stored as usual, so
// scripts may still add their own functions to the class table.
#include <string>
#include <utility>

#include "luabind/BoundTables.h"
#include "luabind/ModuleBinder.h"

class ScriptStatics {
public:
    /// Installs the property metatable on the class table `className` of the current module
    /// (keeps a metatable the table already has, e.g. one making the class callable).
    static void install(luabind::LuaState& st, const std::string& className);
    static std::string getterName(const std::string& property) {
        return std::string(luabind::BoundTables::GETTER_PREFIX) + property;
    }
    static std::string setterName(const std::string& property) {
        return std::string(luabind::BoundTables::SETTER_PREFIX) + property;
    }

    /// Binds the static property `name` (read and write) over a reference to the value, on
    /// a ModuleBinder or a ClassBinder.
    template <class Binder, class V>
    static void refProperty(Binder& b, const std::string& name, V& (*ref)()) {
        b.function(getterName(name), [ref] { return ref(); });
        b.function(setterName(name), [ref](const V& v) { ref() = v; });
    }
    /// Binds the read-only static property `name`.
    template <class Binder, class G>
    static void getter(Binder& b, const std::string& name, G g) {
        b.function(getterName(name), std::move(g));
    }
};
