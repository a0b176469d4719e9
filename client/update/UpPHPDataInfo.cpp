#include "update/UpPHPDataInfo.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "update/AESClass.h"

void UpPHPDataInfo::add(const std::string& key, const std::string& value) {
    if (!infoDic) infoDic.emplace();
    for (const auto& [k, v] : *infoDic)
        if (k == key) throw std::invalid_argument("UpPHPDataInfo: the key " + key + " is already present");
    infoDic->emplace_back(key, value);
}

std::optional<std::string> UpPHPDataInfo::jsonStr() const {
    if (!infoDic || infoDic->empty()) return std::nullopt;
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const auto& [k, v] : *infoDic) o[k] = v;
    return AESClass::randomKeyAndEncryContent(o.dump());
}
