#pragma once
// Functions a binder collects before writing them into a table: registering a name twice
// adds an overload, and the table gets one closure per name when the binder ends.
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "Callable.h"
#include "OverloadSet.h"

namespace luabind {

class PendingFunctions {
public:
    void add(const std::string& name, std::unique_ptr<Callable> c);
    bool empty() const { return sets_.empty(); }
    /// Writes one closure per name into the table at `tableIdx` and forgets them.
    void flushClosures(lua_State* L, int tableIdx);
    /// Writes each set's userdata (not a closure) into the table at `tableIdx`.
    void flushSets(lua_State* L, int tableIdx);

private:
    std::vector<std::unique_ptr<OverloadSet>> sets_;
};

}  // namespace luabind
