/*
 * Decides which resource files to fetch, by comparing version numbers and file lists from the
 * package, the local root, the single-server root and the CDN. checkUpdate() starts a chain in
 * which runStep() asks the loader for one file and onStepLoaded() or onStepFailed() starts the
 * next step, until decide() sorts the files into a pre-download for AutoUpdateHotfix and a
 * background list. autoUpdateEnd() then saves the list and, after it, the version.
 * checkServerUpdate() runs a second, similar chain for the game server's own root and hands the
 * background list to UpdateResManager. isUpdateEnd tells the two phases apart, and saved files go
 * through a temporary file and a rename.
 */
#include "update/AutoUpdateManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "actors/PlayerData.h"
#include "core/PragramVersion.h"
#include "engine/Application.h"
#include "engine/SafeMath.h"
#include "platform/SDKInterface.h"
#include "resources/JsonLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "scene/ModelCameraManager.h"
#include "script/ConfigManager.h"
#include "script/LangDefine.h"
#include "update/ServerConfig.h"
#include "ui/windows/TipsData.h"
#include "ui/windows/WinParam.h"
#include "update/AutoUpdateDefine.h"
#include "update/AutoUpdateHotfix.h"
#include "update/FileFlush.h"
#include "update/UnpackFileManager.h"
#include "update/UpdateResManager.h"
#include "update/VersionFile.h"
#include "update/SceneData.h"
#include "update/SystemReason.h"
#include "update/UrlManager.h"

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "platform/GameReported.h"

namespace {
// Stands for "not listed": size -1 and no md5. The entry getters answer it in place of null, so
// callers can dereference the result and test hasMd5().
std::shared_ptr<AutoUpdateVo> makeEmptyEntry() {
    auto vo = std::make_shared<AutoUpdateVo>();
    vo->setSize(-1);
    vo->setMd5(std::nullopt);
    return vo;
}
std::string copyWhole(const std::string& from, const std::string& to);
}  // namespace

// The hotfix object keeps a raw pointer to this manager, so it must not be used after the manager
// is gone.
AutoUpdateManager::AutoUpdateManager() : auo(makeEmptyEntry()), autoHotfix(std::make_shared<AutoUpdateHotfix>(this)) {}

AutoUpdateManager* AutoUpdateManager::getInstance() { return &engine::Singletons::get<AutoUpdateManager>(); }

// Renews the shared empty entry and the music flag only; version numbers are reset by
// checkUpdate(), and loaded lists stay.
void AutoUpdateManager::init() {
    auto* m = getInstance();
    m->auo = makeEmptyEntry();
    m->autoHotfix->Init();
    ++m->initCount;
}

// A list given here beforehand makes runStep() skip INLAY_LIST. An empty text is ignored, so the
// list is then loaded in the normal way.
void AutoUpdateManager::setInlayFileListInfo(const std::string& text) {
    if (text.empty()) return;
    inlayFileList = text;
    inlayFileParam = std::make_shared<FileListLoadParam>(FileList::INLAY);
    inlayFileParam->setFileListStr(text);
    LogManager::Log(engine::Time::realtimeSinceStartup(), " inlayFileParam ==============");
}

// Does the same for LOCAL_LIST.
void AutoUpdateManager::setLocalFileListInfo(const std::string& text) {
    if (text.empty()) return;
    localFileList = text;
    localFileParam = std::make_shared<FileListLoadParam>(FileList::LOCAL);
    localFileParam->setFileListStr(text);
    LogManager::Log(engine::Time::realtimeSinceStartup(), " setLocalFileListInfo ==============");
}

namespace {
// The step travels through the loader as the request's user value and comes back in the callbacks.
// 1 to 8 are the main chain, 11 to 14 the game server's chain.
enum Step : int32_t {
    INLAY_VERSION = 1,
    LOCAL_VERSION,
    SINGLE_VERSION,
    WEB_VERSION,
    INLAY_LIST,
    LOCAL_LIST,
    SINGLE_LIST,
    WEB_LIST,
    S_LOCAL_VERSION = 11,
    S_WEB_VERSION,
    S_LOCAL_LIST,
    S_WEB_LIST
};

// While this holds the version files and lists are still read, but decide() ends before queuing a
// file and checkServerUpdate() starts no chain.
bool reviewMode() { return PlayerData::phpData()->bTishenServer(); }

/// The text of a JSON (text) result, given back at once; none without one.
std::optional<std::string> takeText(LoadRequest* request) {
    auto* loader = LoadManager::getInstance();
    auto res = std::dynamic_pointer_cast<JsonLoadParam>(loader->getResource(request, AutoUpdateManager::HOLDER));
    if (!res) return std::nullopt;
    // Copied out before the resource goes back, as it may be released after that.
    std::string text = res->text();
    loader->returnResource(res, AutoUpdateManager::HOLDER, true);
    return text;
}

/// The list result, kept (its reference stays with the controller).
std::shared_ptr<FileListLoadParam> takeList(LoadRequest* request, int32_t type) {
    auto res = std::dynamic_pointer_cast<FileListLoadParam>(
        LoadManager::getInstance()->getResource(request, AutoUpdateManager::HOLDER));
    // The load request does not say which of the lists it fetches, so the kind is set here.
    if (res) res->FileListType = type;
    return res;
}

// An empty list differs from a null one: entries can be recorded in it, while
// updateLocalFileParam() drops them when the pointer is null.
std::shared_ptr<FileListLoadParam> emptyList(int32_t type) {
    auto list = std::make_shared<FileListLoadParam>(type);
    list->setFileListStr(std::string());
    return list;
}

// Without the hasMd5() test two missing md5 values would compare equal and pass as the same file.
bool sameMd5(const AutoUpdateVo& a, const std::optional<std::string>& m) { return a.hasMd5() && a.md5() == m; }

/// A CDN list is whole when no line of it was skipped as damaged and it has an entry (a body
/// that is no list, an error page for one, parses to nothing). Otherwise the list and what was
/// wrong are logged: its entries that parse are still judged, but the version is not saved.
bool judgeWhole(FileListLoadParam& list, int64_t version) {
    // Asking for the list makes it parse, so this comes before badLineCount() is read.
    const size_t entries = list.list().size();
    std::string wrong;
    if (list.badLineCount() > 0)
        wrong = std::to_string(list.badLineCount()) + " damaged lines skipped, the first " + list.firstBadLine() +
                "; its " + std::to_string(entries) + " entries that parse are judged";
    else if (entries == 0)
        wrong = "no entry";
    if (wrong.empty()) return true;
    LogManager::LogError("update list " + list.url + ": " + wrong + "; version " + std::to_string(version) +
                             " is not saved: the next start decides again",
                         false);
    return false;
}
}  // namespace

// Whether the main phase has to fetch a path. The local copy is judged first and the package copy
// only when there is no local one; a copy is replaced when its md5 differs and its version is
// older than the CDN's. With local version 5, CDN version 7 and md5 "a" against a listed "b" the
// answer is yes; with local version 7 it is no. A path with neither copy is fetched whatever the
// versions are.
bool AutoUpdateManager::mainPhaseFetches(const std::string& path, const std::optional<std::string>& md5) {
    const AutoUpdateVo& L = *getLocalFileVo(path);
    const AutoUpdateVo& I = *getInlayFileVo(path);
    return (L.hasMd5() && !sameMd5(L, md5) && localResVersion < webResVersion) || (!L.hasMd5() && !I.hasMd5()) ||
           (!L.hasMd5() && I.hasMd5() && !sameMd5(I, md5) && inlayResVersion < webResVersion);
}

void AutoUpdateManager::checkUpdate() {
    ++checkCount;
    isUpdateEnd = 0;
    // -1 means not read yet. A file that is missing or damaged later gives 0 for the package and
    // local versions, so the two cases stay distinct.
    webResVersion = localSingleSerResVersion = inlayResVersion = localResVersion = inlayDllVersion = webDllVersion = -1;
    LoadManager::getInstance()->clearError();
    GameReported::loginReportedData(REPORT_CHECKUPDATE);
    // These cases finish before a step runs, so the CDN is not asked at all.
    if (SceneData::get().isMiniPackage || (!UrlManager::bInitRootPath() && !reviewMode())) {
        isUpdateEnd = 1;
        MsgUtil::callFunc("UPDATE_END");
        return;
    }
    runStep(INLAY_VERSION);
}

// Runs one step: it picks the url and the kind of load, then hands the request to the loader with
// the step as its value. A list that is already held is skipped by going straight to the next
// step.
void AutoUpdateManager::runStep(int32_t step) {
    const std::string R = localRoot(), S = singleSerRoot();
    std::string url;
    int32_t type = LoadFileType::JSON;
    bool stamped = false;
    int32_t refusedAfter = -1;
    switch (step) {
        case INLAY_VERSION: url = AutoUpdateDefine::inlayVersionFile(), refusedAfter = 3; break;
        case LOCAL_VERSION: url = "file://" + R + "/resVersion.txt", refusedAfter = 3; break;
        case SINGLE_VERSION: url = "file://" + S + "/resVersion.txt", refusedAfter = 3; break;
        case WEB_VERSION: url = AutoUpdateDefine::serverVersionFile(), stamped = true; break;
        case INLAY_LIST:
            if (inlayFileParam) return runStep(LOCAL_LIST);
            url = AutoUpdateDefine::inlayFileList(), type = LoadFileType::FILE_LIST;
            break;
        case LOCAL_LIST:
            if (localFileParam) return runStep(SINGLE_LIST);
            url = "file://" + R + "/update.data", type = LoadFileType::FILE_LIST;
            break;
        case SINGLE_LIST: {
            // Files written by first-run unpacking are recorded as local copies first.
            const auto& replaced = UnpackFileManager::replaceFileList();
            // Done in this step because it needs both lists: the entries come from the package
            // list and go into the local one, and the two steps before have just provided them.
            if (replaced && !replaced->empty()) {
                for (const auto& path : *replaced) {
                    auto I = getInlayFileVo(path);
                    // A path the package list does not name has no md5 to record and is passed
                    // over.
                    if (I->hasMd5()) updateLocalFileParam(I);
                }
                // The marker is written only over a saved list: otherwise the next start unpacks
                // and records the files again.
                if (!localFileParam || saveFileToLocale(R + "/update.data", localFileParam->genSaveString()))
                    UnpackFileManager::unpackEnd();
            }
            url = "file://" + S + "/update.data", type = LoadFileType::FILE_LIST;
            break;
        }
        case WEB_LIST: url = AutoUpdateDefine::serverAllFile(), type = LoadFileType::FILE_LIST, stamped = true; break;
        case S_LOCAL_VERSION: url = "file://" + S + "/resVersion.txt", refusedAfter = 3; break;
        case S_WEB_VERSION: url = AutoUpdateDefine::webSingleSerVersionFile(), stamped = true; break;
        case S_LOCAL_LIST: url = "file://" + S + "/update.data", type = LoadFileType::FILE_LIST; break;
        case S_WEB_LIST:
            url = AutoUpdateDefine::webSingleSerAllFile(), type = LoadFileType::FILE_LIST, stamped = true;
            break;
        default: return;
    }
    auto* loader = LoadManager::getInstance();
    const bool queued = loader->Load(type, url, DownCompleteDelegate::bind<&AutoUpdateManager::onStepLoaded>(this),
                                     std::any(step), LOAD_PRIORITY,
                                     ErrorDelegate::bind<&AutoUpdateManager::onStepFailed>(this), nullptr,
                                     LoadManager::UNSET, true, stamped, refusedAfter);
    // A refused url answers nothing: it counts as a failed load.
    if (!queued && !loader->hasResource(url)) onStepFailed(nullptr, std::any(step));
}

// Stores the result of one step and starts the next. Results from the package and the local roots
// may be missing or damaged and then count as version 0 or an empty list; a bad result from the
// CDN goes to onStepFailed() instead.
void AutoUpdateManager::onStepLoaded(LoadRequest* request, const std::any& stepValue) {
    const int32_t step = std::any_cast<int32_t>(stepValue);
    switch (step) {
        case INLAY_VERSION: {
            auto v = VersionFile::parseJson(takeText(request).value_or(std::string()));
            inlayResVersion = v && v->res ? *v->res : 0;
            inlayDllVersion = v && v->dll ? *v->dll : 0;
            return runStep(LOCAL_VERSION);
        }
        case LOCAL_VERSION:
            localResVersion = VersionFile::parseLocal(takeText(request).value_or(std::string())).value_or(0);
            return runStep(SINGLE_VERSION);
        case SINGLE_VERSION:
            localSingleSerResVersion = VersionFile::parseLocal(takeText(request).value_or(std::string())).value_or(0);
            return runStep(WEB_VERSION);
        case WEB_VERSION: {
            auto v = VersionFile::parseJson(takeText(request).value_or(std::string()));
            // Version 0 must not be assumed here: the local version is at least 0 by now, so
            // decide() would take the files as up to date and end without an update.
            if (!v || !v->res) {
                LogManager::LogError("the CDN version file is damaged", false);
                return onStepFailed(request, stepValue);
            }
            webResVersion = *v->res;
            webDllVersion = v->dll.value_or(0);
            return afterWebVersion();
        }
        case INLAY_LIST:
            inlayFileParam = takeList(request, FileList::INLAY);
            if (!inlayFileParam) inlayFileParam = emptyList(FileList::INLAY);
            return runStep(LOCAL_LIST);
        case LOCAL_LIST:
            localFileParam = takeList(request, FileList::LOCAL);
            if (!localFileParam) localFileParam = emptyList(FileList::LOCAL);
            return runStep(SINGLE_LIST);
        case SINGLE_LIST:
            localSingleSerFileParam = takeList(request, FileList::LOCAL);
            if (!localSingleSerFileParam) localSingleSerFileParam = emptyList(FileList::LOCAL);
            return runStep(WEB_LIST);
        case WEB_LIST:
            webFileParam = takeList(request, FileList::SERVER);
            if (!webFileParam) return onStepFailed(request, stepValue);
            return decide();
        case S_LOCAL_VERSION:
            localSingleSerResVersion = VersionFile::parseLocal(takeText(request).value_or(std::string())).value_or(0);
            return runStep(S_WEB_VERSION);
        case S_WEB_VERSION: {
            auto v = VersionFile::parseJson(takeText(request).value_or(std::string()));
            if (!v || !v->res) {
                LogManager::LogError("the game server's CDN version file is damaged", false);
                return onStepFailed(request, stepValue);
            }
            webSingleSerResVersion = *v->res;
            const int64_t W = webSingleSerResVersion;
            // The game server asks for version W; nothing more is needed when one of the sets
            // already handled is at least that new. With W 12, local 10, single-server 9 and main
            // CDN 12, the last test holds and the phase ends.
            if ((localSingleSerResVersion > 0 && localSingleSerResVersion >= W) || localResVersion >= W ||
                webResVersion >= W) {
                // The main phase left its background files waiting for this check, so they are
                // handed over on this way out too.
                handBackground();
                MsgUtil::callFunc("SINGLESER_UPDATE_END");
                return;
            }
            // The main phase may still hold the single-server list; it is given back so that the
            // next two steps start without old lists.
            dropSingleLists();
            return runStep(S_LOCAL_LIST);
        }
        case S_LOCAL_LIST:
            localSingleSerFileParam = takeList(request, FileList::LOCAL);
            if (!localSingleSerFileParam) localSingleSerFileParam = emptyList(FileList::LOCAL);
            return runStep(S_WEB_LIST);
        case S_WEB_LIST:
            webSingleSerFileParam = takeList(request, FileList::SERVER);
            if (!webSingleSerFileParam) return onStepFailed(request, stepValue);
            return decideSingle();
        default: return;
    }
}

// Gives the background files and their total size to the downloader. The main phase does not call
// it, since decideSingle() may still add entries to the list or replace some.
void AutoUpdateManager::handBackground() {
    UpdateResManager::getInstance()->init(backGroundDownList, backgroundTotalSize);
}

// Tells whether files are still waiting in the background. autoUpdateEnd() writes a version number
// only when this is true: as long as files are pending the old number stays on disk, and the next
// start compares again.
bool AutoUpdateManager::backgroundIdle() const {
    // The main phase hands its list over only with the single-server check, after its end:
    // until then the downloader has no queue, and an empty list leaves nothing pending.
    const auto* bg = UpdateResManager::getInstance();
    return backGroundDownList.empty() && (bg->isUpdatingBgOver || bg->currentUpdateList.empty());
}

// The references held under HOLDER go back to the loader before the members are cleared; clearing
// alone would leave them counted.
void AutoUpdateManager::dropSingleLists() {
    auto* loader = LoadManager::getInstance();
    for (auto* list : {&localSingleSerFileParam, &webSingleSerFileParam}) {
        if (*list) loader->returnResource(*list, HOLDER, true);
        list->reset();
    }
}

// Starts the game server's check. True means there is nothing to wait for; false means a chain is
// running, whose end is told by "SINGLESER_UPDATE_END".
bool AutoUpdateManager::checkServerUpdate() {
    localSingleSerResVersion = webSingleSerResVersion = -1;
    const std::string resRoot = ServerConfig::serverResRoot().value_or(std::string());
    // The second check is needed only when the game server names a resource root of its own; with
    // the same root as the main one the files have been judged already.
    const bool applies = !resRoot.empty() && resRoot != UrlManager::serverRootPath() &&
                         !SceneData::get().isMiniPackage && (UrlManager::bInitRootPath() || reviewMode());
    if (applies && reviewMode()) return true;
    if (!applies) {
        handBackground();
        return true;
    }
    runStep(S_LOCAL_VERSION);
    return false;
}

// Sorts the game server's list like decide() does the main one, but also weighs the single-server
// copies and merges with the background entries the main phase left behind.
void AutoUpdateManager::decideSingle() {
    std::vector<std::shared_ptr<AutoUpdateVo>> preDownList;
    int64_t preSize = 0;
    const int64_t W = webSingleSerResVersion;
    if (localResVersion >= W || localSingleSerResVersion >= W) {
        handBackground();
        MsgUtil::callFunc("SINGLESER_UPDATE_END");
        return;
    }
    webSingleListWhole = judgeWhole(*webSingleSerFileParam, W);
    const std::vector<std::string> paths = webSingleSerFileParam->getPathList();
    // Built before the loop, so it holds only the main phase's entries. The stored positions stay
    // valid because the loop only appends to the list or replaces a slot. For a path queued twice
    // the first position is kept.
    std::unordered_map<std::string, size_t> queuedAt;  // the main phase's background entries by path
    for (size_t i = 0; i < backGroundDownList.size(); ++i)
        if (backGroundDownList[i]) queuedAt.emplace(backGroundDownList[i]->path(), i);
    bool cameraDisposed = false;
    for (const std::string& p : paths) {
        auto E = webSingleSerFileParam->find(p);
        if (!E || !UrlManager::isSafeResPath(p)) continue;
        const auto& m = E->md5();
        const AutoUpdateVo& L = *getLocalFileVo(p);
        const AutoUpdateVo& I = *getInlayFileVo(p);
        const AutoUpdateVo& X = *getLocalSingleSerFileVo(p);
        // A single-server copy is judged alone when there is one: md5 "a" against a listed "b"
        // with single-server version 8 and W 9 is fetched. Without it, a differing local or
        // package copy older than W is fetched, and so is a path that has no copy anywhere.
        bool fetch;
        if (!L.hasMd5() && !I.hasMd5() && !X.hasMd5()) fetch = true;
        else if (X.hasMd5()) fetch = !sameMd5(X, m) && localSingleSerResVersion < W;
        else
            fetch = (L.hasMd5() && !sameMd5(L, m) && localResVersion < W) ||
                    (I.hasMd5() && !sameMd5(I, m) && inlayResVersion < W);
        if (!fetch) continue;
        // The workers build the url and the target file from the entry's path, so it is set to the
        // list's key before the entry is queued.
        E->setPath(p);
        // These files must be present before the game goes on; the others can follow in the
        // background.
        if (E->isModel() == AutoUpdateVo::MODEL_PRE_DOWNLOAD) {
            preDownList.push_back(E);
            preSize = engine::safe::addSaturated<int64_t>(preSize, E->size());
            // A replaced rig must not stay in use: it loads again when the phase ends.
            if (!cameraDisposed && p == ModelCameraManager::MODELCAM_RES) {
                cameraDisposed = true;
                ModelCameraManager::instance()->dispose();
            }
            continue;
        }
        // The main phase queued this path only if its own CDN entry was judged a fetch. The
        // file is then fetched from the game server's root, so it is fetched and checked as the
        // game server's entry, in the place the main list's entry had.
        auto G = webFileParam ? webFileParam->find(p) : nullptr;
        if (G && mainPhaseFetches(p, G->md5())) {
            if (auto queued = queuedAt.find(p); queued != queuedAt.end()) {
                auto& slot = backGroundDownList[queued->second];
                // Adds the new size and takes the old one off: a total of 1000 with an entry of
                // 300 replaced by one of 450 becomes 1150.
                backgroundTotalSize = engine::safe::addSaturated<int64_t>(
                    engine::safe::addSaturated<int64_t>(backgroundTotalSize, E->size()), -slot->size());
                slot = E;
                continue;
            }
        }
        backGroundDownList.push_back(E);
        backgroundTotalSize = engine::safe::addSaturated<int64_t>(backgroundTotalSize, E->size());
    }
    LogManager::Log(" checkServerUpdate preDownList:", static_cast<int64_t>(preDownList.size()),
                    " backGroundDownList:", static_cast<int64_t>(backGroundDownList.size()),
                    "backgroundTotalSize:", backgroundTotalSize);
    // Handed over before the pre-download starts: with an empty preDownList, StartHotfix() runs
    // through to autoUpdateEnd() at once, and backgroundIdle() there reads the downloader's queue.
    handBackground();
    autoHotfix->StartHotfix(preDownList, preSize);
}

// Failures on the device's own files are normal on a first start: they count as version 0 or an
// empty list and the chain goes on. The request can be null, as runStep() passes none for a
// refused url.
void AutoUpdateManager::onStepFailed(LoadRequest* /*request*/, const std::any& stepValue) {
    const int32_t step = std::any_cast<int32_t>(stepValue);
    switch (step) {
        case INLAY_VERSION: inlayResVersion = inlayDllVersion = 0; return runStep(LOCAL_VERSION);
        case LOCAL_VERSION: localResVersion = 0; return runStep(SINGLE_VERSION);
        case SINGLE_VERSION: localSingleSerResVersion = 0; return runStep(WEB_VERSION);
        case INLAY_LIST: inlayFileParam = emptyList(FileList::INLAY); return runStep(LOCAL_LIST);
        case LOCAL_LIST: localFileParam = emptyList(FileList::LOCAL); return runStep(SINGLE_LIST);
        case SINGLE_LIST: localSingleSerFileParam = emptyList(FileList::LOCAL); return runStep(WEB_LIST);
        case S_LOCAL_VERSION: localSingleSerResVersion = 0; return runStep(S_WEB_VERSION);
        case S_LOCAL_LIST: localSingleSerFileParam = emptyList(FileList::LOCAL); return runStep(S_WEB_LIST);
        case WEB_VERSION:
        case WEB_LIST:
        case S_WEB_VERSION:
        case S_WEB_LIST:
            // CDN files are retried only from the dialog.
            loadErrorShowTips([this, step] {
                LoadManager::getInstance()->clearError();
                runStep(step);
            });
            return;
        default: return;
    }
}

// Stops the chain when the server asks for a newer app than the running one: with 12 asked and 11
// running the dialog opens, and its buttons lead to onUpdateApp() or onCancel(), not to the next
// step. A value of 0 or below asks for nothing, and without an app url the resource update simply
// goes on.
void AutoUpdateManager::afterWebVersion() {
    const double app = PlayerData::getPhpConfigNumberValue("phpClientInfo", {"AppVersion"});
    const int64_t program = PragramVersion::PROGRAM_VERSION();
    LogManager::Log(" checkAppVerison", app, program);
    if (app > 0 && app > static_cast<double>(program)) {
        const std::string url = PlayerData::getPhpConfigStringValue("phpClientInfo", {"AppUrl"}).value_or("");
        LogManager::Log(" app url:", url);
        if (!url.empty()) {
            auto tips = std::make_shared<TipsData>();
            tips->des = LangDefine::getValue(7);
            tips->subName = LangDefine::getValue(1);
            tips->cancelName = LangDefine::getValue(2);
            tips->onSubClick = [this](const std::shared_ptr<TipsData>&) { onUpdateApp(std::any()); };
            tips->onCancelClick = [this](const std::shared_ptr<TipsData>&) { onCancel(std::any()); };
            MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam("TipsWindow", 1, std::any(tips))));
            return;
        }
    }
    runStep(INLAY_LIST);
}

// Judges each path of the CDN list and puts it into one of three ways: moved over from the
// single-server root, pre-downloaded, or left for the background. Listeners hear that the versions
// are known before this starts, even when there is nothing to update.
void AutoUpdateManager::decide() {
    fileVersionLoaded = true;
    MsgUtil::callFunc("FIEL_VERSION_LOADED");
    if (localResVersion >= webResVersion || reviewMode()) {
        isUpdateEnd = 1;
        MsgUtil::callFunc("UPDATE_END");
        return;
    }
    backgroundTotalSize = 0;
    std::vector<std::shared_ptr<AutoUpdateVo>> preDownList;
    int64_t preSize = 0;
    bool singleTouched = false;
    const std::string R = localRoot(), S = singleSerRoot();
    webListWhole = judgeWhole(*webFileParam, webResVersion);  // parses: the path order is known from here
    const std::vector<std::string> paths = webFileParam->getPathList();
    for (const std::string& p : paths) {
        auto E = webFileParam->find(p);
        if (!E) continue;
        if (!UrlManager::isSafeResPath(p)) {
            LogManager::LogError("update list: refused path " + p, false);
            continue;
        }
        const auto& m = E->md5();
        if (!mainPhaseFetches(p, m)) continue;
        // A newer single-server version means its files belong to that server's state, so they are
        // left where they are.
        if (webResVersion >= localSingleSerResVersion && localSingleSerFileParam) {
            auto X = localSingleSerFileParam->find(p);
            if (X) {
                const std::string F = S + X->path();
                std::error_code ec;
                const bool exists = std::filesystem::exists(F, ec);
                // The listed file may already lie in the single-server root. With listed md5 "b",
                // an entry "b" whose file exists is moved over and needs no download. An entry "b"
                // whose file is gone, or an entry "a" whose file exists, is cleared away below and
                // the path is fetched.
                if (sameMd5(*X, m) && exists) {
                    singleTouched = true;
                    const std::string target = R + X->path();
                    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
                    // Only logged, because copyWhole() makes the folder again and answers the
                    // reason if that fails.
                    if (ec) LogManager::Log(target, "Directory Create Error");
                    const std::string failure = copyWhole(F, target);
                    if (failure.empty()) {
                        // The source is deleted only after the copy stands in place. If the copy
                        // fails, the source and its entry stay as they are and the path is queued
                        // for download.
                        std::filesystem::remove(F, ec);
                        localSingleSerFileParam->removeAutoUpdateVo(*X);
                        // The entry moves along with the file, from the single-server list to the
                        // local one.
                        updateLocalFileParam(X);
                        LogManager::Log(F, " ==》", target);
                        continue;
                    }
                    LogManager::LogError("cannot copy " + F + " to " + target + ": " + failure, false);
                } else if (sameMd5(*X, m) || exists) {
                    // A copy with another md5 stays listed while its file is missing.
                    singleTouched = true;
                    localSingleSerFileParam->removeAutoUpdateVo(*X);
                    if (exists) std::filesystem::remove(F, ec);
                }
            }
        }
        E->setPath(p);
        // The background entries stay in this class until the game server's check hands them over.
        if (E->isModel() == AutoUpdateVo::MODEL_PRE_DOWNLOAD) {
            preDownList.push_back(E);
            preSize = engine::safe::addSaturated<int64_t>(preSize, E->size());
        } else {
            backGroundDownList.push_back(E);
            backgroundTotalSize = engine::safe::addSaturated<int64_t>(backgroundTotalSize, E->size());
        }
    }
    // The lists changed only in memory up to here; without this step the single-server list on
    // disk would still name files that were moved or deleted.
    if (singleTouched && localSingleSerFileParam) {
        if (localSingleSerFileParam->getPathList().empty() || localSingleSerFileParam->list().empty()) {
            LoadManager::getInstance()->returnResource(localSingleSerFileParam, HOLDER, true);
            localSingleSerFileParam.reset();
            std::error_code ec;
            // No entry is left, so the whole folder goes, including files that no list named.
            std::filesystem::remove_all(S, ec);
            localSingleSerResVersion = 0;
            saveLocalSingleSerResVersion();
        }
        // When the list was dropped just above, this does nothing and answers success.
        saveFileToLocalSingleSerAfterBgLoaded();
    }
    LogManager::Log(" preDownList:", static_cast<int64_t>(preDownList.size()), "backGroundDownList:",
                    static_cast<int64_t>(backGroundDownList.size()), "backgroundTotalSize:", backgroundTotalSize);
    autoHotfix->StartHotfix(preDownList, preSize);
}

// Called by the hotfix at the end of each phase; isUpdateEnd tells which one has ended. The list
// is saved before the version, and the && keeps the version from being written after a failed
// list. With background files still waiting the list is saved but the version on disk stays.
void AutoUpdateManager::autoUpdateEnd() {
    if (isUpdateEnd != 1) {
        isUpdateEnd = 1;
        localResVersion = webResVersion;
        // A version stands for its list: over a list that was not saved it is not written,
        // so the next start decides again and saves the list.
        if (saveAllFilesToLocale() && backgroundIdle()) saveLocalResVersion();
        MsgUtil::callFunc("UPDATE_END");
        return;
    }
    localSingleSerResVersion = webSingleSerResVersion;
    LogManager::Log(" autoUpdateEnd localSingleSerResVersion = ", localSingleSerResVersion);
    if (saveAllFilesToSingleLocal() && backgroundIdle()) saveLocalSingleSerResVersion();
    // The configuration files load again; their end posts "SINGLESER_UPDATE_END".
    ModelCameraManager::instance()->init();
    ConfigManager::getInstance()->checkFirstList();
}

// Both buttons run the same action, so the dialog can be answered only by trying again. The
// function is copied into the callbacks because they run after this call has returned.
void AutoUpdateManager::loadErrorShowTips(const std::function<void()>& clickFun) {
    auto tips = std::make_shared<TipsData>();
    tips->type = 2;
    tips->des = LangDefine::getValue(14);
    tips->subName = LangDefine::getValue(1);
    tips->onSubClick = [clickFun](const std::shared_ptr<TipsData>&) { clickFun(); };
    tips->onCancelClick = tips->onSubClick;
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam("LoadTipsWindow", 1, std::any(tips))));
}

void AutoUpdateManager::onUpdateApp(const std::any&) {
    const std::string url = PlayerData::getPhpConfigStringValue("phpClientInfo", {"AppUrl"}).value_or("");
    engine::Application::quit();
    // Only a web address is handed to the system's url handler.
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (web) engine::Application::openURL(url);
    else if (!url.empty()) LogManager::LogError("the app url is no http(s) address; not opened", false);
}

// An update cannot be declined while staying in the game: the app version dialog and the mobile
// data dialog both end here.
void AutoUpdateManager::onCancel(const std::any&) { engine::Application::quit(); }

void AutoUpdateManager::onGotoAppStore(const std::any&) { SDKInterface::CallSDKInterface("GoAppStore", ""); }

// A std::exception from either clean-up stops here and does not reach the caller.
void AutoUpdateManager::ClearAll() {
    try {
        if (autoHotfix) autoHotfix->ClearAllDownload();
        UpdateResManager::getInstance()->ClearAll();
    } catch (const std::exception&) {
    }
}

std::string AutoUpdateManager::localRoot() { return UrlManager::ResourcesRootPath(); }
std::string AutoUpdateManager::singleSerRoot() { return UrlManager::getSingleSerRootPath(""); }

// Creates the four start files where they are missing. With both flags true saveToFile() leaves an
// existing file alone, so versions and lists of earlier runs survive. "0" is the lowest version
// the local files can give, so a higher CDN version leads to a comparison of the lists.
void AutoUpdateManager::initFile() {
    const bool mini = SceneData::get().isMiniPackage;
    LogManager::Log(" AutoUpdateManager init ", mini);
    if (mini || PlayerData::phpData()->bTishenServer()) return;
    const std::string R = localRoot(), S = singleSerRoot();
    saveToFile(R + "/resVersion.txt", "0", true, true);
    saveToFile(R + "/update.data", "", true, true);
    saveToFile(S + "/resVersion.txt", "0", true, true);
    saveToFile(S + "/update.data", "", true, true);
}

// Changes the list in memory only; it reaches the disk with the next save. Without a list or an
// entry the call does nothing.
void AutoUpdateManager::updateLocalFileParam(const std::shared_ptr<AutoUpdateVo>& auv) {
    if (localFileParam && auv) localFileParam->setAutoUpdateVo(auv);
}

void AutoUpdateManager::updateLocalSingleSerFileParam(const std::shared_ptr<AutoUpdateVo>& auv) {
    if (localSingleSerFileParam && auv) localSingleSerFileParam->setAutoUpdateVo(auv);
}

namespace {
// The UTF-8 byte order mark, put before texts written by saveList() and saveFileToLocale();
// saveToFile() writes without it.
const std::string kBom = "\xEF\xBB\xBF";

/// Writes all of `bytes` to `fd`; false with errno set when the system refuses.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // The system may take only part of the bytes: if 4 of 10 are written, the view shrinks to
        // the last 6 and the loop goes on.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A call interrupted by a signal has written nothing and is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is given here; otherwise the caller would
            // report an old, unrelated reason.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

/// What failed on `file`, with the system's reason; read first, before anything else can
/// change errno.
std::string refusal(const char* what, const std::string& file) {
    return std::string(what) + " " + file + systemReason();
}

/// Fills the temporary file `temp` through `fill` (which answers what failed, or nothing),
/// then renames it over `path`: until the rename the old file stands whole. With `durable`
/// the temporary file, and every file written unflushed before it, reaches the disk before
/// the rename, so a power loss right after cannot leave an empty file. A failure removes the
/// temporary file and is answered as what failed and the system's reason; nothing on success.
std::string putInPlace(const std::string& path, const std::string& temp,
                       const std::function<std::string(int fd)>& fill, bool durable) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
    // A temporary file left by an interrupted run is emptied and used again.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return refusal("cannot open", temp);
    std::string failure = fill(fd);
    // Files written unflushed before are flushed first, each by itself: a list or version
    // saved here never names bytes that are not on the disk.
    if (failure.empty() && durable) failure = FileFlush::beforeRename(fd, temp);
    // Closed even after a failure, so the descriptor does not leak. An error from close is kept
    // only if nothing failed before, so the first cause is the one reported.
    if (::close(fd) != 0 && failure.empty()) failure = refusal("cannot close", temp);
    // The temporary file lies in the target's own folder, where a rename replaces the old file in
    // one step; a reader finds either the old file or the new one.
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failure = refusal("cannot rename", temp);
    if (!failure.empty()) ::unlink(temp.c_str());
    return failure;
}

/// Writes `head` and `bytes` to the temporary file beside `path` (its path + ".writing"), then
/// renames it over `path` (see putInPlace). False on failure, logged as an error with the
/// file and the reason.
bool writeWhole(const std::string& path, std::string_view head, std::string_view bytes, bool durable) {
    const std::string temp = path + ".writing";
    const std::string failure = putInPlace(
        path, temp,
        [&](int fd) {
            // The && stops at the first refused write, so errno still belongs to it when refusal()
            // reads it.
            return writeAll(fd, head) && writeAll(fd, bytes) ? std::string() : refusal("cannot write", temp);
        },
        durable);
    if (failure.empty()) return true;
    LogManager::showLog("saveToFile StreamWriter Error ======= " + failure);
    LogManager::showLog("saveToFile StreamWriter Error ======= " + failure + " " + path);
    LogManager::LogError("saveToFile " + path + " failed: " + failure, false);
    return false;
}

/// Copies the file `from` over `to` through the temporary file `to` + "_copy", which reaches
/// the disk before the rename: a refused copy leaves the old `to` whole. Answers what failed
/// and the system's reason, or nothing.
std::string copyWhole(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return refusal("cannot open", from);
    // The suffix differs from the ".writing" of writeWhole(), so the two kinds of temporary file
    // for one target do not collide.
    const std::string temp = to + "_copy";
    std::string failure = putInPlace(
        to, temp,
        [&](int out) {
            // Copied in pieces of 64 KB, so the memory used does not grow with the size of the
            // file.
            std::vector<char> buffer(64 * 1024);
            for (;;) {
                const ssize_t n = ::read(in, buffer.data(), buffer.size());
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return refusal("cannot read", from);
                // 0 bytes read is the end of the file, and the empty text tells putInPlace() to go
                // on to the flush and the rename.
                if (n == 0) return std::string();
                if (!writeAll(out, std::string_view(buffer.data(), static_cast<size_t>(n))))
                    return refusal("cannot write", temp);
            }
        },
        true);
    ::close(in);
    return failure;
}

// Writes the list whether it changed or not. No list or an empty text counts as success without
// touching the file, so a list on disk is not replaced by nothing.
bool saveList(const std::shared_ptr<FileListLoadParam>& list, const std::string& path) {
    if (!list) return true;
    const std::string text = list->genSaveString();
    return text.empty() || writeWhole(path, kBom, text, true);
}

/// A changed list is written; its change flag is cleared only when the write succeeded.
bool saveChanged(const std::shared_ptr<FileListLoadParam>& list, const std::string& path) {
    // Goes through saveToFile(), which adds a line end and no byte order mark, whereas saveList()
    // writes the mark. The same update.data can therefore take either form.
    if (!list || !list->bChange()) return true;
    if (!AutoUpdateManager::saveToFile(path, list->genSaveString(), false, true)) return false;
    list->resetChange();
    return true;
}
}  // namespace

// Called during the pre-download every few finished files, so that a run broken off keeps the
// record of what it already has.
bool AutoUpdateManager::saveAllFilesToLocale() { return saveList(localFileParam, localRoot() + "/update.data"); }
bool AutoUpdateManager::saveAllFilesToSingleLocal() {
    return saveList(localSingleSerFileParam, singleSerRoot() + "/update.data");
}

bool AutoUpdateManager::saveFileToLocalAfterBgLoaded() {
    return saveChanged(localFileParam, localRoot() + "/update.data");
}

bool AutoUpdateManager::saveFileToLocalSingleSerAfterBgLoaded() {
    return saveChanged(localSingleSerFileParam, singleSerRoot() + "/update.data");
}

// Writes the number only when decide() found the CDN list whole. Otherwise the old number stays on
// disk and the answer is still true, as nothing failed.
bool AutoUpdateManager::saveLocalResVersion() {
    if (!webListWhole) {
        LogManager::Log(" saveLocalResVersion: kept, the CDN list was not whole");
        return true;
    }
    return saveToFile(localRoot() + "/resVersion.txt", std::to_string(localResVersion), false, true);
}
// Follows the same rule for the game server's list, as judged by decideSingle().
bool AutoUpdateManager::saveLocalSingleSerResVersion() {
    if (!webSingleListWhole) {
        LogManager::Log(" saveLocalSingleSerResVersion: kept, the game server's CDN list was not whole");
        return true;
    }
    return saveToFile(singleSerRoot() + "/resVersion.txt", std::to_string(localSingleSerResVersion), false, true);
}

// A missing or empty text is answered as success and leaves the file as it is.
bool AutoUpdateManager::saveFileToLocale(const std::string& path, const std::optional<std::string>& text) {
    if (!text || text->empty()) return true;
    return writeWhole(path, kBom, *text, true);
}

bool AutoUpdateManager::saveFileToLocale(const std::string& path, const std::vector<uint8_t>* bytes) {
    if (!bytes || bytes->empty()) return true;
    // Flushed with the next list or version saved (see putInPlace).
    if (!writeWhole(path, {}, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), false))
        return false;
    // Registered after the rename, under the final name, so that the next durable save flushes
    // this file before its own rename.
    FileFlush::written(path);
    return true;
}

bool AutoUpdateManager::saveToFile(const std::string& path, const std::string& content, bool checkCreate,
                                   bool isAppend) {
    std::error_code ec;
    // Only both flags together protect an existing file. In the other cases its content is
    // replaced as a whole; nothing is added to its end.
    if (std::filesystem::exists(path, ec) && isAppend && checkCreate) {
        LogManager::showLog("22222saveToFile ======= " + path);
        return true;
    }
    if (!std::filesystem::exists(std::filesystem::path(path).parent_path(), ec)) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (ec) LogManager::showLog("saveToFile Directory Create Error ======= " + path);
    }
    // The line end is part of the file: the content "0" is stored as "0" and a line break.
    return writeWhole(path, {}, content + "\n", true);
}

// Never answers null: a list that is not loaded and a path that is not listed both give auo. That
// entry is shared by all such paths, so callers must only read it.
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::entryOf(const std::shared_ptr<FileListLoadParam>& list,
                                                         const std::string& url) {
    if (!list) return auo;
    auto vo = list->find(url);
    return vo ? vo : auo;
}

std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getInlayFileVo(const std::string& url) {
    return entryOf(inlayFileParam, url);
}
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getLocalFileVo(const std::string& url) {
    return entryOf(localFileParam, url);
}
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getLocalSingleSerFileVo(const std::string& url) {
    return entryOf(localSingleSerFileParam, url);
}
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getWebFileVo(const std::string& url) {
    return entryOf(webFileParam, url);
}
// Null until S_WEB_LIST has loaded, and again after dropSingleLists(); until then every path gets
// the empty entry.
std::shared_ptr<AutoUpdateVo> AutoUpdateManager::getWebSingleSerFileVo(const std::string& url) {
    return entryOf(webSingleSerFileParam, url);
}
