/*
 * Compiles a formula text into a tree of nodes and computes the tree's value for a given set of
 * variables. setText swaps groups and then single operations for generated names until one
 * operator is left, and FormulaUtil::createEquationObj resolves those names through the dictionary
 * or builds new nodes, re-entering setText for any text that holds an operator. The name counter
 * pIndex is static, so two compilations must not overlap. Evaluation only reads the tree, so one
 * tree can serve many calls with different values.
 */
#include "core/Equation.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/FormulaUtil.h"

namespace {

// 1: $ # @ (tightest, right operand only); 2: * / % ^; 3: + -.
int opClass(char c) {
    switch (c) {
        case '$':
        case '#':
        case '@': return 1;
        case '*':
        case '/':
        case '%':
        case '^': return 2;
        default: return 3;
    }
}

// The operator that is reduced next: the first of class 1, else the first of class 2,
// else the first.
size_t chooseOperator(const std::vector<char>& ops) {
    // ops.size() stands for "no class 2 operator seen". The operators + * - give index 1, + - give
    // 0, and * $ give 1 because class 1 returns at once.
    size_t firstClass2 = ops.size();
    for (size_t i = 0; i < ops.size(); ++i) {
        const int k = opClass(ops[i]);
        if (k == 1) return i;
        if (k == 2 && firstClass2 == ops.size()) firstClass2 = i;
    }
    return firstClass2 < ops.size() ? firstClass2 : 0;
}

std::string subName() { return std::string(Equation::CONST_SYMBOL) + std::to_string(Equation::pIndex); }

// Math.Round(value, digits, away from zero) in double precision.
double roundAway(double value, int digits) {
    // From 1e16 on a double has no fractional part left to round, so the value passes through
    // unchanged.
    if (std::fabs(value) < 1e16) {
        const double power10 = std::pow(10.0, digits);
        value *= power10;
        double whole = 0;
        const double fraction = std::modf(value, &whole);
        // modf keeps the sign, so halves move away from zero: 0.25 with 1 digit scales to 2.5,
        // becomes 3 and returns 0.3, and -0.25 returns -0.3.
        if (std::fabs(fraction) >= 0.5) whole += fraction < 0 ? -1.0 : 1.0;
        value = whole / power10;
    }
    return value;
}

}  // namespace

bool Equation::isSymbol(char c) {
    switch (c) {
        case '^':
        case '@':
        case '%':
        case '#':
        case '$':
        case '+':
        case '-':
        case '/':
        case '*': return true;
        default: return false;
    }
}

void Equation::setText(const std::string& str, EquationDic* eqDic) {
    if (!eqDic) {
        dic = std::make_unique<EquationDic>();
        eqDic = dic.get();
    }
    std::string text = str;
    // The first ')' and the nearest '(' before it enclose an innermost group: "(a+(b-c))*d"
    // becomes "(a+C_0)*d" and then "C_1*d".
    for (size_t open = text.find('('); open != std::string::npos; open = text.find('(')) {
        const size_t close = text.find(')');
        if (close == std::string::npos) throw std::invalid_argument("formula has a '(' without ')': " + str);
        // With close at 0, close - 1 would wrap round and rfind would search the whole text.
        open = close == 0 ? std::string::npos : text.rfind('(', close - 1);
        if (open == std::string::npos) throw std::invalid_argument("formula has a ')' without '(' before it: " + str);
        // pIndex advances only after the group is compiled, so the group's own text may use the
        // same name: in "(1+2*3)" the inner 2*3 is also C_0. That works because the inner node has
        // already resolved its operands to pointers before the entry is overwritten with the whole
        // group.
        const std::string name = subName();
        (*eqDic)[name] = FormulaUtil::createEquationObj(text.substr(open + 1, close - open - 1), eqDic);
        text.replace(open, close - open + 1, name);
        ++pIndex;
    }

    std::vector<char> ops;
    // There is one more operand than operators, and ops[k] stands between operands[k] and
    // operands[k + 1]. A leading or doubled operator leaves an empty operand, so "-5" splits into
    // "" and "5".
    std::vector<std::string> operands(1);
    for (char c : text) {
        if (isSymbol(c)) {
            ops.push_back(c);
            operands.emplace_back();
        } else {
            operands.back().push_back(c);
        }
    }
    // For "(a+b)" the text is now just "C_0", which the dictionary resolves to the group. op_
    // stays 0, which makes evaluate pass straight through to valueA.
    if (ops.empty()) {
        // Every operator stood inside the groups: the node is its one remaining operand.
        valueA = FormulaUtil::createEquationObj(text, eqDic);
        return;
    }
    // "a+b*c-d" first turns b*c into C_0, then a+C_0 into C_1, and leaves C_1-d for this node.
    while (ops.size() > 1) {
        const size_t k = chooseOperator(ops);
        const std::string name = subName();
        std::string joined = operands[k];
        joined.push_back(ops[k]);
        joined += operands[k + 1];
        (*eqDic)[name] = FormulaUtil::createEquationObj(joined, eqDic);
        ++pIndex;
        ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(k));
        // Erasing the left operand moves the right one into slot k, where the name then replaces
        // it; both lists shrink by one and stay aligned.
        operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(k));
        operands[k] = name;
    }
    op_ = ops[0];
    opCode = std::string(1, op_);
    valueA = FormulaUtil::createEquationObj(operands[0], eqDic);
    valueB = FormulaUtil::createEquationObj(operands[1], eqDic);
}

float Equation::evaluate(const Values& values) const {
    // A node that never received a text has no valueA either and counts as 0.
    if (!op_) return valueA ? valueA->evaluate(values) : 0.0f;
    // These three are handled first because $ and # must not evaluate their left operand. For @
    // the left operand is the number of digits and the right one the value.
    switch (op_) {
        case '$': return std::ceil(valueB->evaluate(values));
        case '#': return std::floor(valueB->evaluate(values));
        case '@': {
            const double v = valueB->evaluate(values);
            const float digits = valueA->evaluate(values);
            // Written as a negated range so that NaN throws as well. The cast below truncates, so
            // 2.9 rounds to 2 digits and -0.5 to 0.
            if (!(digits > -1.0f && digits < 16.0f))
                throw std::runtime_error("formula round digits outside 0 to 15: " + std::to_string(digits));
            return static_cast<float>(roundAway(v, static_cast<int>(digits)));
        }
        default: break;
    }
    const float a = valueA->evaluate(values);
    const float b = valueB->evaluate(values);
    switch (op_) {
        case '*': return a * b;
        case '/': return a / b;
        case '%': return std::fmod(a, b);
        case '^': return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
        case '+': return a + b;
        case '-': return a - b;
        default: return 0.0f;
    }
}
