/*
 * Keeps a scene's actors in two containers that must change together: the table finds an actor by
 * role id, the list gives the order of the walks. New ids enter both in add(), and erase() takes
 * an id out of both. The removals by id, by side and by kind unregister an actor before they
 * dispose it, while the removal by pointer disposes first.
 */
#include "actors/ThingMap.h"

#include <algorithm>
#include <charconv>

#include "actors/AnimalPlayer.h"
#include "engine/SafeMath.h"

namespace {

/// The living fighting record of a fighting actor of the side (-1: any side), else null.
std::shared_ptr<AnData> livingFighter(const std::shared_ptr<ThingPlayer>& p, int32_t side) {
    auto* a = dynamic_cast<AnimalPlayer*>(p.get());
    if (!a) return nullptr;
    auto d = a->anData();
    if (!d || d->isDead()) return nullptr;
    if (side != -1 && d->formationType() != side) return nullptr;
    return d;
}

}  // namespace

std::shared_ptr<ThingPlayer> ThingMap::get(int64_t id) const {
    auto it = thingDic.find(id);
    return it == thingDic.end() ? nullptr : it->second;
}

std::optional<int64_t> ThingMap::parseId(const std::string& text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // "12a" stops before the a, so ptr is not the end; a number too large for 64 bits is reported
    // through ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::shared_ptr<ThingPlayer> ThingMap::get(const std::string& id) const {
    auto v = parseId(id);
    return v ? get(*v) : nullptr;
}

void ThingMap::add(const std::shared_ptr<ThingPlayer>& actor) {
    if (!actor || !actor->data()) return;
    const int64_t id = actor->data()->roleId;
    auto it = thingDic.find(id);
    if (it == thingDic.end()) {
        thingDic.emplace(id, actor);
        thingIds.push_back(id);
        return;
    }
    if (it->second == actor) return;
    // The new actor takes the slot before the old one is disposed, so a lookup made during
    // dispose() finds the new one. The id keeps its place in thingIds.
    auto old = it->second;
    it->second = actor;
    if (old) old->dispose();
}

void ThingMap::erase(int64_t id) {
    thingDic.erase(id);
    thingIds.erase(std::remove(thingIds.begin(), thingIds.end(), id), thingIds.end());
}

void ThingMap::remove(const std::shared_ptr<ThingPlayer>& actor) {
    if (!actor) return;
    actor->dispose();
    if (!actor->data()) return;
    const int64_t id = actor->data()->roleId;
    // The id may by now belong to another actor, which must stay registered.
    if (get(id) == actor) erase(id);
}

void ThingMap::remove(int64_t id) {
    auto p = get(id);
    if (!p) return;
    erase(id);
    p->dispose();
}

void ThingMap::eachValue(const eachFun& f, int32_t kind) const {
    // A copy, because `f` may add or remove actors. An id removed during the walk is skipped, and
    // one added waits for the next walk.
    const auto ids = thingIds;
    for (int64_t id : ids) {
        auto p = get(id);
        if (!p || !p->data()) continue;
        if (kind == -1 || p->data()->kind() == kind) f(p);
    }
}

std::shared_ptr<ThingPlayer> ThingMap::getThingByObjId(int64_t objId) const {
    for (int64_t id : thingIds)
        if (auto p = get(id); p && p->data() && p->data()->objId == objId) return p;
    return nullptr;
}

std::vector<std::shared_ptr<ThingPlayer>> ThingMap::getAllThingList() const {
    std::vector<std::shared_ptr<ThingPlayer>> out;
    for (int64_t id : thingIds)
        if (auto p = get(id)) out.push_back(p);
    return out;
}

int32_t ThingMap::getSurviveNum(int32_t side) const {
    int32_t n = 0;
    for (int64_t id : thingIds)
        if (livingFighter(get(id), side)) ++n;
    return n;
}

int64_t ThingMap::getSurviveHp(int32_t side) const {
    int64_t hp = 0;
    for (int64_t id : thingIds)
        if (auto d = livingFighter(get(id), side)) hp = engine::safe::addSaturated(hp, d->hp());
    return hp;
}

int32_t ThingMap::getFrontOrBackFormationPos(int32_t side, bool back) const {
    // Also the answer when nobody qualifies: 0 for the back, 99 for the front. Places 2 and 5 give
    // 2 in front and 5 at the back.
    int32_t r = back ? 0 : 99;
    for (int64_t id : thingIds) {
        auto d = livingFighter(get(id), side);
        if (!d || d->formationPos() <= 0) continue;
        r = back ? std::max(r, d->formationPos()) : std::min(r, d->formationPos());
    }
    return r;
}

void ThingMap::disposeThingsByFormationType(int32_t side) {
    for (size_t i = thingIds.size(); i-- > 0;) {
        // dispose() may take other actors out of the list and leave the index past its end.
        if (i >= thingIds.size()) continue;
        const int64_t id = thingIds[i];
        auto p = get(id);
        if (side != -1 && (!p || !p->data() || p->data()->formationType() != side)) continue;
        erase(id);
        if (p) p->dispose();
    }
}

void ThingMap::disposeAllThing(int32_t kind) {
    size_t i = 0;
    while (i < thingIds.size()) {
        const int64_t id = thingIds[i];
        auto p = get(id);
        if (kind >= 1 && (!p || !p->data() || p->data()->kind() != kind)) {
            ++i;
            continue;
        }
        // `i` stays put, since the next id moves into this slot.
        erase(id);
        if (p) p->dispose();
    }
}
