/*
 * Keeps the effects hung on one actor in a single list, told apart by type and hanger id. add()
 * checks the id's configuration, builds the effect's data and appends the effect; remove() and
 * dropExpired() take entries out and return them to the pool. The owner must call dropExpired()
 * for timed effects to leave the list.
 */
#include "actors/HungEffectList.h"

#include <algorithm>

#include "actors/PlayerEffectData.h"
#include "actors/PlayerHangerItem.h"
#include "actors/ThingPlayer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "script/LuaConfigUtil.h"
#include "script/views/PlayerHangerConfig.h"

namespace {
// A null effect, missing data or a missing id reads as an empty string, so callers can compare
// without testing first.
std::string idOf(const PlayerEffect::Ptr& e) {
    return e && e->data() ? e->data()->srcId().value_or(std::string()) : std::string();
}
int32_t typeOf(const PlayerEffect::Ptr& e) { return e && e->data() ? e->data()->type : 0; }
// No time left to count means lasting; a null entry does not count as lasting.
bool lasting(const PlayerEffect::Ptr& e) { return e && e->data() && e->data()->leftTime() <= 0; }
}  // namespace

void HungEffectList::add(ThingPlayer& owner, int32_t type, const std::string& str) {
    if (str.empty()) return;
    auto item = PlayerHangerConfig::instance()->getHangerItem(str);
    // Items are made for any id; an effect needs the id's own row.
    if (!item || !LuaConfigUtil::hasConfig(PlayerHangerItem::configStr, str)) return;
    // Duplicates are refused just for lasting effects. A timed one with the same type and id is
    // added beside the first.
    if (item->leftTime() <= 0)
        for (const auto& e : list)
            if (typeOf(e) == type && idOf(e) == str) return;
    auto vo = PlayerEffectData::createVo(str);
    if (!vo || !vo->hasConfigData()) {
        // The data object is handed back here because no effect was made to take it over.
        PlayerEffectData::returnVo(vo);
        return;
    }
    vo->type = type;
    vo->isUI = owner._data && owner._data->IsUI;
    auto eff = PlayerEffect::createPlayerEff(vo, engine::alive(owner._root) ? owner._root : nullptr,
                                             engine::alive(owner._avatar) ? owner._avatar : nullptr);
    if (owner._data) eff->setPosOffset(owner._data->hangerPosOffset());
    list.push_back(eff);
}

bool HungEffectList::has(int32_t type, const std::string& srcId) const {
    return std::any_of(list.begin(), list.end(), [&](const PlayerEffect::Ptr& e) {
        return typeOf(e) == type && (srcId.empty() || idOf(e) == srcId);
    });
}

void HungEffectList::remove(int32_t type, const std::string& hangerId, const std::vector<std::string>& ignoreId) {
    // Walking from the end keeps the indices still to visit valid: erasing entry 1 of 3 moves
    // entry 2 down, and that one was already seen.
    for (size_t i = list.size(); i-- > 0;) {
        auto e = list[i];
        if (typeOf(e) != type) continue;
        const std::string id = idOf(e);
        // ignoreId matters just for an empty hangerId. A named id removes its timed effects as
        // well, while an empty one leaves timed effects hanging.
        const bool hit = hangerId.empty()
                             ? lasting(e) && std::find(ignoreId.begin(), ignoreId.end(), id) == ignoreId.end()
                             : id == hangerId;
        if (!hit) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        PlayerEffect::returnEff(e);
    }
}

void HungEffectList::showHide(int32_t type, const std::string& hangerId, bool value) {
    for (const auto& e : list)
        if (typeOf(e) == type && (hangerId.empty() || idOf(e) == hangerId)) e->setEnable(value);
}

void HungEffectList::dropExpired() {
    for (size_t i = list.size(); i-- > 0;) {
        auto e = list[i];
        // Null entries fall through and are erased together with the expired effects.
        if (e && !e->checkDispose()) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        PlayerEffect::returnEff(e);
    }
}

void HungEffectList::updateState() {
    for (const auto& e : list)
        if (e) e->updateState();
}
