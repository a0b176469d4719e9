/*
 * Looks texts up in hash maps and builds them on first request. The string, numeric and pair forms
 * of getCacheString each search their own map and turn to linkStr on a miss, which passes the
 * parts to LanUtil or UrlManager or takes part 0 as it is. The maps are separate, so a plain key
 * cannot clash with the first half of a pair. References stay valid while the maps grow, because
 * unordered_map does not move its elements on a rehash.
 */
#include "core/StringCache.h"

#include "engine/Singletons.h"
#include "script/LanUtil.h"
#include "update/UrlManager.h"

StringCache* StringCache::getInstance() { return &engine::Singletons::get<StringCache>(); }

const std::string& StringCache::getCacheString(const std::string& key, int32_t linkType,
                                               const std::vector<std::string>& arr) {
    auto it = strTodic.find(key);
    if (it != strTodic.end()) return it->second;
    // linkStr runs before the insertion, so if it throws nothing is stored under the key and a
    // later call builds again.
    return strTodic.emplace(key, linkStr(linkType, arr)).first->second;
}

const std::string& StringCache::getCacheString(int32_t type, int32_t subType, int32_t linkType,
                                               const std::vector<std::string>& arr) {
    // Wraps like 32-bit arithmetic for out-of-range types instead of overflowing.
    const auto key = static_cast<int32_t>(static_cast<uint32_t>(type) * 1000u + static_cast<uint32_t>(subType));
    // Type 4 with subType 25 gives key 4025. Types stay apart only while subType is within 0 to
    // 999: type 1 with 1005 and type 2 with 5 both give 2005.
    auto it = intTodic.find(key);
    if (it != intTodic.end()) return it->second;
    return intTodic.emplace(key, linkStr(linkType, arr)).first->second;
}

const std::string& StringCache::getCacheString(const std::string& key, const std::string& sub_key, int32_t linkType,
                                               const std::vector<std::string>& arr) {
    // Creates the inner map for a new key even when linkStr then throws; checkInDstr still answers
    // false, as it counts sub_key.
    auto& inner = dStrTodic[key];
    auto it = inner.find(sub_key);
    if (it != inner.end()) return it->second;
    return inner.emplace(sub_key, linkStr(linkType, arr)).first->second;
}

void StringCache::resetString(const std::string& key, const std::string& sub_key, const std::string& target) {
    auto outer = dStrTodic.find(key);
    if (outer == dStrTodic.end()) return;
    auto it = outer->second.find(sub_key);
    // Assigned in place, so references handed out earlier for this pair show the new text.
    if (it != outer->second.end()) it->second = target;
}

bool StringCache::checkInDstr(const std::string& key, const std::string& sub_key) const {
    auto outer = dStrTodic.find(key);
    return outer != dStrTodic.end() && outer->second.count(sub_key) != 0;
}

const std::string& StringCache::getNumStr(int32_t num) {
    auto it = numStrDic.find(num);
    if (it != numStrDic.end()) return it->second;
    return numStrDic.emplace(num, std::to_string(num)).first->second;
}

std::string StringCache::linkStr(int32_t linkType, const std::vector<std::string>& arr) {
    switch (linkType) {
        case LINK_STR_Profile:
            return LanUtil::StringProfile(arr);
        case LINK_STR_Format:
            return LanUtil::formateStr(arr);
        case LINK_AUDIO_URL:
            return UrlManager::GetAudioPath(arr.at(0));
        case LINK_IMG_URL:
            return UrlManager::GetImagesPath(arr.at(0));
        // Takes LINK_STR_NONE and also any link type without a case of its own.
        default:
            return arr.at(0);
    }
}
