#pragma once
// The static interface that scripts call; only the scene-data extension values so far.
#include <any>
#include <string>

class LuaUtil {
public:
    /// The extension value stored under `key`, or an empty value.
    static std::any getSceneDataExtendVal(const std::string& key);
    static void setSceneDataExtendVal(const std::string& key, std::any value);
};
