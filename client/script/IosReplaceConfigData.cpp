/*
 * Decodes replacement names grouped by index into a local map that is moved in last, and looks
 * names up in it.
 */
#include "script/IosReplaceConfigData.h"

#include "net/ByteArray.h"

void IosReplaceConfigData::decodeFromByteArray(ByteArray& by) {
    std::map<int32_t, IosReplaceConfigStruct> entries;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) {
        IosReplaceConfigStruct entry;
        entry.index = by.readInt32();
        const int32_t m = by.readInt32();
        for (int32_t j = 0; j < m; ++j) {
            // Read in its own statement: in a single assignment the right side is evaluated first
            // and would take the name's bytes as the replacement.
            std::string name = by.readString();
            entry.replaceDic[std::move(name)] = by.readString();
        }
        entries[entry.index] = std::move(entry);
    }
    dic = std::move(entries);
}

std::string IosReplaceConfigData::getReplaceName(int32_t index, const std::string& configName) const {
    auto it = dic.find(index);
    if (it == dic.end()) return configName;
    auto found = it->second.replaceDic.find(configName);
    return found == it->second.replaceDic.end() ? configName : found->second;
}
