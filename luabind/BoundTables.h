#pragma once
// What the binders wrote into one state, for introspection: per bound table (a class or a
// static class, by its dotted path from the global table) the member names with their kinds.
// The binders note every name as they bind it; list() reads the live tables and answers each
// name the table really holds, with its noted kind (a value nobody noted is a plain field).
//
// Static properties are pairs of functions "__get_<name>" / "__set_<name>" in the table (a
// metatable turns `Class.name` into the calls); they are noted and listed as one property.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

namespace luabind {

enum class MemberKind {
    Function,  // called with a dot: Class.name(...)
    Method,    // called with a colon on an object or the singleton
    Property,  // read (and maybe written) through the class or an object
    Constant,  // a value the binder wrote
    Field,     // a plain value found in the table
};

/// "function", "method", "property", "constant", "field".
const char* kindName(MemberKind kind);

class BoundTables {
public:
    static constexpr std::string_view GETTER_PREFIX = "__get_";
    static constexpr std::string_view SETTER_PREFIX = "__set_";

    struct Member {
        std::string name;
        MemberKind kind;
    };

    /// Notes a member of the table at `table` ("" for the global table); a getter or setter
    /// function name is noted as the property it serves.
    void note(const std::string& table, const std::string& name, MemberKind kind);
    /// Notes that the table is the class table of the class keyed by `classKey` (its
    /// metatable's key in the registry), whose object properties are listed too.
    void noteClass(const std::string& table, const void* classKey);
    /// Copies the notes of the class keyed by `baseKey` into `table` (a derived class).
    void copyClass(const void* baseKey, const std::string& table);

    /// Every noted table with the members it holds live, by name.
    std::map<std::string, std::vector<Member>> list(lua_State* L) const;
    /// The paths of the noted tables.
    std::vector<std::string> tables() const;

private:
    struct Table {
        std::map<std::string, MemberKind> members;
        const void* classKey = nullptr;
    };
    std::vector<Member> listOne(lua_State* L, const std::string& path, const Table& t) const;

    std::map<std::string, Table> tables_;
    std::map<const void*, std::string> classPaths_;
};

}  // namespace luabind
