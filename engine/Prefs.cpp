/*
 * Serves typed preferences from one key-value file held in singleton state. Each read, write and
 * delete goes through file(), which opens the store on first use and reopens it when the data path
 * has changed.
 */
#include "engine/Prefs.h"

#include <memory>
#include <variant>

#include "engine/Application.h"
#include "engine/KeyValueFile.h"
#include "engine/Singletons.h"

namespace engine {

namespace {
struct PrefsState {
    std::unique_ptr<KeyValueFile> file;
};
}  // namespace

KeyValueFile& Prefs::file() {
    auto& st = Singletons::get<PrefsState>();
    std::string path = Application::persistentDataPath() + "/" + FILE_NAME;
    if (!st.file || st.file->path() != path) {
        // Closes the old file before the new one opens; assignment alone would construct the new
        // one first and have both open for a moment.
        st.file.reset();
        st.file = std::make_unique<KeyValueFile>(path);
    }
    return *st.file;
}

int Prefs::getInt(const std::string& key, int defaultValue) {
    auto v = file().get(key);
    // Null for a missing key or another stored type: after setFloat("a", 5), getInt("a", 7)
    // returns 7.
    auto* i = v ? std::get_if<int64_t>(&*v) : nullptr;
    return i ? static_cast<int>(*i) : defaultValue;
}

float Prefs::getFloat(const std::string& key, float defaultValue) {
    auto v = file().get(key);
    auto* d = v ? std::get_if<double>(&*v) : nullptr;
    return d ? static_cast<float>(*d) : defaultValue;
}

std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
    auto v = file().get(key);
    auto* t = v ? std::get_if<std::string>(&*v) : nullptr;
    return t ? *t : defaultValue;
}

// Widened to int64_t, the exact type getInt looks for; floats are likewise stored as double.
void Prefs::setInt(const std::string& key, int value) { file().put(key, int64_t{value}); }
void Prefs::setFloat(const std::string& key, float value) { file().put(key, static_cast<double>(value)); }
void Prefs::setString(const std::string& key, const std::string& value) { file().put(key, value); }
bool Prefs::hasKey(const std::string& key) { return file().has(key); }
void Prefs::deleteKey(const std::string& key) { file().erase(key); }
void Prefs::deleteAll() { file().eraseAll(); }

}  // namespace engine
