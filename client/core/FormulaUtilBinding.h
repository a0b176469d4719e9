#pragma once
// The formula evaluator's script-facing members: FormulaUtil.createFormula and the nodes'
// getRsValue.
namespace luabind {
class BindingRegistry;
}

class FormulaUtilBinding {
public:
    static void queue(luabind::BindingRegistry& reg);
};
