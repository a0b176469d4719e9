#pragma once
// One row of the table "moduleRe": a script pack and the windows it holds.
#include <string>
#include <vector>

struct ModuleReStruct {
    std::string moduleName;
    std::vector<std::string> wins;
};
