#pragma once
// The update controller. The version check and the downloads arrive with the
// hot-update work; until then the check ends at once with "UPDATE_END", as it does
// when no server root path is known.
#include <string>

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

    bool bInitInlayAndLocalFileList = false;
    std::string inlayFileList;
    std::string localFileList;
    int initCount = 0;
    int checkCount = 0;
};
