#pragma once
// Key/value fields collected for a form payload, in insertion order.
#include <optional>
#include <string>
#include <utility>
#include <vector>

class UpPHPDataInfo {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    /// Adds a field; throws std::invalid_argument for a key already present.
    void add(const std::string& key, const std::string& value);
    void clear() { infoDic.reset(); }
    /// The fields; none before the first add.
    const std::optional<Fields>& data() const { return infoDic; }
    /// The wrap of the fields' JSON object text; none when there are none.
    std::optional<std::string> jsonStr() const;

private:
    std::optional<Fields> infoDic;
};
