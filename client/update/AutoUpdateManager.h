#pragma once
// The update controller. The version check and the downloads arrive with the
// hot-update work; until then the check ends at once with "UPDATE_END", as it does
// when no server root path is known.
#include <cstdint>
#include <memory>
#include <string>

class AutoUpdateVo;

class AutoUpdateManager {
public:
    static AutoUpdateManager* getInstance();
    /// Resets the current file record and the login-music flag.
    static void init();
    void setInlayFileListInfo(const std::string& text);
    void setLocalFileListInfo(const std::string& text);
    /// Starts the update check, which ends with "UPDATE_END".
    void checkUpdate();
    /// Creates the missing local version and list files.
    void initFile();

    /// The CDN list entry of a path (none known here: an entry without md5).
    std::shared_ptr<AutoUpdateVo> getWebFileVo(const std::string& url);
    std::shared_ptr<AutoUpdateVo> getWebSingleSerFileVo(const std::string& url);

    bool bInitInlayAndLocalFileList = false;
    /// The CDN versions and lists are known.
    bool fileVersionLoaded = false;
    /// 1 once the update has ended.
    int32_t isUpdateEnd = 0;
    std::string inlayFileList;
    std::string localFileList;
    int initCount = 0;
    int checkCount = 0;
};
