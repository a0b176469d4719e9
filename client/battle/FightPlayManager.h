#pragma once
// The battle bookkeeping of camp positions on the formation grid's lines: which positions
// lie on a horizontal line and which line a position lies on. Only this part is built so
// far; every call is recorded in `calls` ("getPosByHLine 2", "setFightCampPos 4 1 0").
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FightPlayManager {
public:
    static FightPlayManager* instance();

    /// The positions on horizontal line `hLine`, ascending; null when none was put there.
    const std::vector<int32_t>* getPosByHLine(int32_t hLine);
    /// The horizontal line position `pos` was put on, or -1.
    int32_t getHLineByPos(int32_t pos);
    /// Puts the position on both lines (once each, the horizontal list kept sorted).
    void setFightCampPos(int32_t pos, int32_t hLine, int32_t vLine);

    std::vector<std::string> calls;

private:
    struct Lines {
        int32_t hLine = -1, vLine = -1;
    };
    static void addSorted(std::vector<int32_t>& list, int32_t pos);

    std::map<int32_t, std::vector<int32_t>> hLinePos_, vLinePos_;
    std::map<int32_t, Lines> posLines_;
};
