/*
 * Maps a file name to a maker of its record type and decodes raw bytes into a fresh record. decode
 * looks the name up, lets the record read the bytes and returns it, or logs and returns null.
 * fileNameOfUrl reduces a url to a bare name of the kind used as key.
 */
#include "script/ConfigRelevance.h"

#include <exception>
#include <functional>
#include <map>

#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "net/ByteArray.h"
#include "script/BodilyConfigData.h"
#include "script/BusConfigData.h"
#include "script/ErrorCodeConfigData.h"
#include "script/FirstConfigData.h"
#include "script/IosReplaceConfigData.h"
#include "script/LangConfigData.h"
#include "script/LoadingTipsConfigData.h"
#include "script/ModuleReData.h"
#include "script/RoleConfigData.h"

namespace {

using Maker = std::function<std::shared_ptr<IConfigDataBase>()>;

template <class T>
Maker maker() {
    return [] { return std::make_shared<T>(); };
}

// The map is const once built, so lookups only read it. Three role tables share one record type
// but still get separate records.
struct Registry {
    const std::map<std::string, Maker, std::less<>> types{
        {"moduleRe", maker<ModuleReData>()},
        {"first", maker<FirstConfigData>()},
        {"error", maker<ErrorCodeConfigData>()},
        {"bus2", maker<BusConfigData>()},
        {"lang", maker<LangConfigData>()},
        {"role", maker<RoleConfigData>()},
        {"roleName", maker<RoleConfigData>()},
        {"bodily", maker<BodilyConfigData>()},
        {"ios_replace", maker<IosReplaceConfigData>()},
        {"loadingTips", maker<LoadingTipsConfigData>()},
        {"ignoreRoleName", maker<RoleConfigData>()},
    };
};

const Registry& registry() { return engine::Singletons::get<Registry>(); }

}  // namespace

// Each call makes a new, still empty record; null means the name has no entry.
std::shared_ptr<IConfigDataBase> ConfigRelevance::getConfig(const std::string& fileName) {
    auto it = registry().types.find(fileName);
    return it == registry().types.end() ? nullptr : it->second();
}

bool ConfigRelevance::isRegistered(const std::string& fileName) { return registry().types.contains(fileName); }

std::shared_ptr<IConfigDataBase> ConfigRelevance::decode(const std::string& fileName, std::vector<uint8_t> bytes) {
    auto record = getConfig(fileName);
    if (!record) {
        engine::Debug::logError("config decode fail : " + fileName + " : no record type for this file");
        return nullptr;
    }
    // A std::exception thrown while decoding drops the half-filled record, so callers get a
    // completely decoded record or null.
    try {
        ByteArray reader(std::move(bytes));
        record->decodeFromByteArray(reader);
    } catch (const std::exception& e) {
        engine::Debug::logError("config decode fail : " + fileName + " : " + e.what());
        return nullptr;
    }
    return record;
}

std::string ConfigRelevance::fileNameOfUrl(std::string_view url) {
    const size_t slash = url.rfind('/');
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = url.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/first" keeps "first", and
    // "v1.2/first.bin" also gives "first". Only the last extension is cut, so "a.b.c" gives "a.b".
    const size_t end = dot == std::string_view::npos || dot < start ? url.size() : dot;
    return std::string(url.substr(start, end - start));
}
