/*
 * Compiles formula texts on demand and shares the resulting trees through a cache keyed by the
 * text without its spaces. On a miss createFormula starts a new name dictionary and counter, and
 * createEquationObj picks the node type; an Equation calls it again for its operands. The
 * dictionary lasts only for that compilation, while the tree keeps its parts alive through shared
 * pointers.
 */
#include "core/FormulaUtil.h"

#include <algorithm>
#include <stdexcept>

#include "core/ConstParam.h"
#include "core/Equation.h"
#include "core/Utf16.h"
#include "core/VariableParam.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"

namespace {

// Shared by all callers; toldFull limits the warning about a full cache to a single one.
struct FormulaState {
    EquationDic cache;
    bool toldFull = false;
};

FormulaState& state() { return engine::Singletons::get<FormulaState>(); }

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

size_t unitCount(const std::string& s) {
    // Bytes bound the UTF-16 length from above; count exactly only when it matters.
    if (s.size() <= FormulaUtil::MAX_TEXT_LENGTH) return s.size();
    return Utf16::toUtf16(s).size();
}

}  // namespace

EquationDic& FormulaUtil::dic() { return state().cache; }

std::string FormulaUtil::trim(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == ' ') continue;
        // The ideographic space takes three bytes in UTF-8: two are skipped here and the third by
        // the loop's own ++i. Spaces inside the text go too, so "a b" becomes "ab".
        if (value.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
            i += kIdeographicSpace.size() - 1;
            continue;
        }
        out.push_back(value[i]);
    }
    return out;
}

std::shared_ptr<IEquation> FormulaUtil::createFormula(const std::string& value) {
    // Measured before trimming, so spaces count towards the limit.
    if (unitCount(value) > MAX_TEXT_LENGTH)
        throw std::invalid_argument("formula text over " + std::to_string(MAX_TEXT_LENGTH) + " characters");
    const std::string text = trim(value);
    FormulaState& st = state();
    if (auto it = st.cache.find(text); it != st.cache.end()) return it->second;
    // Restarting the counter is sound because `names` is new as well. If compiling throws, nothing
    // reaches the cache.
    Equation::pIndex = 0;
    EquationDic names;
    auto root = createEquationObj(text, &names);
    // Nothing is evicted: cached formulas stay, and a later one still gets a working tree that is
    // just not kept.
    if (st.cache.size() < MAX_CACHED) {
        st.cache.emplace(text, root);
    } else if (!st.toldFull) {
        st.toldFull = true;
        engine::Debug::logWarning("formula cache full at " + std::to_string(MAX_CACHED) +
                                  " formulas: later ones are compiled on every call");
    }
    return root;
}

std::shared_ptr<IEquation> FormulaUtil::createEquationObj(const std::string& str, EquationDic* eqDic) {
    if (eqDic) {
        // Must come first, or a generated name such as C_0 would be taken for a variable.
        if (auto it = eqDic->find(str); it != eqDic->end()) return it->second;
    }
    std::shared_ptr<IEquation> node;
    float number = 0;
    // Operators are tested before numbers, so "-5" becomes an Equation with an empty left operand,
    // computed as 0 - 5.
    if (std::any_of(str.begin(), str.end(), Equation::isSymbol))
        node = std::make_shared<Equation>();
    else if (str.empty() || IEquation::parseFloat(str, number))
        node = std::make_shared<ConstParam>();
    else
        node = std::make_shared<VariableParam>();
    node->setText(str, eqDic);
    return node;
}
