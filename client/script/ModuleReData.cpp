/*
 * Decodes the rows of windows per module and answers lookups from them through a cache. Decoding
 * builds the rows aside and installs them at the end, so a read that throws leaves the old rows
 * and cache in place.
 */
#include "script/ModuleReData.h"

#include <algorithm>

#include "net/ByteArray.h"

void ModuleReData::decodeFromByteArray(ByteArray& by) {
    std::vector<ModuleReStruct> rows;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) {
        ModuleReStruct row;
        row.moduleName = by.readString();
        const int16_t m = by.readInt16();
        for (int16_t j = 0; j < m; ++j) row.wins.push_back(by.readString());
        rows.push_back(std::move(row));
    }
    configs = std::move(rows);
    // Cached answers came from the old rows and could now be wrong.
    moduleDic.clear();
}

std::optional<std::string> ModuleReData::getModuleByWin(const std::string& winName) {
    auto cached = moduleDic.find(winName);
    if (cached != moduleDic.end()) return cached->second;
    for (const auto& row : configs) {
        if (std::find(row.wins.begin(), row.wins.end(), winName) != row.wins.end()) {
            moduleDic[winName] = row.moduleName;
            return row.moduleName;
        }
    }
    return std::nullopt;
}
