/*
 * Loads a JSON table that maps resource names to pack names and answers lookups from it.
 * initPackConfig() starts the load, onFileLoaded() copies the entries, and "FILE_PACK_INIT" then
 * tells waiting code to go on, even when the file held nothing usable.
 */
#include "update/PackFileManager.h"

#include <nlohmann/json.hpp>

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Singletons.h"
#include "resources/JsonLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/LoadRequest.h"
#include "update/AutoUpdateDefine.h"
#include "update/UrlManager.h"

PackFileManager* PackFileManager::getInstance() { return &engine::Singletons::get<PackFileManager>(); }

void PackFileManager::initPackConfig() {
    // A set packDic means that the load was started, not that it has finished; a second call does
    // nothing, and lookups find no name until the entries arrive.
    if (packDic) return;
    packDic.emplace();
    const std::string& platform = engine::Application::platform();
    const bool desktop = platform == "WindowsEditor" || platform == "WindowsPlayer";
    std::string url;
    ErrorDelegate onError;
    if (desktop) {
        url = UrlManager::GetRealResourcesRootPath(std::string("/configs/") + UrlManager::PACK_FILE_NAME, false).rsUrl;
    } else {
        url = AutoUpdateDefine::inlayPackFile();
        onError = ErrorDelegate::bind<&PackFileManager::onLoadError>(this);
    }
    LoadManager::getInstance()->Load(LoadFileType::JSON, url, DownCompleteDelegate::bind<&PackFileManager::onFileLoaded>(this),
                                     std::any(), 300, onError, nullptr, LoadManager::UNSET, true, false, 3);
}

std::optional<std::string> PackFileManager::getPackFileName(const std::string& resName) const {
    // The caller cannot tell a table that was not requested yet from an unknown name.
    if (!packDic) return std::nullopt;
    auto it = packDic->find(resName);
    if (it == packDic->end()) return std::nullopt;
    return it->second;
}

void PackFileManager::onFileLoaded(LoadRequest* lr, const std::any&) {
    auto* loader = LoadManager::getInstance();
    auto res = std::dynamic_pointer_cast<JsonLoadParam>(loader->getResource(lr, HOLDER));
    if (res) {
        if (!packDic) packDic.emplace();
        const nlohmann::json* obj = res->jsonObj();
        if (!obj) LogManager::LogError(std::string(UrlManager::PACK_FILE_NAME) + " is no JSON object", false);
        else
            for (const auto& [name, value] : obj->items()) {
                // A value that is no string is kept as its JSON text, so the number 12 becomes
                // "12".
                const std::string pack = value.is_string() ? value.get<std::string>() : value.dump();
                // A refused pack name loses just its own entry.
                if (!UrlManager::isSafeResPath(pack)) continue;  // the refusal is logged there
                (*packDic)[name] = pack;
            }
        // Given back only after the loop, because obj points into res.
        loader->returnResource(res, HOLDER, true);
    }
    MsgUtil::callFunc("FILE_PACK_INIT");
}

// The same message as on success, so waiting code goes on with an empty table.
void PackFileManager::onLoadError(LoadRequest*, const std::any&) { MsgUtil::callFunc("FILE_PACK_INIT"); }
