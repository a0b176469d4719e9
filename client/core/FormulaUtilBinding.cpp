/*
 * Gives Lua the createFormula function and the getRsValue method of the nodes it returns. The
 * queued bindFormula registers both, and TableSlot carries the variable table to evaluation
 * without copying it.
 */
#include "core/FormulaUtilBinding.h"

#include "core/FormulaUtil.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"

namespace {

// A Lua table argument read in place: evaluation reads the variables straight from the
// table on the stack.
struct TableSlot {
    lua_State* L = nullptr;
    int idx = 0;
};

}  // namespace

template <>
struct luabind::Stack<TableSlot> {
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE; }
    // The index is made absolute because evaluation may push values: with three values on the
    // stack, -1 becomes 3 and still names the table afterwards.
    static TableSlot get(lua_State* L, int idx) { return {L, lua_absindex(L, idx)}; }
    static std::string name() { return "table"; }
};

namespace {

void bindFormula(luabind::LuaState& st) {
    luabind::ClassBinder<IEquation>(st, "IEquation")
        .method("getRsValue", [](IEquation& e, TableSlot t) { return e.getRsValue(t.L, t.idx); })
        .end();
    luabind::ModuleBinder m(st, "FormulaUtil");
    m.function("createFormula", [](const std::string& text) { return FormulaUtil::createFormula(text); });
}

}  // namespace

void FormulaUtilBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"FormulaUtil", {}, bindFormula}); }
