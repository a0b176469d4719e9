#pragma once
// The key-value preferences of the client. Until the preference store arrives with the
// platform work, values live in memory for the life of the process.
#include <map>
#include <string>

class PlayerPrefsUtil {
public:
    static PlayerPrefsUtil* instance();
    /// The stored text, or `def` when the key is absent.
    std::string GetString(const std::string& key, const std::string& def) const;
    void SetString(const std::string& key, const std::string& value);

private:
    std::map<std::string, std::string> values_;
};
