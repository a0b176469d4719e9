#pragma once
// Texts built once and kept: under a key, a key pair or a numeric type and subtype, and the
// decimal texts of integers. A cached text is never rebuilt or dropped; later calls with the
// same key return it and ignore their parts. Returned references stay valid until quit.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class StringCache {
public:
    // Link types: how a text is built from its parts.
    static constexpr int32_t LINK_STR_Profile = 1;  // concatenation, empty parts skipped
    static constexpr int32_t LINK_STR_Format = 2;   // part 0 the template, {i} replaced by part i
    static constexpr int32_t LINK_STR_NONE = 3;     // part 0 unchanged
    static constexpr int32_t LINK_AUDIO_URL = 4;    // audio file path of part 0
    static constexpr int32_t LINK_IMG_URL = 5;      // image file path of part 0

    // Numeric types of the type-and-subtype cache (key: type * 1000 + subType).
    static constexpr int32_t PET_SKILL = 1;
    static constexpr int32_t FAQI_SKILL = 2;
    static constexpr int32_t PLAYER_HEAD = 3;
    static constexpr int32_t VIP = 4;
    static constexpr int32_t EXP = 5;
    static constexpr int32_t EQU_SRC = 6;
    static constexpr int32_t EQU_MODEL = 7;
    static constexpr int32_t TARGET_BLOOD = 8;
    static constexpr int32_t SOUND_LEN = 9;
    static constexpr int32_t EXP_VIP_NUM = 10;
    static constexpr int32_t ADD_TO_NUM = 100;

    static StringCache* getInstance();

    /// The text cached under `key`, built from `arr` on a miss.
    const std::string& getCacheString(const std::string& key, int32_t linkType, const std::vector<std::string>& arr);
    /// The text cached under type * 1000 + subType, built from `arr` on a miss.
    const std::string& getCacheString(int32_t type, int32_t subType, int32_t linkType,
                                      const std::vector<std::string>& arr);
    /// The text cached under the pair (key, sub_key), built from `arr` on a miss.
    const std::string& getCacheString(const std::string& key, const std::string& sub_key, int32_t linkType,
                                      const std::vector<std::string>& arr);
    /// Replaces the text of a cached pair; nothing when the pair is not cached.
    void resetString(const std::string& key, const std::string& sub_key, const std::string& target);
    /// Whether the pair is cached.
    bool checkInDstr(const std::string& key, const std::string& sub_key) const;
    /// The decimal text of `num`; the same object on every call.
    const std::string& getNumStr(int32_t num);
    /// Builds a text from its parts; every link type but 1 and 2 needs part 0 (throws
    /// std::out_of_range without it).
    static std::string linkStr(int32_t linkType, const std::vector<std::string>& arr);

    std::unordered_map<std::string, std::string> strTodic;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> dStrTodic;
    std::unordered_map<int32_t, std::string> intTodic;
    std::unordered_map<int32_t, std::string> numStrDic;
};
