#pragma once
// The update controller. Its data part is here: the five parsed file lists, their
// resource versions and the lookups of list entries that the newest-copy decision reads.
// The version check and the downloads arrive with the hot-update work; until then the
// check ends at once with "UPDATE_END", as it does when no server root path is known.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "update/AutoUpdateVo.h"
#include "update/FileListLoadParam.h"

class AutoUpdateManager {
public:
    AutoUpdateManager();
    static AutoUpdateManager* getInstance();
    /// Makes the shared empty entry.
    static void init();
    /// A new package (respectively local) list holding the text; an empty text is ignored.
    void setInlayFileListInfo(const std::string& text);
    void setLocalFileListInfo(const std::string& text);
    /// Starts the update check, which ends with "UPDATE_END".
    void checkUpdate();
    /// Creates the missing local version and list files (not in a mini package or in
    /// review-server mode); existing files are kept.
    void initFile();

    /// Put an entry into the local (single-server local) list when that list exists.
    void updateLocalFileParam(const std::shared_ptr<AutoUpdateVo>& auv);
    void updateLocalSingleSerFileParam(const std::shared_ptr<AutoUpdateVo>& auv);
    // Writers. Lists and version files go to a temporary file first, then over the target,
    // so an interrupted write never leaves a damaged list.
    /// R + "/update.data": the local list's save text, whole (nothing when missing or empty).
    void saveAllFilesToLocale();
    /// S + "/update.data": the same for the single-server local list.
    void saveAllFilesToSingleLocal();
    /// The local (single-server local) list, only when it changed; the change flag is cleared.
    void saveFileToLocalAfterBgLoaded();
    void saveFileToLocalSingleSerAfterBgLoaded();
    /// R (S) + "/resVersion.txt": the local (single-server) resource version.
    void saveLocalResVersion();
    void saveLocalSingleSerResVersion();
    /// Writes the text (UTF-8 with a byte-order mark) or bytes, replacing a file and making
    /// its folder; nothing for no text or no bytes.
    static void saveFileToLocale(const std::string& path, const std::optional<std::string>& text);
    static void saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes);
    /// Writes the content and one "\n" (UTF-8, no byte-order mark), replacing the file; an
    /// existing file is kept only when `checkCreate` and `isAppend` are both set (the file
    /// is never appended to). Failures go to the visible log list.
    static void saveToFile(const std::string& path, const std::string& content, bool checkCreate, bool isAppend);
    /// R (the local resource folder) and S (the single-server folder).
    static std::string localRoot();
    static std::string singleSerRoot();

    /// The entry of the path in each list; the shared empty entry when the list is missing
    /// or lacks the path.
    std::shared_ptr<AutoUpdateVo> getInlayFileVo(const std::string& url);
    std::shared_ptr<AutoUpdateVo> getLocalFileVo(const std::string& url);
    std::shared_ptr<AutoUpdateVo> getLocalSingleSerFileVo(const std::string& url);
    std::shared_ptr<AutoUpdateVo> getWebFileVo(const std::string& url);
    std::shared_ptr<AutoUpdateVo> getWebSingleSerFileVo(const std::string& url);
    bool bUpdateEnd() const { return isUpdateEnd == 1; }

    /// The shared empty entry (no path, no md5, size -1).
    std::shared_ptr<AutoUpdateVo> auo;
    std::shared_ptr<FileListLoadParam> localFileParam;
    std::shared_ptr<FileListLoadParam> inlayFileParam;
    std::shared_ptr<FileListLoadParam> webFileParam;
    std::shared_ptr<FileListLoadParam> localSingleSerFileParam;
    std::shared_ptr<FileListLoadParam> webSingleSerFileParam;
    int32_t isUpdateEnd = 0;
    int64_t localAppVersion = 0;
    int64_t appInstallVersion = 0;
    /// Resource versions; -1 = not read.
    int64_t inlayResVersion = -1;
    int64_t localResVersion = -1;
    int64_t webResVersion = -1;
    int64_t localSingleSerResVersion = -1;
    int64_t webSingleSerResVersion = -1;
    int64_t inlayDllVersion = -1;
    int64_t webDllVersion = -1;
    /// The CDN list of the main phase has arrived.
    bool fileVersionLoaded = false;
    bool bInitInlayAndLocalFileList = false;
    /// Sum of the sizes of the background list, bytes.
    int64_t backgroundTotalSize = 0;

    std::string inlayFileList;
    std::string localFileList;
    int initCount = 0;
    int checkCount = 0;

private:
    std::shared_ptr<AutoUpdateVo> entryOf(const std::shared_ptr<FileListLoadParam>& list, const std::string& url);
};
