/*
 * Hands out one shared record per hanger id, made on first request and kept in the singleton's
 * map.
 */
#include "script/views/PlayerHangerConfig.h"

#include "actors/PlayerHangerItem.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"

PlayerHangerConfig* PlayerHangerConfig::instance() { return &engine::Singletons::get<PlayerHangerConfig>(); }

std::shared_ptr<PlayerHangerItem> PlayerHangerConfig::getHangerItem(const std::optional<std::string>& str) {
    if (!str || str->empty()) {
        engine::Debug::log("getHangerItem:" + str.value_or(std::string()));
        return nullptr;
    }
    // One map operation both finds and inserts; a new slot starts as null and is filled at once.
    auto [it, added] = dic.try_emplace(*str);
    if (added) it->second = std::make_shared<PlayerHangerItem>(*str);
    return it->second;
}
