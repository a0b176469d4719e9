#pragma once
// Reads of the constant table "const". The generic reads cache by key; until the
// script host serves the table, a read of a missing row gives 0 (or null for texts).
#include <map>
#include <optional>
#include <string>

class CommonConfig {
public:
    static int getCommonInt(const std::string& key);
    static float getCommonFloat(const std::string& key);
    static std::optional<std::string> getCommonString(const std::string& key);

    /// Seconds between monster appearances of the throttled release queue.
    static float getMonsterShowIntaerval();
    /// Seconds between effect appearances of the throttled release queue.
    static float getEffectShowIntaerval();

    /// The caches, by cache key (tests and the configuration layer fill them).
    static std::map<std::string, float>& commonFloatDic();
    static std::map<std::string, int>& commonIntDic();
    static std::map<std::string, std::string>& commonStringDic();
};
