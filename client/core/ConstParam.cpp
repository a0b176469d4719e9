/*
 * Parses a constant's text into the number evaluate returns.
 */
#include "core/ConstParam.h"

void ConstParam::setText(const std::string& str, EquationDic*) {
    // Reset first, so a reused object keeps no earlier number.
    value = 0;
    if (!str.empty()) parseFloat(str, value);
}
