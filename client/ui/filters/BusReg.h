#pragma once
// A weighted message pattern: a regular expression and the weight a matching message adds.
#include <string>

class BusReg {
public:
    BusReg(std::string reg, float point) : reg(std::move(reg)), point(point) {}
    std::string reg;
    float point = 0;
};
