#pragma once
// The map from resource name to pack file name, read once from "gameInfo.os": on a
// desktop player from the newest copy of "/configs/gameInfo.os", elsewhere from the app
// package. Loaded or not, "FILE_PACK_INIT" is posted when the load has ended. Entries whose
// pack name is no safe resource path are left out.
#include <any>
#include <map>
#include <optional>
#include <string>

#include "engine/Delegate.h"

class LoadRequest;

class PackFileManager : public engine::LifetimeOwner {
public:
    static constexpr const char* HOLDER = "packfile";

    static PackFileManager* getInstance();

    /// Loads the map once (nothing while it exists).
    void initPackConfig();
    /// The pack file name of the resource; none without the map or the name.
    std::optional<std::string> getPackFileName(const std::string& resName) const;

    void onFileLoaded(LoadRequest* lr, const std::any& o);
    void onLoadError(LoadRequest* lr, const std::any& o);

    std::optional<std::map<std::string, std::string>> packDic;
};
