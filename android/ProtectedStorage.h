#pragma once
// Stands for the platform's protected storage for credentials: texts by key in the file
// "protected.db" of the persistent data folder, each sealed with AES-256-GCM (random 96-bit
// nonce, the key name as associated data). The 32-byte key is read from the key file, which
// is made with mode 0600 on first use: written whole into a temporary beside it, then linked
// into place, so a start killed on the way leaves no key file and two starts at once end with
// the same key; temporaries left by killed starts are removed by the next one. A key file
// shorter than a key (left by an earlier release killed while writing it in place) is made anew
// while protected.db holds nothing, and refused like any other damaged key file once
// values are stored, as they cannot be read without it. A value that fails authentication
// reads as absent (logged); without a usable key file nothing is read or stored (logged).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace android {

class ProtectedStorage {
public:
    static constexpr const char* FILE_NAME = "protected.db";
    static constexpr size_t KEY_SIZE = 32, NONCE_SIZE = 12, TAG_SIZE = 16;
    /// What follows the key file's name in the names of its temporaries.
    static constexpr const char* TEMP_MARK = ".new-";

    /// The key file's path (relative paths are under the persistent data folder).
    static void setKeyFile(const std::string& path);
    static const std::string& keyFile();

    static std::optional<std::string> get(const std::string& key);
    static bool set(const std::string& key, const std::string& value);
    static bool has(const std::string& key);
    static void remove(const std::string& key);
    static void removeAll();

    /// The sealed form of a value stored under `name` (nonce, cipher text, tag) with the
    /// key of the key file; none without a usable key.
    static std::optional<std::vector<uint8_t>> seal(const std::string& name, const std::string& value);
    /// The value of a sealed form; none when it fails authentication or there is no key.
    static std::optional<std::string> open(const std::string& name, const std::vector<uint8_t>& sealed);
};

}  // namespace android
