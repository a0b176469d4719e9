#pragma once
// Stands for the engine's player preferences: int, float and text values by key in the file
// "prefs.db" of the persistent data folder, written through at once. A value of another
// type reads as the default.
#include <string>

namespace engine {

class KeyValueFile;

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    static int getInt(const std::string& key, int defaultValue = 0);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    /// Every write is already on disk; kept for callers that save explicitly.
    static void save() {}

    /// The open file (opened again when the persistent data folder changed).
    static KeyValueFile& file();
};

}  // namespace engine
