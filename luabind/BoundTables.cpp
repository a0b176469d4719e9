/*
 * Keeps notes of the names bound into each table and combines them with the live Lua state to list
 * members. The notes are filled during binding; listing walks the real table, takes the kind from
 * what it finds there and uses the notes to refine it. Class properties come from the accessor
 * tables of the class's registry entry.
 */
#include "BoundTables.h"

#include "LuaState.h"
#include "StackGuard.h"

namespace luabind {

namespace {
// substr stops at the end of the text, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A getter or setter name gives its property's name; any other name gives itself.
std::string propertyName(const std::string& name, bool& isAccessor) {
    for (auto prefix : {BoundTables::GETTER_PREFIX, BoundTables::SETTER_PREFIX}) {
        if (startsWith(name, prefix)) {
            isAccessor = true;
            return name.substr(prefix.size());
        }
    }
    isAccessor = false;
    return name;
}

void addNames(lua_State* L, int table, std::map<std::string, BoundTables::Member>& out, MemberKind kind) {
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        // Only the value is popped; lua_next needs the key left on top to find the next entry.
        lua_pop(L, 1);
        // Testing the type first matters: lua_tostring would turn a number key into a string in
        // place and confuse lua_next.
        if (lua_type(L, -1) == LUA_TSTRING) {
            std::string n = lua_tostring(L, -1);
            // emplace leaves an existing entry alone, so a property with both getter and setter is
            // listed once and a name found earlier keeps its kind.
            out.emplace(n, BoundTables::Member{n, kind});
        }
    }
}
}  // namespace

const char* kindName(MemberKind kind) {
    switch (kind) {
        case MemberKind::Function: return "function";
        case MemberKind::Method: return "method";
        case MemberKind::Property: return "property";
        case MemberKind::Constant: return "constant";
        case MemberKind::Field: return "field";
    }
    return "field";
}

void BoundTables::note(const std::string& table, const std::string& name, MemberKind kind) {
    bool accessor = false;
    std::string n = propertyName(name, accessor);
    tables_[table].members[n] = accessor ? MemberKind::Property : kind;
}

// Links table and class key in both directions: listOne() goes from table to key, copyClass() from
// key to table.
void BoundTables::noteClass(const std::string& table, const void* classKey) {
    tables_[table].classKey = classKey;
    classPaths_[classKey] = table;
}

// Copies the base members noted so far; names noted on the base later do not follow. An unknown
// base key changes nothing.
void BoundTables::copyClass(const void* baseKey, const std::string& table) {
    auto path = classPaths_.find(baseKey);
    if (path == classPaths_.end()) return;
    auto base = tables_.find(path->second);
    if (base == tables_.end()) return;
    auto members = base->second.members;  // a copy: the insert below may move the map
    auto& into = tables_[table].members;
    // A name the derived table already has keeps its own kind.
    for (auto& [n, k] : members) into.emplace(n, k);
}

std::vector<std::string> BoundTables::tables() const {
    std::vector<std::string> out;
    for (auto& [path, t] : tables_) out.push_back(path);
    return out;
}

std::vector<BoundTables::Member> BoundTables::listOne(lua_State* L, const std::string& path, const Table& t) const {
    StackGuard guard(L);
    std::map<std::string, Member> found;
    LuaState* st = LuaState::from(L);
    if (!st) return {};
    if (path.empty())
        lua_pushglobaltable(L);
    else
        st->pushPath(path);
    int cls = lua_gettop(L);
    if (!lua_istable(L, cls)) return {};
    if (path.empty()) {
        // The global table: only the names bound into it, not every global.
        for (auto& [n, k] : t.members) {
            // A noted name that is now nil in Lua is left out.
            if (lua_getfield(L, cls, n.c_str()) != LUA_TNIL) found.emplace(n, Member{n, k});
            lua_pop(L, 1);
        }
    } else {
        lua_pushnil(L);
        while (lua_next(L, cls) != 0) {
            int type = lua_type(L, -1);
            lua_pop(L, 1);
            if (lua_type(L, -1) != LUA_TSTRING) continue;
            std::string raw = lua_tostring(L, -1);
            bool accessor = false;
            std::string n = propertyName(raw, accessor);
            // Hides metatable entries such as __index. An accessor is kept even when its property
            // name itself starts with two underscores.
            if (!accessor && startsWith(n, "__")) continue;
            auto noted = t.members.find(n);
            // The live value outranks the note: a name noted as Method that now holds a number is
            // listed as Field, and a function without a Method note as Function.
            MemberKind kind;
            if (accessor)
                kind = MemberKind::Property;
            else if (type == LUA_TFUNCTION)
                kind = noted != t.members.end() && noted->second == MemberKind::Method ? MemberKind::Method
                                                                                       : MemberKind::Function;
            else
                kind = noted != t.members.end() && noted->second == MemberKind::Constant ? MemberKind::Constant
                                                                                         : MemberKind::Field;
            // A getter and a setter reduce to one property name and so fill one entry.
            found.insert_or_assign(n, Member{n, kind});
        }
    }
    // The class key's address is the registry key. Without a key, or when the registry holds no
    // table there, the members found so far are the whole result.
    if (t.classKey && lua_rawgetp(L, LUA_REGISTRYINDEX, t.classKey) == LUA_TTABLE) {
        int mt = lua_gettop(L);
        for (const char* part : {"__getters", "__setters"}) {
            if (lua_getfield(L, mt, part) == LUA_TTABLE) addNames(L, lua_gettop(L), found, MemberKind::Property);
            lua_pop(L, 1);
        }
    }
    std::vector<Member> out;
    // The map is ordered by name, and so is the list.
    for (auto& [n, m] : found) out.push_back(m);
    return out;
}

std::map<std::string, std::vector<BoundTables::Member>> BoundTables::list(lua_State* L) const {
    std::map<std::string, std::vector<Member>> out;
    for (auto& [path, t] : tables_) out[path] = listOne(L, path, t);
    return out;
}

}  // namespace luabind
