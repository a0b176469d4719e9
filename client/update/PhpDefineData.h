#pragma once
// The configuration blocks sent by the web server: each block is a JSON object kept under a
// block name and read by key path with typed reads. Reads are cached by their key text, so a
// repeated read is one map lookup; replacing or emptying a block drops the cached reads of
// that block. Key texts join the block name and the path values with length prefixes, so
// ("b", "c") and ("b_c") are different keys. A path value's text that holds "." walks one
// level per part: a decimal index into a list, a key into a map.
//
// The store also keeps the loading-screen image names with their random pick, and the
// review-server flag.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/TextValue.h"

class PhpDefineData {
public:
    static constexpr int32_t BUFF_SIZE = 256;
    static constexpr int32_t BUFF_SIZE_LIMIT = 2048;
    using Path = std::vector<TextValue>;
    /// A value of a block as the JSON reader gave it; null for none.
    using Value = std::shared_ptr<const nlohmann::json>;

    PhpDefineData();

    /// Review-server mode (one flag for the process).
    static bool& bTishenServer();

    /// File names of the loading-screen images under "/images/loading/".
    std::vector<std::string> loading_screens{"loading1.jpg", "loading2.jpg"};

    /// Parses the text and stores it as block `key`; malformed text or a top-level value
    /// that is no object empties the block. A null or empty text does nothing.
    void updatePhpConfigInfo(const std::string& key, const std::optional<std::string>& jsonStr);
    /// Stores the object as block `key`: its "data" member when it has one (none unless that
    /// is an object), else the whole object. Null empties an existing block of that name.
    void updatePhpConfigInfo(const std::string& key, const nlohmann::json* dic);

    /// The value at the path in block `cfgName`, or null.
    Value getPhpConfigValue(const std::string& cfgName, const Path& arr = {});
    /// Without a path: whether the block was stored (even as none); else whether the path
    /// leads to a value.
    bool hasPhpConfigValue(const std::string& cfgName, const Path& arr = {});
    /// The number of entries of the map at the path; 0 for anything else.
    int32_t getPhpConfigLenByName(const std::string& cfgName, const Path& arr = {});
    /// The value's text (True/False for booleans, lists and maps as JSON text), or none.
    std::optional<std::string> getPhpConfigStringValue(const std::string& cfgName, const Path& arr = {});
    /// The value as a double (numeric texts parsed, booleans 1 and 0); -1 when there is none
    /// or it is no number (logged).
    double getPhpConfigNumberValue(const std::string& cfgName, const Path& arr = {});

    /// The entry at `idx` clamped to the list; none for an empty list.
    std::optional<std::string> getLoadingScreensStrByIdx(int32_t idx) const;
    /// A random entry whose newest copy is on the device (8 draws, else the first); none
    /// for an empty list.
    std::optional<std::string> getLoadingScreensRandomStr() const;

    /// The key text of a read (also the cache key).
    std::string keyText(const std::string& cfgName, const Path& arr);
    /// Number of cached reads (tests).
    size_t cachedReads() const { return phpConfigValueDic.size(); }

private:
    struct Walk {
        Value value;
        bool complete = true;  // false: a part could not be followed
    };
    Walk read(const std::string& cfgName, const Path& arr);
    void dropCache(const std::string& cfgName);

    std::string stringBuilder;
    /// Block name -> block; a null block is a block of none.
    std::map<std::string, std::shared_ptr<nlohmann::json>> phpConfigsDic;
    struct Cached {
        std::string block;
        Value value;
    };
    std::unordered_map<std::string, Cached> phpConfigValueDic;
};
