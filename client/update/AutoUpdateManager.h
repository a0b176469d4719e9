#pragma once
// The update controller: the five parsed file lists, their resource versions and the
// lookups of list entries that the newest-copy decision reads; the version check of the
// main and the single-server phase, the decision of what to fetch, the hand-over to the
// pre-download and the background download, and the writers of the local lists and
// version files (a version is written only over its saved list).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "update/AutoUpdateVo.h"
#include "update/FileListLoadParam.h"

class LoadRequest;
class AutoUpdateHotfix;

class AutoUpdateManager : public engine::LifetimeOwner {
public:
    static constexpr const char* HOLDER = "AutoUpdate";
    static constexpr int32_t LOAD_PRIORITY = 300;
    static constexpr int32_t REPORT_CHECKUPDATE = 1600;

    AutoUpdateManager();
    static AutoUpdateManager* getInstance();
    /// Makes the shared empty entry.
    static void init();
    /// A new package (respectively local) list holding the text; an empty text is ignored.
    void setInlayFileListInfo(const std::string& text);
    void setLocalFileListInfo(const std::string& text);
    /// Starts the main phase: versions, lists, the decision, then the pre-download; ends
    /// with "UPDATE_END".
    void checkUpdate();
    /// Starts the single-server phase when the game server has its own resource root: true
    /// when nothing is to be waited for, false when "SINGLESER_UPDATE_END" will follow.
    bool checkServerUpdate();
    /// Ends the current phase (the pre-download calls it when it has finished).
    void autoUpdateEnd();
    /// The failure dialog: "LoadTipsWindow" whose two buttons run `clickFun`.
    void loadErrorShowTips(const std::function<void()>& clickFun);
    void onUpdateApp(const std::any& o);
    void onCancel(const std::any& o);
    void onGotoAppStore(const std::any& o);
    /// Stops every pre-download and the background download.
    void ClearAll();
    /// The loader's callbacks of the main phase's loads (the step in the custom value).
    void onStepLoaded(LoadRequest* request, const std::any& step);
    void onStepFailed(LoadRequest* request, const std::any& step);
    /// Creates the missing local version and list files (not in a mini package or in
    /// review-server mode); existing files are kept.
    void initFile();

    /// Put an entry into the local (single-server local) list when that list exists.
    void updateLocalFileParam(const std::shared_ptr<AutoUpdateVo>& auv);
    void updateLocalSingleSerFileParam(const std::shared_ptr<AutoUpdateVo>& auv);
    // Writers. Each one writes through a temporary file beside the target (its path +
    // ".writing") renamed over it, so a failed write leaves the old file standing; lists and
    // version files are flushed to the disk before the rename. A failure is logged as an
    // error with the file and the system's reason, and the writer answers false.
    /// R + "/update.data": the local list's save text, whole; true with nothing to write (no
    /// list or an empty text). The change flag is left as it is.
    bool saveAllFilesToLocale();
    /// S + "/update.data": the same for the single-server local list.
    bool saveAllFilesToSingleLocal();
    /// The local (single-server local) list, only when it changed; true when it stands saved.
    /// The change flag is cleared only by a save that succeeded, so a failed one is redone.
    bool saveFileToLocalAfterBgLoaded();
    bool saveFileToLocalSingleSerAfterBgLoaded();
    /// R (S) + "/resVersion.txt": the local (single-server) resource version. A version stands
    /// for its list: callers write it only once that list stands saved. After a CDN list that
    /// was not whole (webListWhole, webSingleListWhole) nothing is written and the file keeps
    /// the version it had; true then.
    bool saveLocalResVersion();
    bool saveLocalSingleSerResVersion();
    /// Writes the text (UTF-8 with a byte-order mark) or bytes, replacing a file and making
    /// its folder; true with nothing to write (no text or no bytes). Only the text form (a
    /// list) is flushed to the disk before the rename.
    static bool saveFileToLocale(const std::string& path, const std::optional<std::string>& text);
    static bool saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes);
    /// Writes the content and one "\n" (UTF-8, no byte-order mark), replacing the file; an
    /// existing file is kept only when `checkCreate` and `isAppend` are both set (the file
    /// is never appended to, and true is answered). Failures also go to the visible log list.
    static bool saveToFile(const std::string& path, const std::string& content, bool checkCreate, bool isAppend);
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
    /// The last judged CDN list (of the main phase, of the game server) was whole: no line of
    /// it was skipped as damaged and it had an entry. The version of a phase that judged a
    /// list that was not whole is taken for this run but never saved, so the next start
    /// decides again.
    bool webListWhole = true;
    bool webSingleListWhole = true;
    bool bInitInlayAndLocalFileList = false;
    /// Sum of the sizes of the background list, bytes.
    int64_t backgroundTotalSize = 0;
    std::vector<std::shared_ptr<AutoUpdateVo>> backGroundDownList;
    std::shared_ptr<AutoUpdateHotfix> autoHotfix;

    std::string inlayFileList;
    std::string localFileList;
    int initCount = 0;
    int checkCount = 0;

    /// The main decision over the held lists once the CDN list has arrived (webFileParam).
    void decide();

private:
    void runStep(int32_t step);
    void afterWebVersion();
    void decideSingle();
    /// Rule one of the main decision: the CDN entry (path, md5) is fetched against the local
    /// and package lists and the main phase's versions.
    bool mainPhaseFetches(const std::string& path, const std::optional<std::string>& md5);
    void handBackground();
    /// Nothing is pending in the background: this phase left it nothing, and the background
    /// downloader has no queue under way (none handed over yet, or its run has ended).
    bool backgroundIdle() const;
    void dropSingleLists();
    std::shared_ptr<AutoUpdateVo> entryOf(const std::shared_ptr<FileListLoadParam>& list, const std::string& url);
};
