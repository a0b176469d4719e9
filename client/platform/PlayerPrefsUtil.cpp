#include "platform/PlayerPrefsUtil.h"

#include "engine/Singletons.h"

PlayerPrefsUtil* PlayerPrefsUtil::instance() { return &engine::Singletons::get<PlayerPrefsUtil>(); }

std::string PlayerPrefsUtil::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void PlayerPrefsUtil::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
