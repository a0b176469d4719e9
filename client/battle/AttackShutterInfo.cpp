/*
 * Lends out and takes back follow-up hurt entries, clearing them on return so that take() hands
 * out blank ones.
 */
#include "battle/AttackShutterInfo.h"

#include <algorithm>

#include "engine/Singletons.h"

AttackShutterInfo* AttackShutterInfo::instance() { return &engine::Singletons::get<AttackShutterInfo>(); }

std::shared_ptr<AttackShutterInfo> AttackShutterInfo::take() {
    if (_idleList.empty()) return std::make_shared<AttackShutterInfo>();
    auto s = std::move(_idleList.back());
    _idleList.pop_back();
    return s;
}

void AttackShutterInfo::giveBack(const std::shared_ptr<AttackShutterInfo>& info) {
    // A duplicate in the list would later be lent to two attacks at once. The linear search is
    // cheap, as the list is capped.
    if (!info || std::find(_idleList.begin(), _idleList.end(), info) != _idleList.end()) return;
    info->fromId = info->targetId = 0;
    info->sectionIdx = info->hurtIdx = 0;
    info->delayTime = 0;
    if (_idleList.size() < maxIdleCount) _idleList.push_back(info);
}
