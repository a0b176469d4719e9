#pragma once
// One operator of a formula applied to two operand nodes.
//
// setText compiles a text in place: parenthesised groups first (innermost, first closed),
// each replaced in the text by a name "C_<n>" entered in the compilation's dictionary;
// then the operators are reduced one at a time, the same way, until one is left. Floor,
// ceiling and round ($ # @) bind tightest and take only the operand to their right; * / % ^
// share one level, + and - the next, each associating to the left. An empty operand is 0.
// A text whose operators all stood inside one group keeps that group as its one operand.
#include <memory>
#include <string>

#include "core/IEquation.h"

class Equation : public IEquation {
public:
    static constexpr const char* MULTIPLICATION = "*";
    static constexpr const char* DIVISION = "/";
    static constexpr const char* ADDITION = "+";
    static constexpr const char* SUBTRACTION = "-";
    static constexpr const char* LEFT_C = "(";
    static constexpr const char* RIGHT_C = ")";
    static constexpr const char* FLOOR = "#";
    static constexpr const char* CEIL = "$";
    static constexpr const char* POWER = "^";
    static constexpr const char* REMAINDER = "%";
    static constexpr const char* ROUND = "@";
    /// Prefix of the names of sub-expressions.
    static constexpr const char* CONST_SYMBOL = "C_";
    /// The nine operator characters.
    static constexpr const char* symbol = "^@%#$+-/*";

    /// Counter for the names of sub-expressions; restarts at 0 for every formula compiled.
    static inline int pIndex = 0;

    /// True for one of the nine operator characters.
    static bool isSymbol(char c);

    /// Throws std::invalid_argument for a "(" without a ")" after it, or a first ")" with
    /// no "(" before it.
    void setText(const std::string& str, EquationDic* eqDic) override;
    float evaluate(const Values& values) const override;

    std::shared_ptr<IEquation> valueA;
    std::shared_ptr<IEquation> valueB;
    /// The operator character; empty for a node that stands for its one operand valueA.
    std::string opCode;
    /// Own dictionary, only when built without one.
    std::unique_ptr<EquationDic> dic;

private:
    char op_ = 0;
};
