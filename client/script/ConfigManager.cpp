/*
 * Runs the two loading phases as chains of completions. Every file goes through requestFile, is
 * stored or handed to the sink, and then reaches the phase's callback, which takes its name off
 * loadList; the phase ends when that list is empty. Both phases share loadList and fileNum, so
 * they must not overlap. Completions may arrive inside the request itself, so state is set up
 * before each request and a handler may already have run when it returns. A reload replaces
 * token_, which cuts off completions still under way.
 */
#include "script/ConfigManager.h"

#include <algorithm>
#include <any>

#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "resources/ConfigLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "script/FirstConfigData.h"
#include "script/LanUtil.h"
#include "script/LuaManager.h"
#include "ui/filters/FilterText.h"
#include "ui/windows/WinParam.h"
#include "update/LoadingScreenData.h"
#include "update/UrlManager.h"

namespace {

constexpr int32_t CONFIG_PRIORITY = 50;
constexpr int32_t FAILURE_LIMIT = 3;
constexpr int32_t PROGRESS_TEXT = 105030;
const char* const HOLDER = "config";

// Backs the two type codes the scripts can read and write. loadConfig compares a row's type with
// the literal 1, so writing these does not change how files are routed.
struct ConfigTypes {
    int32_t hostSide = 1;
    int32_t otherLua = 2;
};

void logFailure(const std::string& fileName) { engine::Debug::logError("load config fail : " + fileName); }

}  // namespace

ConfigManager* ConfigManager::getInstance() { return &engine::Singletons::get<ConfigManager>(); }

int32_t& ConfigManager::FIRSTHOSTSIDE_CONFIG_TYPE() { return engine::Singletons::get<ConfigTypes>().hostSide; }

int32_t& ConfigManager::OTHERLUA_CONFIG_TYPE() { return engine::Singletons::get<ConfigTypes>().otherLua; }

std::shared_ptr<IConfigDataBase> ConfigManager::getConfig(const std::string& name) const {
    auto it = configs.find(name);
    return it == configs.end() ? nullptr : it->second;
}

void ConfigManager::refreshConfigs(const std::string& /*path*/) {}

// The wrapper holds only a weak reference to the current token. It expires when the manager is
// destroyed or checkFirstList swaps the token, and the inner callback, which captures a raw this,
// is then not called.
ConfigManager::FileDone ConfigManager::guarded(FileDone done) {
    return [alive = std::weak_ptr<char>(token_), done = std::move(done)](std::shared_ptr<LoadParam> result) {
        if (!alive.expired()) done(std::move(result));
    };
}

// Asks fileSource when it is set, else the LoadManager, and turns success, error and refusal into
// one call of done, with null for a failure.
void ConfigManager::requestFile(int32_t fileType, const std::string& url, FileDone done) {
    // The loader calls back at most once per requester; `once` also covers a refused request.
    struct Once {
        FileDone done;
        bool called = false;
        void operator()(std::shared_ptr<LoadParam> result) {
            if (called) return;
            called = true;
            done(std::move(result));
        }
    };
    // Shared because the success and error delegates and the refusal path below must see the same
    // called flag.
    auto once = std::make_shared<Once>(Once{std::move(done)});
    bool queued = false;
    if (fileSource) {
        queued = fileSource(fileType, url, [once](std::shared_ptr<LoadParam> r) { (*once)(std::move(r)); });
    } else {
        auto* loader = LoadManager::getInstance();
        queued = loader->Load(
            fileType, url,
            DownCompleteDelegate([once](LoadRequest* request, const std::any&) {
                (*once)(LoadManager::getInstance()->getResource(request, HOLDER));
            }),
            std::any(), CONFIG_PRIORITY, ErrorDelegate([once](LoadRequest*, const std::any&) { (*once)(nullptr); }),
            nullptr, static_cast<float>(LoadFileType::KEEPTIME_DEFAULT()), false, false, FAILURE_LIMIT);
    }
    // A refused request gets its null result here, before requestFile returns. If a callback
    // already ran during the request, the flag makes this a no-op.
    if (!queued) (*once)(nullptr);
}

void ConfigManager::loadFirstFileList() {
    ++firstListRequests;
    LogManager::Log("load config start : ", engine::Time::realtimeSinceStartup());
    requestFile(LoadFileType::CONFIG_FILE, UrlManager::GetConfigPath("first"),
                guarded([this](std::shared_ptr<LoadParam> result) { onFirstFileLoaded(result); }));
}

// A null or wrongly typed result leaves list null, since the pointer casts pass null on. The phase
// then runs with empty lists and ends through the rows.empty() branch.
void ConfigManager::onFirstFileLoaded(const std::shared_ptr<LoadParam>& result) {
    std::shared_ptr<FirstConfigData> list;
    if (auto config = std::dynamic_pointer_cast<ConfigLoadParam>(result))
        list = std::dynamic_pointer_cast<FirstConfigData>(config->getConfig("first"));
    // The list record is taken out first; its own shared_ptr keeps it alive after the resource
    // goes back.
    if (result) LoadManager::getInstance()->returnResource(result, HOLDER, true);
    if (list) {
        configs["first"] = list;
        firstListStructs = list->getFirstFileList();
        sencondListStructs = list->getSecondFileList();
    } else {
        logFailure("first");
        firstListStructs.clear();
        sencondListStructs.clear();
    }

    // A local copy, so that handlers run by a load completing inside its request cannot disturb
    // the loop that starts the loads.
    std::vector<FirstConfigStruct> rows;
    for (const auto& row : firstListStructs) {
        // The list may name itself; it is already loaded and must not be requested or counted
        // again.
        if (row.fileName == "first") continue;
        loadList.push_back(row.fileName);
        rows.push_back(row);
    }
    // While the scripts are not bound yet, one extra step is added: 4 files give a maximum of 5,
    // and the first finished file posts 5 - 3 = 2.
    fileNum = static_cast<int32_t>(loadList.size()) + (LuaManager::getInstance()->isBind ? 0 : 1);
    postProgress(0, LoadingScreenData::LOADING_CONFIG);
    if (rows.empty()) {
        endFirstPhase();
        return;
    }
    for (const auto& row : rows) loadConfig(row, &ConfigManager::onFirstLoadedCallBack);
}

void ConfigManager::loadConfig(const FirstConfigStruct& row, Completion callback) {
    // The name is copied into the completions, which can outlive the row.
    const std::string name = row.fileName;
    const std::string url = UrlManager::GetConfigPath(name);
    if (row.type == 1) {
        requestFile(LoadFileType::CONFIG_FILE, url,
                    guarded([this, name, callback](std::shared_ptr<LoadParam> r) { onConfigLoaded(name, callback, r); }));
    } else {
        requestFile(LoadFileType::LUA, url, guarded([this, name, callback](std::shared_ptr<LoadParam> r) {
                        onLuaConfigLoaded(name, callback, r);
                    }));
    }
}

// Stores the record before invoking the callback, because the callback may end the phase and its
// handlers may ask getConfig for this table.
void ConfigManager::onConfigLoaded(const std::string& fileName, Completion callback,
                                   const std::shared_ptr<LoadParam>& result) {
    std::shared_ptr<IConfigDataBase> record;
    if (auto config = std::dynamic_pointer_cast<ConfigLoadParam>(result)) record = config->getConfig(fileName);
    if (result) LoadManager::getInstance()->returnResource(result, HOLDER, true);
    if (record)
        configs[fileName] = record;
    else
        logFailure(fileName);
    (this->*callback)(fileName);
}

void ConfigManager::onLuaConfigLoaded(const std::string& fileName, Completion callback,
                                      const std::shared_ptr<LoadParam>& result) {
    if (result) {
        // The sink runs before the resource is returned, so it must take what it needs during this
        // call.
        if (luaConfigSink) luaConfigSink(fileName, result);
        LoadManager::getInstance()->returnResource(result, HOLDER, true);
    } else {
        logFailure(fileName);
    }
    (this->*callback)(fileName);
}

// Removes a single entry, so a name listed twice needs two completions before the phase can end.
bool ConfigManager::takeOutstanding(const std::string& fileName) {
    auto it = std::find(loadList.begin(), loadList.end(), fileName);
    if (it == loadList.end()) return false;
    loadList.erase(it);
    return true;
}

void ConfigManager::onFirstLoadedCallBack(const std::string& fileName) {
    // A completion for a name that is no longer outstanding neither posts progress nor ends the
    // phase.
    if (!takeOutstanding(fileName)) return;
    postProgress(fileNum - static_cast<int64_t>(loadList.size()), LoadingScreenData::LOADING_CONFIG);
    if (!loadList.empty()) return;
    endFirstPhase();
}

void ConfigManager::endFirstPhase() {
    LogManager::Log("load config finish : ", engine::Time::realtimeSinceStartup(), "  , ", fileNum);
    // Set before either message goes out, so handlers already see the phase as ended and the
    // window sets of CommonConfig can be built.
    firstConfigLoaded = 1;
    if (isSingleReload) {
        // Cleared before the message, so a handler that starts another reload does not have its
        // new flag overwritten.
        isSingleReload = false;
        MsgUtil::callFunc("SINGLESER_UPDATE_END");
        return;
    }
    // Makes the word filter, which builds its tries from the decoded "role" and "roleName".
    FilterText::GetInstance()->GetFilterStr(std::string(), 0);
    MsgUtil::callFunc("FIRST_CONFIG_LOADED");
}

// Lists every second-phase name, then starts only the first file; each completion starts the next.
// With no file to load, or after an earlier run, it falls through and posts the end message
// itself.
void ConfigManager::loadOtherConfig() {
    const float now = engine::Time::realtimeSinceStartup();
    LogManager::Log(now, " loadOtherConfig loadList count", static_cast<int64_t>(loadList.size()), hasLoaded,
                    !sencondListStructs.empty());
    if (!loadList.empty()) return;  // a phase is running; its own end is posted when it ends
    fileNum = 0;
    bool started = false;
    if (!hasLoaded) {
        fileNum = static_cast<int32_t>(sencondListStructs.size());
        for (const auto& row : sencondListStructs) loadList.push_back(row.fileName);
        if (fileNum > 0) {
            started = true;
            postProgress(0, LoadingScreenData::LOADING_CREATEROLE);
            loadOtherConfigNext();
        }
    }
    LogManager::Log(engine::Time::realtimeSinceStartup(), " loadOtherConfig", fileNum, hasLoaded);
    // Tested through a local flag because files that complete inside their requests may already
    // have ended the phase and posted "CONFIG_LOADED"; going on would post it twice.
    if (started) return;  // the last file's callback ends the phase
    hasLoaded = true;
    LogManager::Log(engine::Time::realtimeSinceStartup(), " loadOtherConfig loadOtherConfig success CONFIG_LOADED");
    MsgUtil::callFunc("CONFIG_LOADED");
}

void ConfigManager::loadOtherConfigNext() {
    // The number of finished files is the index of the next row. With 3 files, 3 outstanding gives
    // index 0 and 2 outstanding gives index 1. This needs the finished name removed first and
    // files completing in list order.
    const int64_t index = fileNum - static_cast<int64_t>(loadList.size());
    if (index >= 0 && index < static_cast<int64_t>(sencondListStructs.size()))
        loadConfig(sencondListStructs[static_cast<size_t>(index)], &ConfigManager::onSencondLoadedCallBack);
}

void ConfigManager::onSencondLoadedCallBack(const std::string& fileName) {
    if (!takeOutstanding(fileName)) return;
    postProgress(fileNum - static_cast<int64_t>(loadList.size()), LoadingScreenData::LOADING_CREATEROLE);
    if (!loadList.empty()) {
        loadOtherConfigNext();
        return;
    }
    // Set before the message, so a handler that reads the flag finds phase 2 complete.
    hasLoaded = true;
    LogManager::Log(engine::Time::realtimeSinceStartup(), " onSencondLoadedCallBack loadOtherConfig success CONFIG_LOADED");
    MsgUtil::callFunc("CONFIG_LOADED");
}

// The flag makes the coming end of phase 1 post the reload message instead of the start-up one.
// Phase 2 is not restarted here; clearing hasLoaded lets the next loadOtherConfig run it again.
void ConfigManager::checkFirstList() {
    isSingleReload = true;
    configs.clear();
    firstListStructs.clear();
    sencondListStructs.clear();
    loadList.clear();
    fileNum = 0;
    hasLoaded = false;
    firstConfigLoaded = 0;
    // Must precede loadFirstFileList, whose guarded completion has to hold the new token.
    token_ = std::make_shared<char>();  // completions of earlier requests are dropped
    loadFirstFileList();
}

// The maximum is the current fileNum, so it must be set before the first post of a phase. With
// fileNum 4 and 3 names outstanding, the callbacks post 1 of 4.
void ConfigManager::postProgress(int64_t curValue, int32_t type) {
    auto data = LoadingScreenData::getData(fileNum, curValue, LanUtil::getValue(PROGRESS_TEXT), type);
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam("LoadingScreenWindow", 1, std::any(data))));
}
