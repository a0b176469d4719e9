#pragma once
// Compiles arithmetic formulas over named values into node trees, cached by text.
//
// Only arithmetic: constants, variables and the nine operators of Equation. The cache
// keeps every compiled text for the life of the process, up to MAX_CACHED formulas; later
// texts are compiled on every call (logged once). Texts over MAX_TEXT_LENGTH characters
// are refused.
#include <memory>
#include <string>

#include "core/IEquation.h"

class FormulaUtil {
public:
    /// Longest formula text accepted, in UTF-16 code units.
    static constexpr size_t MAX_TEXT_LENGTH = 4096;
    /// Most formulas kept in the cache.
    static constexpr size_t MAX_CACHED = 10000;

    /// The root node of the formula, blanks (space, U+3000) removed first; the cached root
    /// for a text compiled before. Throws std::invalid_argument for unbalanced parentheses
    /// or a text over MAX_TEXT_LENGTH.
    static std::shared_ptr<IEquation> createFormula(const std::string& value);
    /// The node of one piece of text within a compilation: the dictionary's node for that
    /// exact text, else a new Equation, ConstParam or VariableParam.
    static std::shared_ptr<IEquation> createEquationObj(const std::string& str, EquationDic* eqDic);

    /// The formula cache: cleaned text to root node.
    static EquationDic& dic();
    /// The text without spaces and ideographic spaces.
    static std::string trim(const std::string& value);
};
