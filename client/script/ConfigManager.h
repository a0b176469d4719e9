#pragma once
// Loads the configuration tables in two phases from the list "first": phase 1 all at once
// during start-up, phase 2 one file at a time when the scripts ask for it. Client-decoded
// tables (type 1) become records that native code reads through getConfig; script-held
// tables (any other type) are handed to the script host's chunk store through
// luaConfigSink. Progress goes to the loading screen after every file.
//
// A file the loader gives up on (an error, a refused url, a result that does not decode)
// is logged and counted as done, so every phase ends and start-up reaches the hand-over;
// a failed list counts as an empty one, and a list with no phase-1 file besides itself
// ends phase 1 at once. Every name of a phase is listed as outstanding before its first
// request goes out, so a load that completes inside its request cannot end the phase early.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/LoadParam.h"
#include "script/FirstConfigStruct.h"
#include "script/IConfigDataBase.h"

class ConfigManager {
public:
    static ConfigManager* getInstance();

    /// Kind codes of the list's rows (readable and writable by the scripts).
    static int32_t& FIRSTHOSTSIDE_CONFIG_TYPE();
    static int32_t& OTHERLUA_CONFIG_TYPE();

    /// Starts phase 1 by loading the list; the phase ends with "FIRST_CONFIG_LOADED" (or
    /// "SINGLESER_UPDATE_END" during a reload).
    void loadFirstFileList();
    /// The decoded table of that file name, or null when it is not loaded (yet).
    std::shared_ptr<IConfigDataBase> getConfig(const std::string& name) const;
    /// Starts phase 2 (the scripts call it once phase 1 has ended); posts "CONFIG_LOADED" when
    /// it ends, in the same call when phase 2 lists no file or has run already. While files of
    /// a phase are outstanding it only logs and leaves the running phase alone.
    void loadOtherConfig();
    /// Forgets every table and list and reloads from the list on.
    void checkFirstList();
    /// Does nothing.
    void refreshConfigs(const std::string& path);
    /// Phase 1 has ended.
    bool bLoadedFirstConfig() const { return firstConfigLoaded == 1; }

    std::map<std::string, std::shared_ptr<IConfigDataBase>> configs;
    std::vector<FirstConfigStruct> firstListStructs;
    std::vector<FirstConfigStruct> sencondListStructs;
    /// File names whose load is outstanding in the running phase.
    std::vector<std::string> loadList;
    /// The progress maximum of the running phase.
    int32_t fileNum = 0;
    bool isSingleReload = false;
    bool hasLoaded = false;
    int32_t firstConfigLoaded = 0;
    /// How many times the list has been asked for.
    int firstListRequests = 0;

    /// Receives a file's load result; null when the loader gave up on it.
    using FileDone = std::function<void(std::shared_ptr<LoadParam>)>;
    /// Where files come from: (loader file type, url, done); false when the load was refused.
    /// Unset, files come from LoadManager (priority 50, default keep time, failure limit 3).
    using FileSource = std::function<bool(int32_t fileType, const std::string& url, FileDone done)>;
    FileSource fileSource;
    /// Stores a script-held table's load result (a script-pack result) in the chunk store
    /// under the file name; set by the script host. Unset, such tables are only counted.
    using LuaConfigSink = std::function<void(const std::string& fileName, const std::shared_ptr<LoadParam>& result)>;
    LuaConfigSink luaConfigSink;

private:
    using Completion = void (ConfigManager::*)(const std::string&);

    void requestFile(int32_t fileType, const std::string& url, FileDone done);
    /// done, dropped once this manager is gone or has reloaded since the request.
    FileDone guarded(FileDone done);
    void loadConfig(const FirstConfigStruct& row, Completion callback);
    void onConfigLoaded(const std::string& fileName, Completion callback, const std::shared_ptr<LoadParam>& result);
    void onLuaConfigLoaded(const std::string& fileName, Completion callback, const std::shared_ptr<LoadParam>& result);
    void onFirstFileLoaded(const std::shared_ptr<LoadParam>& result);
    void onFirstLoadedCallBack(const std::string& fileName);
    void onSencondLoadedCallBack(const std::string& fileName);
    void loadOtherConfigNext();
    void endFirstPhase();
    void postProgress(int64_t curValue, int32_t type);
    /// Removes one outstanding entry of the name; false when none is outstanding.
    bool takeOutstanding(const std::string& fileName);

    std::shared_ptr<char> token_ = std::make_shared<char>();
};
