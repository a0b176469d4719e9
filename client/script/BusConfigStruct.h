#pragma once
// One row of the table "bus2".
#include <string>

struct BusConfigStruct {
    float p = 0;
    std::string r;
};
