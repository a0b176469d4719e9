#pragma once
// A numeric constant of a formula.
#include "core/IEquation.h"

class ConstParam : public IEquation {
public:
    /// 0 for the empty text, else the parsed number (0 when the text is not one).
    void setText(const std::string& str, EquationDic* eqDic) override;
    float evaluate(const Values&) const override { return value; }

    float value = 0;
};
