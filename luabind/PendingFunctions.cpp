/*
 * Gathers callables into one overload set per name, in order of first registration, until a flush
 * moves each set into a Lua table and empties the collector.
 */
#include "PendingFunctions.h"

#include "RawTable.h"

namespace luabind {

void PendingFunctions::add(const std::string& name, std::unique_ptr<Callable> c) {
    for (auto& s : sets_) {
        if (s->name() == name) {
            s->add(std::move(c));
            return;
        }
    }
    sets_.push_back(std::make_unique<OverloadSet>(name));
    sets_.back()->add(std::move(c));
}

void PendingFunctions::flushClosures(lua_State* L, int tableIdx) {
    tableIdx = lua_absindex(L, tableIdx);
    for (auto& s : sets_) {
        // Copied before the move below: s is null afterwards, yet setField still needs the name
        // once the value is pushed.
        std::string name = s->name();
        OverloadSet::pushClosure(L, std::move(s));
        RawTable::setField(L, tableIdx, name.c_str());
    }
    sets_.clear();
}

void PendingFunctions::flushSets(lua_State* L, int tableIdx) {
    tableIdx = lua_absindex(L, tableIdx);
    for (auto& s : sets_) {
        std::string name = s->name();
        OverloadSet::pushUserdata(L, std::move(s));
        RawTable::setField(L, tableIdx, name.c_str());
    }
    sets_.clear();
}

}  // namespace luabind
