#pragma once
// A script callback kept by a native owner: a table with up to two of its functions and
// three owner values. Records are pooled (at most 20 idle, last in first out); a record owns
// its references and cleaning it releases them.
#include <cstdint>
#include <memory>
#include <vector>

#include "luabind/LuaRef.h"

class LuaCallBack {
public:
    static constexpr size_t MAX_IDLE = 20;

    int32_t value1 = 0, value2 = 0, value3 = 0;
    std::shared_ptr<luabind::LuaRef> table;
    std::shared_ptr<luabind::LuaRef> fun;
    std::shared_ptr<luabind::LuaRef> otherFun;

    /// The last idle record, cleaned; a new one when none is idle.
    static std::shared_ptr<LuaCallBack> getObject();
    /// Cleans the record and pools it while fewer than 20 are idle; null is ignored.
    static void returnObject(const std::shared_ptr<LuaCallBack>& record);
    /// Returns every record from the last to the first; the list ends empty.
    static void returnObjects(std::vector<std::shared_ptr<LuaCallBack>>* records);
    /// The idle list.
    static std::vector<std::shared_ptr<LuaCallBack>>& idleObjects();
    /// Values to 0; releases otherFun, fun and table (in that order) when alive.
    void clean();
};
