/*
 * Reads the settings file into one shared map and answers lookups from it. Every getter goes
 * through state(), which loads the file on the first use; load() can also be called directly to
 * read it again.
 */
#include "update/AppSettings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/BoundedJson.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "script/LanUtil.h"

namespace {
struct SettingsState {
    bool read = false;
    bool ok = false;
    std::map<std::string, std::string> values;
};

SettingsState& state() {
    auto& s = engine::Singletons::get<SettingsState>();
    // load() fills the same singleton, so the reference taken above already sees the new values.
    if (!s.read) AppSettings::load();
    return s;
}
}  // namespace

void AppSettings::load() {
    auto& s = engine::Singletons::get<SettingsState>();
    // Set before the file is opened, so a missing file is tried and logged once and not at every
    // lookup.
    s.read = true;
    s.ok = false;
    s.values.clear();
    std::string path = LanUtil::StringProfile2(engine::Application::streamingAssetsPath(), "/", FILE_NAME);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogManager::LogError("AppSettings: no settings file " + path, false);
        return;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string why;
    auto doc = engine::parseJsonBounded(buf.str(), &why);
    if (doc.is_discarded() || !doc.is_object()) {
        LogManager::LogError("AppSettings: settings file is not a JSON object: " + path +
                                 (doc.is_discarded() ? " (" + why + ")" : std::string()),
                             false);
        return;
    }
    // Members that are not text are skipped one by one: {"a":"1","b":2} keeps only "a" and still
    // counts as loaded.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.value().is_string())
            s.values[it.key()] = it.value().get<std::string>();
        else
            LogManager::LogError("AppSettings: ignored non-text setting " + it.key(), false);
    }
    s.ok = true;
}

std::optional<std::string> AppSettings::getString(const std::string& key) {
    auto& v = state().values;
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    return it->second;
}

std::string AppSettings::getStringOrEmpty(const std::string& key) { return getString(key).value_or(std::string()); }

bool AppSettings::loaded() { return state().ok; }
