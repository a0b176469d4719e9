#pragma once
// The result of a straight walk between two cells: the cells walked through, from the start
// cell and without the end cell, and the side by which the walk left each of them.
#include <cstdint>
#include <map>
#include <vector>

class Cell;

struct CrossCellLine {
    std::vector<Cell*> arr;
    /// Cell index -> side index through which the walk left that cell.
    std::map<int32_t, int32_t> resetCellWall;
};
