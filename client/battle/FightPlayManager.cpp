#include "battle/FightPlayManager.h"

#include <algorithm>

#include "engine/Singletons.h"

FightPlayManager* FightPlayManager::instance() { return &engine::Singletons::get<FightPlayManager>(); }

const std::vector<int32_t>* FightPlayManager::getPosByHLine(int32_t hLine) {
    calls.push_back("getPosByHLine " + std::to_string(hLine));
    auto it = hLinePos_.find(hLine);
    return it == hLinePos_.end() ? nullptr : &it->second;
}

int32_t FightPlayManager::getHLineByPos(int32_t pos) {
    calls.push_back("getHLineByPos " + std::to_string(pos));
    auto it = posLines_.find(pos);
    return it == posLines_.end() ? -1 : it->second.hLine;
}

void FightPlayManager::addSorted(std::vector<int32_t>& list, int32_t pos) {
    if (std::find(list.begin(), list.end(), pos) != list.end()) return;
    list.insert(std::upper_bound(list.begin(), list.end(), pos), pos);
}

void FightPlayManager::setFightCampPos(int32_t pos, int32_t hLine, int32_t vLine) {
    calls.push_back("setFightCampPos " + std::to_string(pos) + " " + std::to_string(hLine) + " " +
                    std::to_string(vLine));
    addSorted(hLinePos_[hLine], pos);
    addSorted(vLinePos_[vLine], pos);
    posLines_[pos] = {hLine, vLine};
}
