/*
 * Recycles buff records through one idle list and answers questions about a buff from its
 * configuration row. returnIdleVo resets records to id 0 and stores them; createBuffVo takes the
 * last one and gives it the wanted id. The row getters go through config(), which caches the row
 * of the current id, so resetTo has to drop that row whenever the id changes. Without a row the
 * getters return neutral defaults.
 */
#include "battle/BuffVo.h"

#include <algorithm>

#include "engine/Singletons.h"

namespace {
struct BuffPool {
    BuffVo::List idle;
};
}  // namespace

BuffVo::List& BuffVo::buffsIdleList() { return engine::Singletons::get<BuffPool>().idle; }

void BuffVo::resetTo(int32_t buffId) {
    _config.reset();
    configRead_ = false;
    _buffId = buffId;
    overlayNum = 0;
    finishRound = 0;
    bShowHanger = true;
    isSpecial = false;
}

BuffVo::Ptr BuffVo::createBuffVo(int32_t buffId) {
    List& idle = buffsIdleList();
    if (idle.empty()) return std::make_shared<BuffVo>(buffId);
    Ptr vo = std::move(idle.back());
    idle.pop_back();
    // A record given back under id 5 waits under id 0, so asking for 5 again still runs resetTo.
    if (vo->_buffId != buffId) vo->resetTo(buffId);
    return vo;
}

void BuffVo::returnIdleVo(List& list) {
    List& idle = buffsIdleList();
    while (!list.empty()) {
        Ptr vo = std::move(list.back());
        list.pop_back();
        if (!vo) continue;
        if (vo->_buffId != 0) vo->resetTo(0);
        // The reset comes before this check, so a record loses its id even when the list is full
        // and it is not kept.
        if (static_cast<int32_t>(idle.size()) >= maxIdleNum) continue;
        if (std::find(idle.begin(), idle.end(), vo) != idle.end()) continue;  // given back twice
        idle.push_back(std::move(vo));
    }
}

BuffVo::Ptr BuffVo::getBuffVo(const List* list, int32_t buffId) {
    if (!list) return nullptr;
    for (const Ptr& vo : *list)
        if (vo && vo->_buffId == buffId) return vo;
    return nullptr;
}

BuffVo::List& BuffVo::sort(List& list) {
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j) {
            int32_t si = list[i]->show_sort(), sj = list[j]->show_sort();
            // Exchange sort: after each outer pass slot i holds the smallest of the rest. Entries
            // must not be null. (show_sort, id) pairs (2,7), (1,9), (1,4) end as (1,4), (1,9),
            // (2,7).
            if (sj < si || (sj == si && list[j]->_buffId < list[i]->_buffId)) std::swap(list[i], list[j]);
        }
    return list;
}

std::shared_ptr<BuffConfigData> BuffVo::config() {
    if (!configRead_) {
        _config = BuffConfigData::getConfig(_buffId);
        // Only a found row counts as read; a missing one is looked up again on the next call.
        configRead_ = _config != nullptr;
    }
    return _config;
}

std::optional<std::string> BuffVo::hangerId() {
    auto c = config();
    return c ? c->hangerId() : std::nullopt;
}
int32_t BuffVo::buffType() {
    auto c = config();
    return c ? c->buffType() : 0;
}
bool BuffVo::canShowHurt() {
    auto c = config();
    // Only the value 1 suppresses it, so a buff without a row shows hurt.
    return !c || c->noShowHurt() != 1;
}
bool BuffVo::bStopPlayAct() {
    // isSpecial wins over the row, here and in bPetrified.
    if (isSpecial) return false;
    auto c = config();
    return c && c->bStopPlayAct() == 1;
}
bool BuffVo::bPetrified() {
    if (isSpecial) return false;
    auto c = config();
    return c && c->bPetrified() == 1;
}
std::optional<std::string> BuffVo::bianxingJid() {
    auto c = config();
    return c ? c->bianxingJid() : std::nullopt;
}
int32_t BuffVo::show_sort() {
    auto c = config();
    return c ? c->show_sort() : 0;
}
int32_t BuffVo::addAct() {
    auto c = config();
    return c ? c->addAct() : 0;
}
std::vector<std::string> BuffVo::showBonesList() {
    auto c = config();
    const std::vector<std::string>* l = c ? c->showBonesList() : nullptr;
    return l ? *l : std::vector<std::string>{};
}
std::vector<int32_t> BuffVo::withoutSpecialList() {
    auto c = config();
    const std::vector<int32_t>* l = c ? c->withoutSpecialList() : nullptr;
    return l ? *l : std::vector<int32_t>{};
}
int32_t BuffVo::effect() {
    auto c = config();
    return c ? c->effect() : 0;
}
