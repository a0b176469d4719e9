#pragma once
// The single cache of attachment and model records by hanger id text (followers, buildings,
// map cells, hung and outfit effects). A record is made for every non-empty id, without
// asking whether "tb_playerHanger" has that row; records are kept for the process.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class PlayerHangerItem;

class PlayerHangerConfig {
public:
    static PlayerHangerConfig* instance();

    /// The record of the id; null for a null or empty id, with the debug line "getHangerItem:".
    std::shared_ptr<PlayerHangerItem> getHangerItem(const std::optional<std::string>& str);

    std::unordered_map<std::string, std::shared_ptr<PlayerHangerItem>> dic;
};
