#pragma once
// A named variable of a formula, read from the values at evaluation.
#include "core/IEquation.h"

class VariableParam : public IEquation {
public:
    void setText(const std::string& str, EquationDic*) override { vName = str; }
    float evaluate(const Values& values) const override { return values.valueOf(vName); }

    std::string vName;
};
